#!/usr/bin/env bash
# Packs the programs already built into the Debian package and checks it: its name and control fields, the
# dependencies dpkg-shlibdeps found, every file in its place under /usr with root as owner, stripped programs,
# a desktop entry that names the installed launcher, every program on the PATH with its manual page, and, where
# lintian is installed, no lintian error or warning.
# Arguments: the cpack program and the build folder.
set -euo pipefail
cpack=$1
build=$2
out=$(mktemp -d /tmp/teilvorrat-package.XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$out/cpack.log")"
debs=("$out"/teilvorrat_*_amd64.deb)
if [ ${#debs[@]} != 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "no single teilvorrat_<version>_amd64.deb: $(ls "$out")"
fi
deb=${debs[0]}
version=$(sed -n 's/.*TeilvorratVersion = "\(.*\)".*/\1/p' "$(dirname "$0")/../../src/app/fMain.h")
[ "$(basename "$deb")" = "teilvorrat_${version}_amd64.deb" ] || fail "named $(basename "$deb"), version $version"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = teilvorrat ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
for name in Maintainer Description Section Priority; do
    [ -n "$(field $name)" ] || fail "no $name"
done
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libsqlite3-0 libmariadb3 libglib2.0-0 qt6-qpa-plugins; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

listing=$(dpkg-deb -c "$deb")
for file in usr/bin/teilvorrat usr/lib/teilvorrat/teilvorrat usr/lib/teilvorrat/teilvorrat-demo \
    usr/lib/teilvorrat/teilvorrat-copy usr/lib/teilvorrat/teilvorrat-bom usr/share/applications/teilvorrat.desktop \
    usr/share/icons/hicolor/scalable/apps/teilvorrat.svg usr/share/teilvorrat/mysql-schema.sql \
    usr/share/teilvorrat/boards/blinker-kicad-cli.csv \
    usr/share/doc/teilvorrat/copyright usr/share/doc/teilvorrat/changelog.gz usr/share/doc/teilvorrat/guide.md \
    usr/share/doc/teilvorrat/guide/tabBauteil.png; do
    grep -qE " \./$file\$" <<<"$listing" || fail "the package lacks /$file"
done
outside=$(awk '{print $6}' <<<"$listing" | grep -vE '^\./(usr/?.*)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"

dpkg-deb -x "$deb" "$out/root"
grep -qxF 'Exec="/usr/bin/teilvorrat"' "$out/root/usr/share/applications/teilvorrat.desktop" ||
    fail "the desktop entry does not start /usr/bin/teilvorrat"
for program in "$out"/root/usr/lib/teilvorrat/*; do
    file -b "$program" | grep -q ', stripped' || fail "not stripped: $program"
done
[ -x "$out/root/usr/bin/teilvorrat" ] || fail "the launcher is not executable"
# Every program on the PATH (the tools as links into their folder, where they find the configuration as the
# program does) and with a manual page that man reads without a warning.
for program in "$out"/root/usr/lib/teilvorrat/*; do
    name=$(basename "$program")
    if [ "$name" != teilvorrat ]; then
        [ "$(readlink "$out/root/usr/bin/$name")" = "../lib/teilvorrat/$name" ] ||
            fail "/usr/bin/$name is not a link to the program: $(ls -l "$out/root/usr/bin/$name" 2>&1)"
        "$out/root/usr/bin/$name" --help >/dev/null || fail "/usr/bin/$name --help fails"
    fi
    page=$out/root/usr/share/man/man1/$name.1.gz
    [ -f "$page" ] || fail "no manual page for $name"
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || true)
        [ -z "$warnings" ] || fail "the manual page of $name: $warnings"
    fi
done

if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || fail "lintian: $(cat "$out/lintian.log")"
    cat "$out/lintian.log"
else
    echo "lintian is not installed: not run"
fi
echo "packed $(basename "$deb")"
