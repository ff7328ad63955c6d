#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program needs.
# With --reference also what remaking the tests' reference files needs.
# Idempotent: when everything is there it installs nothing and prints nothing. It also generates a locale with a
# decimal comma for the tests.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config lld
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    liblua5.2-dev lua5.2
    libeigen3-dev libboost-dev
    unixodbc unixodbc-dev odbcinst libsqliteodbc odbc-postgresql sqlite3
    postgresql
    qt6-base-dev qt6-qpa-plugins xvfb
    xdg-utils
    python3
    time
    locales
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

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
if [[ ${#missing[@]} -gt 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale that writes numbers with a decimal comma, so that the tests can show that numbers are read and written
# the same whatever the process's locale. Enabled in locale.gen, so that a later locale-gen keeps it.
comma_locale="de_DE.UTF-8"
installed_locales=$(locale -a 2>/dev/null || true)
if ! grep -qix "de_DE\.utf-\?8" <<<"$installed_locales"; then
    echo "Generating the locale $comma_locale"
    if grep -q "^# *$comma_locale UTF-8" /etc/locale.gen 2>/dev/null; then
        "${sudo_cmd[@]}" sed -i "s/^# *$comma_locale UTF-8/$comma_locale UTF-8/" /etc/locale.gen
    elif ! grep -q "^$comma_locale UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$comma_locale UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
