#!/bin/sh
# Fails when a file under src/ includes a project header from a folder its own folder may not
# see: dependencies point one way, app -> subsystems -> ui -> platform -> core.
# Usage: check-layers.sh <src folder>
set -eu
src=${1:-src}

allowed() {
    case $1 in
        core) echo "core" ;;
        platform) echo "platform core" ;;
        ui) echo "ui platform core" ;;
        channels | link | functions | signalling) echo "$1 ui platform core" ;;
        app) echo "app channels link functions signalling ui platform core" ;;
        *) echo "" ;;
    esac
}

status=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    may=$(allowed "$folder")
    if [ -z "$may" ]; then
        echo "$folder: folder missing from the table of allowed includes"
        status=1
        continue
    fi
    # Every quoted include that names a folder of src/.
    hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' "$dir" || true)
    [ -z "$hits" ] && continue
    while IFS= read -r hit; do
        target=$(printf '%s\n' "$hit" | sed -E 's/.*#[[:space:]]*include[[:space:]]+"([^"/]+)\/.*/\1/')
        [ -d "$src/$target" ] || continue
        case " $may " in
            *" $target "*) ;;
            *)
                echo "${hit#"$src"/}: $folder may not include $target"
                status=1
                ;;
        esac
    done <<HITS
$hits
HITS
done
# Files directly under src/ (main.cpp) sit above everything.
[ $status -eq 0 ] && echo "layering: every include points down"
exit $status
