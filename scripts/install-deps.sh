#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program needs.
# With --reference also what remaking the tests' reference files needs.
# Idempotent: when everything is there it installs nothing and prints nothing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config lld
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    liblua5.2-dev lua5.2
    libeigen3-dev
    unixodbc unixodbc-dev odbcinst libsqliteodbc odbc-postgresql sqlite3
    postgresql
    qt6-base-dev
    xdg-utils
    python3
)
# Only for remaking the reference files of the statistics tests (tests/data/kernel/*_reference.py).
if [[ "${1:-}" == "--reference" ]]; then
    packages+=(python3-scipy)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
