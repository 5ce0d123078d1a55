#!/usr/bin/env bash
# Builds everything and runs every test, against a real SQLite file and a throwaway MariaDB server.
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test

if [ "${SANITIZE:-0}" = 1 ]; then
    export BUILD_DIR=$root/build-asan
    "$root/scripts/build.sh" -DTEILVORRAT_WERROR=ON -DTEILVORRAT_SANITIZE=ON
else
    export BUILD_DIR=$root/build
    "$root/scripts/build.sh" -DTEILVORRAT_WERROR=ON
fi

dbdir=$(mktemp -d /tmp/teilvorrat-mariadb.XXXXXX)
port=$((33000 + RANDOM % 2000))
cleanup() { "$root/scripts/mariadb.sh" stop "$dbdir"; rm -rf "$dbdir"; }
trap cleanup EXIT
eval "$("$root/scripts/mariadb.sh" start "$dbdir" "$port")"

cd "$BUILD_DIR"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 || status=$?
exit $status
