#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those.
#   scripts/deps.sh        what building and running the program needs
#   scripts/deps.sh package  also what making the Debian package needs
#   scripts/deps.sh test   also what the tests, the benchmarks and the package need (servers, a Galera cluster)
# Not root: apt-get runs through sudo, after naming what is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsqlite3-dev qt6-base-dev qt6-image-formats-plugins
          qt6-translations-l10n libmariadb-dev libxlsxwriter-dev xvfb xauth libglib2.0-dev shared-mime-info
          libqt6svg6 desktop-file-utils libzint-dev libzxing-dev
          qt6-serialport-dev libzip-dev)
if [ "${1:-}" = package ]; then
    packages+=(dpkg-dev file)
fi
if [ "${1:-}" = test ]; then
    packages+=(libgtest-dev sqlite3 mariadb-server galera-4 rsync dpkg-dev file lintian zbar-tools dmtx-utils poppler-utils
                  python3 python3-openpyxl)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Missing Debian packages: ${missing[*]}"
apt=(apt-get)
if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || {
        echo "Not root and no sudo: install them as root (apt-get install ${missing[*]})." >&2
        exit 1
    }
    apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
fi
export DEBIAN_FRONTEND=noninteractive
"${apt[@]}" install -y --no-install-recommends "${missing[@]}" || {
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}
