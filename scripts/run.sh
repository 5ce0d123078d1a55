#!/usr/bin/env bash
# Builds the program and starts it on an SQLite database beside it (build/Teilvorrat.sq3).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

build=${BUILD_DIR:-$root/build}
if [ ! -f "$build/teilvorrat.ini" ]; then
    printf '[DB]\r\nProtocol=sqlite-3\r\n' >"$build/teilvorrat.ini"
fi
cd "$build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Teilvorrat under xvfb-run (a virtual screen)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./teilvorrat
fi
exec ./teilvorrat
