#!/bin/sh
# Fails when a file under src/ includes a project header from a folder its own folder may not
# see: dependencies point one way, app -> subsystems -> ui -> platform -> core.
# Usage: check-layers.sh <src folder>
set -eu
src=${1:-src}
cd "$src"

# Every quoted include that names a folder, as "file:line:text", judged against the table.
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' -- */ | awk '
BEGIN {
    allowed["core"] = " core "
    allowed["platform"] = " platform core "
    allowed["ui"] = " ui platform core "
    split("channels link functions signalling", subsystems, " ")
    for (i in subsystems) {
        allowed[subsystems[i]] = " " subsystems[i] " ui platform core "
    }
    allowed["app"] = " app channels link functions signalling ui platform core "
    status = 0
}
{
    split($0, parts, "/")
    folder = parts[1]
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/\/.*/, "", target)
    if (!(folder in allowed)) {
        print folder ": folder missing from the table of allowed includes"
        status = 1
    } else if (index(allowed[folder], " " target " ") == 0 && system("test -d " target) == 0) {
        print $0 ": " folder " may not include " target
        status = 1
    }
}
END {
    if (status == 0) {
        print "layering: every include points down"
    }
    exit status
}'
