#!/usr/bin/env bash
# What the test suite costs beyond its cases: the processor time one test process takes to start and end (listing
# its cases), beside a program that does nothing built with the same sanitizers, each the median of the runs; then
# the whole ctest run, wall-clock and processor time (every process it starts included), with the throwaway
# PostgreSQL server that `make test` starts, so the server's cases run too. The machine may be shared: take
# several runs, and weigh the processor times beside the wall-clock one.
#
#   bench/test_suite_time.sh [-b BUILD_DIR] [-n RUNS] [-j JOBS] [-s]   (default: build-test, 5 runs, half again
#                                                                       as many jobs as processors, as `make test`;
#                                                                       -s: the start-up only)
#
# Run it on the test build (make build-test).
set -euo pipefail

build=build-test
runs=5
jobs=$(($(nproc) * 3 / 2))
startup_only=0
while getopts "b:n:j:s" option; do
    case $option in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    s) startup_only=1 ;;
    *) exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
processor_timer=$build/bench/ovprocessortime
bare=$build/bench/ovbarestart
tests=$build/tests/ovcore_tests
for program in "$processor_timer" "$bare" "$tests"; do
    [[ -x $program ]] || { echo "build it first: $program (make build-test)" >&2; exit 2; }
done

# The median of the processor milliseconds of RUNS runs of the command.
median_ms() {
    for _ in $(seq "$runs"); do "$processor_timer" "$@"; done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

start_ms=$(median_ms "$tests" --gtest_list_tests)
bare_ms=$(median_ms "$bare")
awk -v start="$start_ms" -v bare="$bare_ms" 'BEGIN {
    printf "test process start-up (ovcore_tests --gtest_list_tests): %d ms of processor time\n", start
    printf "bare sanitized process (ovbarestart):                    %d ms of processor time\n", bare
    printf "ratio:                                                   %.1f\n", start / (bare > 0 ? bare : 1)
}'
[[ $startup_only -eq 1 ]] && exit 0

pg_env=$(bash "$here/../scripts/test-postgres.sh" start)
eval "$pg_env"
trap 'bash "$here/../scripts/test-postgres.sh" stop "$OV_TEST_PG_DIR"' EXIT
log=$(mktemp)
began=$(date +%s.%N)
status=0
cpu_ms=$(OV_TEST_PG_REQUIRED=1 "$processor_timer" bash -c 'ctest --test-dir "$1" -j "$2" >"$3" 2>&1' ctest "$build" "$jobs" "$log") ||
    status=$?
ended=$(date +%s.%N)
grep -E "tests passed|Total Test time" "$log" || true
awk -v began="$began" -v ended="$ended" -v cpu="$cpu_ms" -v jobs="$jobs" 'BEGIN {
    printf "whole ctest run (-j %d): %.0f s wall-clock, %.0f s of processor time\n", jobs, ended - began, cpu / 1000
}'
rm -f "$log"
exit $status
