#!/usr/bin/env bash
# Builds the program and starts it on an SQLite database beside it (build/Teilvorrat.sq3).
# --demo: starts it on the demo workshop build/Demo.sq3 instead (made once and kept), from a program folder of
# its own, build/demo/, with its own INI file and log, so the user's own database is never touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=0
case "${1:-}" in
--demo) demo=1 ;;
"") ;;
*)
    echo "Aufruf: scripts/run.sh [--demo]" >&2
    exit 2
    ;;
esac
"$root/scripts/deps.sh"
# Only what it starts: the tests and benchmarks are scripts/test.sh's.
if [ "$demo" = 1 ]; then
    BUILD_TARGETS="teilvorrat teilvorrat-demo" "$root/scripts/build.sh"
else
    BUILD_TARGETS=teilvorrat "$root/scripts/build.sh"
fi

build=${BUILD_DIR:-$root/build}
folder=$build
if [ "$demo" = 1 ]; then
    folder=$build/demo
    mkdir -p "$folder"
    # The demo's datasheets are small stand-ins in its own folder; its components name them relative to it.
    [ -f "$build/Demo.sq3" ] || "$build/teilvorrat-demo" --datasheets "$folder/Datenblätter" "$build/Demo.sq3"
    # The program keeps its INI file and log beside its own file, so the demo folder gets a copy of it. Copied
    # under another name and renamed, because an older demo window may still be running the old copy.
    cp "$build/teilvorrat" "$folder/.teilvorrat.new"
    mv -f "$folder/.teilvorrat.new" "$folder/teilvorrat"
    # A new INI file is private from the start (the program keeps it so): it may come to hold a password.
    if [ ! -f "$folder/teilvorrat.ini" ]; then
        (umask 077 && printf '[Programm]\r\nCaption=Demo-Werkstatt\r\n[DB]\r\nProtocol=sqlite-3\r\nDatabase=%s\r\n[Bauteil]\r\nDefHanbuchDir=%s\r\n' \
            "$build/Demo.sq3" "$folder/Datenblätter" >"$folder/teilvorrat.ini")
    fi
elif [ ! -f "$build/teilvorrat.ini" ]; then
    (umask 077 && printf '[DB]\r\nProtocol=sqlite-3\r\n' >"$build/teilvorrat.ini")
fi
cd "$folder"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Teilvorrat under xvfb-run (a virtual screen)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./teilvorrat
fi
exec ./teilvorrat
