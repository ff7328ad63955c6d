#!/usr/bin/env bash
# Rewrites tests/SuiteSeconds.txt from a ctest run's log: the seconds that each test suite, and each parameter value
# of a parameterised suite, took in its cases (what the test programs print per case), for those that took at least
# three seconds, longest first. The file's head of comments stays. The log must be of a whole run: a suite it lacks
# counts as short.
#
#   scripts/suite-seconds.sh [LOG]   (default: build-test/Testing/Temporary/LastTest.log, from `make test`)
set -euo pipefail
log=${1:-build-test/Testing/Temporary/LastTest.log}
file=$(cd "$(dirname "$0")/.." && pwd)/tests/SuiteSeconds.txt
[[ -f $log ]] || { echo "no ctest log at $log" >&2; exit 2; }

# "[       OK ] Stores/OVAttributeTest.Loads/Sqlite (12 ms)" counts for "Stores/OVAttributeTest/Sqlite"; a failed
# case of a parameter names it after a comma: "[  FAILED  ] Stores/OVAttributeTest.Loads/Sqlite, where ...".
seconds=$(awk '/^\[ +(OK|SKIPPED|FAILED) +\] .* \([0-9]+ ms\)$/ {
        case_name = $4
        sub(/,$/, "", case_name)
        split(case_name, name, ".")
        group = name[1]
        if (match(name[2], /\/[^\/]+$/)) group = group substr(name[2], RSTART)
        ms[group] += substr($(NF - 1), 2)
    }
    END { for (group in ms) if (ms[group] >= 3000) printf "%d %s\n", ms[group] / 1000 + 0.5, group }' "$log" | sort -k1,1rn -k2)
[[ -n $seconds ]] || { echo "no test suite took three seconds in $log" >&2; exit 1; }
{ grep '^#' "$file" || true; echo "$seconds"; } >"$file.new"
mv "$file.new" "$file"
