#!/bin/sh
# Fails when a file under src/ includes a project header from a folder its own folder may not
# see: dependencies point one way, app -> subsystems -> ui -> platform -> core. Fails too when
# a file of the core includes a header of the operating system: system calls belong to platform.
# Usage: check-layers.sh <src folder>
set -eu
src=${1:-src}
cd "$src"
status=0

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
}' || status=1

# The POSIX and Linux headers beyond the C and C++ standard libraries: the system's files,
# devices, users, processes and threads, which the core never touches.
folders='sys|linux|asm|arpa|net|netinet'
headers='unistd|fcntl|pwd|grp|poll|dirent|termios|pty|utmp|utmpx|pthread|sched|semaphore|spawn'
headers="$headers|dlfcn|syslog|netdb|mqueue|aio|glob|wordexp|fnmatch|ftw|libgen|mntent|shadow|utime"
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*<(($folders)/[^>]*|($headers)\.h)>"
found=$(grep -rnE "$pattern" -- core/ || true)
if [ -n "$found" ]; then
    printf '%s\n' "$found" |
        sed -E 's/^([^:]*:[0-9]+):[^<]*<([^>]*)>.*/\1: core may not include <\2>: system calls belong to platform/'
    status=1
else
    echo "core: no system header"
fi
exit "$status"
