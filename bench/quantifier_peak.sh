#!/usr/bin/env bash
# The pooler's peak resident memory on the 4ft run of bench/mining_run.lua, with its p-implication (PIM) and with
# a lower critical implication (LCI) in its place, both in one run of this script: a binomial bound should cost no
# more memory than the ratio.
#
#   bench/quantifier_peak.sh [BUILD_DIR [ROWS]]      (default: build, 1000000 rows)
#
# Run it on an optimized build. The peak is the pooler's high-water mark (VmHWM), read while it runs.
set -euo pipefail

rows=${2:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
ovexec=$(cd "${1:-build}" && pwd)/Tools/ovexec
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$here/bench_helpers.sh"

# The run with the quantifier of the type code; prints the pooler's peak in kB and the rules found.
pooler_peak() {
    local folder=$work/run.$1 peak=0 pooler mark
    mkdir -p "$folder"
    ODBCINI="$folder/odbc.ini" "$ovexec" -Quiet -Input:"$here/mining_run.lua" -ScriptParam:source="$work/bench.txt" \
        -ScriptParam:folder="$folder" -ScriptParam:rows="$rows" -ScriptParam:quantifier="$1" \
        -AppLog:"$folder/run.log" &
    local run=$!
    # The pooler is the run's own child; its high-water mark only grows until it ends.
    while kill -0 "$run" 2>/dev/null; do
        for pooler in $(pgrep -P "$run" -x OVSamePooler || true); do
            mark=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$pooler/status" 2>/dev/null || true)
            if [[ -n $mark && $mark -gt $peak ]]; then
                peak=$mark
            fi
        done
        sleep 0.002
    done
    wait "$run"
    # A pooler that came and went between two looks leaves no figure: run the script again.
    [[ $peak -gt 0 ]] || peak="(not seen)"
    echo "$peak kB, $(cut -f2- "$folder/run.log" | grep -E '^ *rules ' | sed 's/^ *//')"
}

generate "$rows" >"$work/bench.txt"
echo "$rows rows, the pooler's peak resident memory:"
echo "  PIM $(pooler_peak 1)"
echo "  LCI $(pooler_peak 2)"
