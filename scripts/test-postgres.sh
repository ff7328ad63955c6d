#!/usr/bin/env bash
# A throwaway PostgreSQL server for the test run: its own cluster in a temporary folder, listening on
# 127.0.0.1 only, with a freshly generated role, password and database. It never touches another cluster.
#
#   start       start a server and print `export` lines for the caller to eval:
#               OV_TEST_PG_DIR (the server's folder) and OV_TEST_PG_CONNECT (an ODBC connection string)
#   env [DIR]   print those lines again
#   stop [DIR]  stop that server and remove its folder; DIR defaults to $OV_TEST_PG_DIR
#   restart DIR SECONDS
#               stop that server as an administrator's fast shutdown does (ending every session), wait
#               the seconds and start it again on its port: for tests of programs that lose their connection;
#               prints "stopped" once the server has stopped, for a test that times what follows
set -euo pipefail

marker_name=ov-test-postgres.env
role=ovtest
database=ovtest

die() {
    echo "test-postgres: $*" >&2
    exit 1
}

server_bin_dir() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [[ -n "$dir" && -x "$dir/initdb" ]] || die "no PostgreSQL server binaries under /usr/lib/postgresql (run scripts/install-deps.sh)"
    echo "$dir"
}

# The server refuses to run as root, so as root every server command runs as the postgres user.
as_owner() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# A folder is ours only when it holds the marker that `start` wrote; nothing else is ever stopped or removed.
checked_dir() {
    local dir=${1:-${OV_TEST_PG_DIR:-}}
    [[ -n "$dir" ]] || die "no server folder given and OV_TEST_PG_DIR is not set"
    [[ -f "$dir/$marker_name" ]] || die "'$dir' is not a test server folder"
    echo "$dir"
}

random_alnum() {
    od -An -tx1 -N"$1" /dev/urandom | tr -d ' \n'
}

port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

stop_server() {
    local dir=$1 bin
    bin=$(server_bin_dir)
    if [[ -f "$dir/data/postmaster.pid" ]]; then
        as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null 2>&1 ||
            as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf -- "$dir"
}

# Starts the cluster of the folder on the port; fails when it does not start.
start_cluster() {
    local dir=$1 port=$2 bin
    bin=$(server_bin_dir)
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start \
        -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir -c fsync=off -c max_connections=500" \
        >/dev/null 2>&1
}

restart() {
    local dir=$1 pause=$2 bin port
    bin=$(server_bin_dir)
    port=$(sed -n "s/.*;Port=\([0-9]*\);.*/\1/p" "$dir/$marker_name")
    [[ -n "$port" ]] || die "no port in '$dir/$marker_name'"
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null
    echo stopped
    sleep "$pause"
    start_cluster "$dir" "$port" || { cat "$dir/server.log" >&2; die "the server did not start again"; }
}

start() {
    local bin port password started=0
    bin=$(server_bin_dir)
    # Global: the exit trap that cleans up after a failure runs after this function has returned.
    dir=$(mktemp -d "${TMPDIR:-/tmp}/ov-test-pg.XXXXXX")
    chmod 700 "$dir"
    [[ $(id -u) -eq 0 ]] && chown postgres: "$dir"
    # Whatever fails from here on, leave nothing behind.
    trap 'stop_server "$dir"' EXIT
    touch "$dir/$marker_name"

    as_owner "$bin/initdb" -D "$dir/data" --no-sync --no-locale -E UTF8 \
        --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; exit 1; }

    # Tests run side by side, and a test of tasks side by side holds scores of connections (every script and
    # every pooler has its own): the server's default hundred runs out.
    # A random free port; another process may take it between the check and the start, so try a few.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        port=$((20000 + RANDOM % 40000))
        port_in_use "$port" && continue
        if start_cluster "$dir" "$port"; then
            started=1
            break
        fi
    done
    if [[ $started -ne 1 ]]; then
        echo "test-postgres: the server did not start" >&2
        [[ -f "$dir/server.log" ]] && cat "$dir/server.log" >&2
        exit 1
    fi

    # The local socket lives in the server's own 0700 folder, so only its owner reaches it.
    password=$(random_alnum 16)
    as_owner "$bin/psql" -X -q -v ON_ERROR_STOP=1 -v VERBOSITY=terse -h "$dir" -p "$port" -d postgres -v password="$password" >/dev/null <<SQL
CREATE ROLE $role LOGIN PASSWORD :'password';
CREATE DATABASE $database OWNER $role ENCODING 'UTF8' TEMPLATE template0;
SQL

    local connect="Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=$port;Database=$database;Uid=$role;Pwd=$password"
    {
        printf "export OV_TEST_PG_DIR='%s'\n" "$dir"
        printf "export OV_TEST_PG_CONNECT='%s'\n" "$connect"
    } >"$dir/$marker_name"
    chmod 600 "$dir/$marker_name"
    trap - EXIT
    cat "$dir/$marker_name"
}

case "${1:-}" in
start)
    start
    ;;
env)
    dir=$(checked_dir "${2:-}")
    cat "$dir/$marker_name"
    ;;
stop)
    dir=$(checked_dir "${2:-}")
    stop_server "$dir"
    ;;
restart)
    dir=$(checked_dir "${2:-}")
    restart "$dir" "${3:-1}"
    ;;
*)
    die "usage: $0 start | env [DIR] | stop [DIR] | restart DIR SECONDS"
    ;;
esac
