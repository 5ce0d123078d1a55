#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; only what is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libsqlite3-dev sqlite3 qt6-base-dev
          qt6-image-formats-plugins qt6-translations-l10n libmariadb-dev mariadb-server xvfb xauth
          libglib2.0-dev shared-mime-info libqt6svg6 desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" || {
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    }
fi
