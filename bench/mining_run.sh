#!/usr/bin/env bash
# The whole mining run of bench/mining_run.lua on generated data, timed by phase, beside the yardsticks measured in
# the same run: the sqlite3 shell's .import of the same file, what the ODBC driver alone takes to write the same
# rows and to read them back in key order (bench/BareOdbcRun.cpp), and for start-up, ovexec on an empty script
# beside `lua5.2 -e ''`. Each figure is the median of the runs; the machine may be shared, so take several, and
# weigh the processor times (the whole run's and .import's) beside the wall-clock ones.
#
#   bench/mining_run.sh [-b BUILD_DIR] [-n RUNS] ROWS...      (default: build, 3 runs, 100000 1000000 rows)
#
# Run it on an optimized build (make build, then cmake --build build --target ovprocessortime ovbareodbc). Six
# nominal columns, like the demo's loans, plus the outcome.
set -euo pipefail

build=build
runs=3
while getopts "b:n:" option; do
    case $option in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ $# -gt 0 ]] || set -- 100000 1000000

here=$(cd "$(dirname "$0")" && pwd)
ovexec=$(cd "$build" && pwd)/Tools/ovexec
processor_timer=$(cd "$build" && pwd)/bench/ovprocessortime
bare_odbc=$(cd "$build" && pwd)/bench/ovbareodbc
[[ -x $processor_timer && -x $bare_odbc ]] ||
    { echo "build them first: cmake --build $build --target ovprocessortime ovbareodbc" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$here/bench_helpers.sh"

# Milliseconds of processor time (user and system) of the command and of every process it starts: the pooler
# runs as a child of ovexec, which does not wait for it, so bench/ProcessorTime.cpp collects it.
processor_time() {
    "$processor_timer" bash -c '"$@"' processor_time "$@"
}

median() {
    sort -n | awk '{ value[NR] = $1 } END { print NR % 2 ? value[(NR + 1) / 2] : int((value[NR / 2] + value[NR / 2 + 1]) / 2) }'
}

shell_import() {
    rm -f "$work/shell.db"
    sqlite3 "$work/shell.db" "CREATE TABLE bench (Sex TEXT, Region TEXT, Education TEXT, Purpose TEXT, Duration INTEGER, Status TEXT)" \
        ".separator ;" ".import --skip 1 $1 bench"
}

mining_run() {
    local folder=$work/run
    rm -rf "$folder"
    mkdir -p "$folder"
    ODBCINI="$folder/odbc.ini" "$ovexec" -Quiet -Input:"$here/mining_run.lua" -ScriptParam:source="$1" \
        -ScriptParam:folder="$folder" -ScriptParam:rows="$2" -AppLog:"$folder/run.log"
    cut -f2- "$folder/run.log" | grep -E '^ *(phase|rules) ' | sed 's/^ *//' >"$work/phases.$3"
}

export -f shell_import mining_run
export work ovexec here

echo "start-up: ovexec -Quiet on an empty script beside lua5.2 -e ''"
: >"$work/lua" && : >"$work/ovexec"
for ((run = 0; run < runs * 3; ++run)); do
    elapsed lua5.2 -e '' >>"$work/lua"
    elapsed "$ovexec" -Quiet -Input:"$here/../tests/scripts/empty.lua" -AppLog:/dev/null >>"$work/ovexec"
done
lua=$(median <"$work/lua") ovexec_ms=$(median <"$work/ovexec")
echo "  lua5.2 ${lua} ms, ovexec ${ovexec_ms} ms, ratio $(ratio "$ovexec_ms" "$lua")"

for rows in "$@"; do
    generate "$rows" >"$work/bench.txt"
    : >"$work/import" && : >"$work/import.cpu" && : >"$work/run.cpu" && : >"$work/bare"
    for ((run = 0; run < runs; ++run)); do
        elapsed shell_import "$work/bench.txt" >>"$work/import"
        "$bare_odbc" "$work/bench.txt" "$work/bare.db" >>"$work/bare"
        processor_time shell_import "$work/bench.txt" >>"$work/import.cpu"
        processor_time mining_run "$work/bench.txt" "$rows" "$run" >>"$work/run.cpu"
    done
    import=$(median <"$work/import") import_cpu=$(median <"$work/import.cpu") run_cpu=$(median <"$work/run.cpu")
    echo "$rows rows: sqlite3 .import ${import} ms (processor ${import_cpu} ms)"
    for name in import metabase attributes task pooler results whole; do
        figure=$(cat "$work"/phases.* | awk -v name="$name" '$1 == "phase" && $2 == name { print $3 }' | median)
        echo "  $name ${figure} ms, ratio to .import $(ratio "$figure" "$import")"
    done
    echo "  processor time of the whole run ${run_cpu} ms, ratio to .import's $(ratio "$run_cpu" "$import_cpu")"
    bare_insert=$(awk '$1 == "insert" { print $2 }' "$work/bare" | median)
    bare_read=$(awk '$1 == "read" { print $2 }' "$work/bare" | median)
    echo "  the ODBC driver alone: the rows written ${bare_insert} ms, ratio to .import" \
        "$(ratio "$bare_insert" "$import"); read back in key order ${bare_read} ms, ratio to .import" \
        "$(ratio "$bare_read" "$import")"
    grep -h '^rules' "$work/phases.0" | sed 's/^/  /'
done
