#!/bin/sh
# Fails when a C++ file that git tracks differs from the house format in .clang-format, and
# names each such file with the first lines clang-format would change.
set -eu
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
status=0
for file in $(git ls-files '*.cpp' '*.h'); do
    if ! "$format" --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "format: $file differs from .clang-format (fix: $format -i $file)"
        "$format" "$file" | diff -u "$file" - | sed -n '3,14p'
        status=1
    fi
done
if [ "$status" -eq 0 ]; then
    echo "format: every C++ file follows .clang-format"
fi
exit "$status"
