#!/usr/bin/env bash
# Builds the Debian package teilvorrat_<version>_amd64.deb in build/ (or $BUILD_DIR): the programs it holds, then
# CPack packs them with the prefix /usr. dpkg-shlibdeps (dpkg-dev) computes its dependencies.
#   sudo apt install ./build/teilvorrat_*.deb     installs it;  sudo apt remove --purge teilvorrat  removes it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
command -v dpkg-shlibdeps >/dev/null || {
    echo "dpkg-shlibdeps is missing: install dpkg-dev (scripts/deps.sh test installs it)." >&2
    exit 1
}
BUILD_TARGETS=installed_programs "$root/scripts/build.sh"
cd "$build"
rm -f teilvorrat_*.deb
cpack -G DEB
echo "Package: $(ls "$build"/teilvorrat_*.deb)"
