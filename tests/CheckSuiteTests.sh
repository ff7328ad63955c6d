#!/usr/bin/env bash
# Checks the tests that ctest runs, one process per suite or per few short suites: together their filters take in
# every case of the test program (none is left out), and a run ends as ctest reads it: skipped (77) when every case
# was skipped, failed when a case failed, with the failed case named in its output.
#
#   CheckSuiteTests.sh TEST_PROGRAM SUITES_FILE
set -euo pipefail
program=$1
suites=$2
fail() {
    echo "$*" >&2
    exit 1
}

per_test=$(grep -o -- '--gtest_filter=[^]]*' "$suites" | cut -d= -f2-)
filters=$(paste -sd: <<<"$per_test")
left=$("$program" --gtest_list_tests "--gtest_filter=-$filters" | grep -c '^  ' || true)
[[ $left -eq 0 ]] || fail "$left cases are in no suite's filter"
[[ $("$program" --gtest_list_tests | grep -c '^  ') -gt 0 ]] || fail "the program lists no case"
# No case runs twice, and the server's suites share a process only with one another, so that without a server
# they are skipped together rather than hidden in a passing run.
twice=$(tr ':' '\n' <<<"$per_test" | sort | uniq -d)
[[ -z $twice ]] || fail "in two tests' filters: $twice"
mixed=$(awk -F: '{ n = 0; for (i = 1; i <= NF; i++) if ($i ~ /\/PostgreSql$|Server|PostgreSQL/) n++ }
    n > 0 && n < NF { print }' <<<"$per_test")
[[ -z $mixed ]] || fail "the server's suites share a process with others: $mixed"

# The server's cases skip without a server, and fail when a server is required.
server_suite='Stores/AppDatabaseTest.*/PostgreSql'
status=0
env -u OV_TEST_PG_CONNECT -u OV_TEST_PG_REQUIRED OV_TEST_ALL_SKIPPED_STATUS=77 \
    "$program" "--gtest_filter=$server_suite" >/dev/null || status=$?
[[ $status -eq 77 ]] || fail "a suite whose every case was skipped ended with $status, not 77"

status=0
output=$(env -u OV_TEST_PG_CONNECT OV_TEST_PG_REQUIRED=1 OV_TEST_ALL_SKIPPED_STATUS=77 \
    "$program" "--gtest_filter=$server_suite" 2>&1) || status=$?
[[ $status -ne 0 && $status -ne 77 ]] || fail "a suite with a failed case ended with $status"
grep -q '^\[  FAILED  \] Stores/AppDatabaseTest\.[A-Za-z]*/PostgreSql' <<<"$output" ||
    fail "the failed case is not named in the output"
