#!/usr/bin/env bash
# The server store on generated rows, beside its yardsticks measured in the same run: the mining run of
# bench/mining_run.lua with metabase and analysed data on a throwaway PostgreSQL server (scripts/test-postgres.sh),
# whose import is timed beside psql's \copy of the same file followed by the key column and its unique index, and
# whose peak memory (ovexec's, the pooler not counted) is set beside that of the same run on the embedded store;
# and the pooler's time to store the many rules of a wider task (rules=many) on the server beside the embedded store.
#
#   bench/server_store.sh [-b BUILD_DIR] [ROWS]        (default: build, 1000000 rows)
#
# Run it on an optimized build (make build).
set -euo pipefail

build=build
while getopts "b:" option; do
    case $option in
    b) build=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
rows=${1:-1000000}

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
ovexec=$(cd "$build" && pwd)/Tools/ovexec
[[ -x $ovexec ]] || { echo "build it first: make build" >&2; exit 2; }
work=$(mktemp -d)
server=
cleanup() {
    [[ -n $server ]] && bash "$root/scripts/test-postgres.sh" stop "$server" || true
    rm -rf "$work"
}
trap cleanup EXIT
. "$here/bench_helpers.sh"

eval "$(bash "$root/scripts/test-postgres.sh" start)"
server=$OV_TEST_PG_DIR
attribute() { sed -n "s/.*;$1=\([^;]*\).*/\1/p" <<<";$OV_TEST_PG_CONNECT"; }
export PGHOST=$(attribute Server) PGPORT=$(attribute Port) PGUSER=$(attribute Uid) PGDATABASE=$(attribute Database)
export PGPASSWORD=$(attribute Pwd)
psql_run() { psql -X -q -v ON_ERROR_STOP=1 "$@"; }

# The metabase and the data, a schema each in one database, behind two data sources.
export ODBCINI=$work/odbc.ini
for store in meta data; do
    cat >>"$ODBCINI" <<INI
[Bench $store]
Driver = PostgreSQL Unicode
Servername = $PGHOST
Port = $PGPORT
Database = $PGDATABASE
Username = $PGUSER
ConnSettings = SET search_path TO bench$store
INI
done
"$ovexec" -Quiet -ExportMBSchema:"$work/schema.sql" -SQLPlatform:PostgreSQL -AppLog:/dev/null
# An empty metabase and no data on the server, for each run.
fresh_schemas() {
    psql_run -c "DROP SCHEMA IF EXISTS benchmeta CASCADE; DROP SCHEMA IF EXISTS benchdata CASCADE" \
        -c "CREATE SCHEMA benchmeta; CREATE SCHEMA benchdata" 2>/dev/null
    PGOPTIONS="-c search_path=benchmeta -c client_min_messages=error" psql_run -f "$work/schema.sql" >/dev/null
}
fresh_schemas

generate "$rows" >"$work/bench.txt"

# What the import does, with psql: the table, the rows, a key of the line numbers and its unique index.
copy_and_key() {
    PGOPTIONS="-c search_path=benchdata -c client_min_messages=warning" psql_run <<SQL
DROP TABLE IF EXISTS copied;
CREATE TABLE copied (sex TEXT, region TEXT, education TEXT, purpose TEXT, duration INTEGER, status TEXT);
\copy copied FROM '$work/bench.txt' WITH (FORMAT csv, HEADER true, DELIMITER ';')
ALTER TABLE copied ADD COLUMN id_ov SERIAL NOT NULL;
CREATE UNIQUE INDEX copied_pk_idx ON copied (id_ov);
SQL
}

# A mining run; its phases and ovexec's peak resident memory in kB ("peak N").
mining_run() {
    local folder=$work/run.$1
    shift
    mkdir -p "$folder"
    /usr/bin/time -f "peak %M" -o "$folder/peak" "$ovexec" -Quiet -Input:"$here/mining_run.lua" \
        -ScriptParam:source="$work/bench.txt" -ScriptParam:folder="$folder" -ScriptParam:rows="$rows" "$@" \
        -AppLog:"$folder/run.log"
    cut -f2- "$folder/run.log" | grep -E '^ *(phase|rules) ' | sed 's/^ *//'
    cat "$folder/peak"
}
figure() { awk -v name="$2" '($1 == "phase" && $2 == name) || ($1 == name) { print ($1 == "phase" ? $3 : $2) }' "$1"; }

copy_ms=$(elapsed copy_and_key)
mining_run server -ScriptParam:metabase="Bench meta" -ScriptParam:data="Bench data" >"$work/server"
mining_run embedded >"$work/embedded"

# The pooler's storing of many rules (the same rows, rules=many) on each store: the part "Writing" of its time log,
# which is the store of the hypotheses in the metabase, one transaction.
pooler_logs=$(cd "$build" && pwd)/Pooler
store_ms() {
    find "$pooler_logs" -name '_TimeLog.*.log' -delete 2>/dev/null || true
    mining_run "$@" -ScriptParam:rules=many -TimeLog:"$work/time.log" >"$work/many.$1"
    find "$pooler_logs" -name '_TimeLog.*.log' -exec grep -h 'Writing - ' {} + | tail -1 | sed 's/.*(\([0-9]*\) ms).*/\1/'
}
fresh_schemas
server_store_ms=$(store_ms many.server -ScriptParam:metabase="Bench meta" -ScriptParam:data="Bench data")
embedded_store_ms=$(store_ms many.embedded)

import_ms=$(figure "$work/server" import)
echo "$rows rows"
echo "  import into the server ${import_ms} ms; psql \\copy with key column and index ${copy_ms} ms;" \
    "ratio $(ratio "$import_ms" "$copy_ms")"
server_peak=$(figure "$work/server" peak) embedded_peak=$(figure "$work/embedded" peak)
echo "  peak memory of ovexec: server store $((server_peak / 1024)) MB, embedded store $((embedded_peak / 1024)) MB;" \
    "ratio $(ratio "$server_peak" "$embedded_peak")"
for store in server embedded; do
    echo "  $store: $(grep -E '^(phase|rules)' "$work/$store" | tr '\n' ' ')"
done
echo "  storing $(figure "$work/many.many.server" rules) rules by the pooler: server store ${server_store_ms} ms," \
    "embedded store ${embedded_store_ms} ms; ratio $(ratio "$server_store_ms" "$embedded_store_ms")"
