#!/usr/bin/env bash
# What the window costs a script that logs many lines: ovexec -Quiet running tests/scripts/log_lines.lua without a
# display, beside the same run with its window shown on a virtual X display (Xvfb, started here), each the median
# of the runs in wall-clock milliseconds, and their ratio. The machine may be shared: take several runs.
#
#   bench/window_log_lines.sh [-b BUILD_DIR] [-n RUNS] [LINES]     (default: build, 5 runs, 10000 lines)
#
# Run it on the optimized build (make build).
set -euo pipefail

build=build
runs=5
while getopts "b:n:" option; do
    case $option in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
lines=${1:-10000}
here=$(cd "$(dirname "$0")" && pwd)
ovexec=$(cd "$build" && pwd)/Tools/ovexec
script=$here/../tests/scripts/log_lines.lua
work=$(mktemp -d)
# The server picks a free display number and writes it once it accepts clients.
mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/ready" 2>/dev/null &
server=$!
trap 'kill $server; wait $server 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 20 number <"$work/ready"

# The median wall-clock milliseconds of the runs of ovexec in the environment given (env's arguments).
median_ms() {
    local times=()
    for ((run = 0; run < runs; ++run)); do
        local start end
        start=$(date +%s%N)
        env "$@" XDG_CONFIG_HOME="$work" "$ovexec" -Quiet -Input:"$script" -ScriptParam:lines="$lines" \
            -AppLog:"$work/log.txt"
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

bare=$(median_ms -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
shown=$(median_ms -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number")
echo "$lines log lines: $bare ms without a display, $shown ms with the window shown"
awk -v b="$bare" -v s="$shown" 'BEGIN { printf "ratio: %.2f\n", s / b }'
