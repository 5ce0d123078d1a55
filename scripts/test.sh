#!/usr/bin/env bash
# Builds everything and runs every test, against a real SQLite file, a throwaway MariaDB server and a throwaway
# three-node Galera cluster (started while the build runs; a cluster that does not start fails the run).
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (in build-asan/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test

galeradir=$(mktemp -d /tmp/teilvorrat-galera.XXXXXX)
chmod 711 "$galeradir" # the servers run as the mysql user and must reach their folders inside it
"$root/scripts/galera.sh" start "$galeradir/cluster" >"$galeradir/env" 2>"$galeradir/log" &
galera_start=$!
dbdir=
cleanup() {
    wait "$galera_start" 2>/dev/null || true
    "$root/scripts/galera.sh" stop "$galeradir/cluster"
    rm -rf "$galeradir"
    if [ -n "$dbdir" ]; then "$root/scripts/mariadb.sh" stop "$dbdir"; rm -rf "$dbdir"; fi
}
trap cleanup EXIT

if [ "${SANITIZE:-0}" = 1 ]; then
    export BUILD_DIR=$root/build-asan
    "$root/scripts/build.sh" -DTEILVORRAT_WERROR=ON -DTEILVORRAT_SANITIZE=ON
else
    export BUILD_DIR=$root/build
    "$root/scripts/build.sh" -DTEILVORRAT_WERROR=ON
    # The libraries and the programs (the command-line ones have sources of their own beside main.cpp) once more
    # without unity batches, in a folder of their own: a source file that lacks an include compiles inside a batch
    # when a file before it has it, and nothing else would notice. About 2.5 minutes the first time, seconds with a
    # warm compiler cache.
    libraries=$(sed -n 's/^teilvorrat_library(\(tv_[a-z]*\) .*/\1/p' "$root/CMakeLists.txt")
    programs=$(sed -n 's/^add_executable(\(teilvorrat[a-z-]*\) .*/\1/p' "$root/CMakeLists.txt")
    BUILD_DIR=$root/build-nounity BUILD_TARGETS="$libraries $programs" "$root/scripts/build.sh" \
        -DTEILVORRAT_WERROR=ON -DCMAKE_UNITY_BUILD=OFF
fi

dbdir=$(mktemp -d /tmp/teilvorrat-mariadb.XXXXXX)
port=$((33000 + RANDOM % 2000))
eval "$("$root/scripts/mariadb.sh" start "$dbdir" "$port")"
wait "$galera_start" || {
    echo "The Galera cluster did not start:" >&2
    cat "$galeradir/log" >&2
    exit 1
}
eval "$(cat "$galeradir/env")"

cd "$BUILD_DIR"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 || status=$?
exit $status
