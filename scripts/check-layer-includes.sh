#!/usr/bin/env bash
# Fails, naming each include, when a file of a lower layer includes one of a layer above its own. The layers
# stand platform, base, persist, model, then the import and the binding framework side by side (neither
# includes the other), then the script classes, with host and pooler on top; the kernel's cards rest on base
# and the model's bit-strings use them, so the model and everything above it may include the kernel.
set -euo pipefail
root=${1:-.}
declare -A allowed=(
    [platform]="platform"
    [base]="platform base"
    [persist]="platform base persist"
    [model]="platform base persist kernel model"
    [import]="platform base persist kernel model import"
    [binding]="platform base persist kernel model binding"
    [script]="platform base persist kernel model import binding script"
)
layers="platform base persist model kernel import binding script host pooler"
status=0
for layer in platform base persist model import binding script; do
    [ -d "$root/$layer" ] || continue
    while IFS= read -r found; do
        target=${found#*#include \"}
        target=${target%%/*}
        case " $layers " in *" $target "*) ;; *) continue ;; esac
        case " ${allowed[$layer]} " in
        *" $target "*) ;;
        *)
            echo "${found#"$root/"}: $layer includes $target, a layer that is not below its own"
            status=1
            ;;
        esac
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[A-Za-z_]+/' --include='*.h' --include='*.cpp' "$root/$layer" || true)
done
exit $status
