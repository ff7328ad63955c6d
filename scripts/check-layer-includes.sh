#!/usr/bin/env bash
# Fails, naming each include, when a file includes one of a folder that does not stand below its own. Every folder
# of the tree that holds sources belongs to a layer here or is free; an unknown one fails too, so that a new folder
# cannot escape the check.
set -euo pipefail
root=${1:-.}

# The layers, lowest first. A file includes its own folder and the folders of the layers below; folders of one
# layer stand side by side and never include each other.
layers=(
    "platform"
    "base"
    "kernel"
    "persist"
    "model"
    "import binding"
    "script"
    "host pooler"
)
# Free to include anything; no layer includes them.
free="bench fuzz tests"

declare -A allowed=()
below=""
for layer in "${layers[@]}"; do
    for folder in $layer; do
        allowed[$folder]="$below $folder"
    done
    below="$below $layer"
done
known="$below $free"

status=0
for dir in "$root"/*/; do
    folder=$(basename "$dir")
    # A build tree inside the source tree holds generated sources of its own.
    [ -e "$dir/CMakeCache.txt" ] && continue
    [ -n "$(find "$dir" -type f \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ] || continue
    case " $known " in
    *" $folder "*) ;;
    *)
        echo "$folder/: a folder of sources that stands in no layer; name it in scripts/check-layer-includes.sh"
        status=1
        continue
        ;;
    esac
    case " $free " in *" $folder "*) continue ;; esac
    while IFS= read -r found; do
        target=${found#*#include \"}
        target=${target%%/*}
        case " $known " in *" $target "*) ;; *) continue ;; esac
        case " ${allowed[$folder]} " in
        *" $target "*) ;;
        *)
            echo "${found#"$root/"}: $folder includes $target, a folder that does not stand below its own"
            status=1
            ;;
        esac
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[A-Za-z_]+/' --include='*.h' --include='*.cpp' \
        "$root/$folder" || true)
done
exit $status
