#!/bin/sh
# Fails when a global function or variable is defined in two objects of the project's static
# libraries, in one library or in two: the linker takes whichever the archive order finds
# first and says nothing. Weak definitions (inline functions, templates, vtables of classes
# without a key function) are the compiler's own repeats and are left alone.
# Usage: check-one-definition.sh <archive>...
set -eu

if [ "$#" -eq 0 ]; then
    echo "usage: $0 <archive>..." >&2
    exit 2
fi
for archive in "$@"; do
    if [ ! -f "$archive" ]; then
        echo "$archive: not built" >&2
        exit 2
    fi
done

# POSIX format with the file named: "lib.a[member.o]: symbol type value size". The strong
# global kinds: text, data, read-only data, zero-filled data and their small-data forms.
listing=$(nm -A -P --defined-only "$@" 2>/dev/null) || {
    echo "nm failed on: $*" >&2
    exit 2
}
duplicates=$(printf '%s\n' "$listing" | awk '
$3 ~ /^[TDBRGS]$/ {
    place = $1
    sub(/:$/, "", place)
    sub(/.*\//, "", place)
    if ($2 in first) {
        if (!($2 in reported)) {
            reported[$2] = 1
            print $2 "\t" first[$2]
        }
        print $2 "\t" place
    } else {
        first[$2] = place
    }
}')

if [ -z "$duplicates" ]; then
    echo "one definition: no symbol is defined twice in $# libraries"
    exit 0
fi

demangle=cat
if command -v c++filt >/dev/null 2>&1; then
    demangle=c++filt
fi
printf '%s\n' "$duplicates" | awk -F '\t' '
$1 != last {
    if (last != "") {
        print ""
    }
    last = $1
    printf "%s is defined in:", $1
}
{
    printf " %s", $2
}
END {
    print ""
}' | $demangle | sed 's/^/defined twice: /' >&2
exit 1
