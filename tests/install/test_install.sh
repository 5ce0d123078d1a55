#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user installs into ~/.local, and checks what the desktop
# gets: the files in their places, a desktop entry that validates and names the launcher and the icon, and a
# launcher that starts the installed program offscreen in its own folder, where it keeps INI file, log and
# its SQLite database.
# Arguments: the cmake program and the build folder.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d /tmp/teilvorrat-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
manifest=$build/install_manifest.txt
folder=$prefix/lib/teilvorrat
entry=$prefix/share/applications/teilvorrat.desktop
for file in "$prefix/bin/teilvorrat" "$folder/teilvorrat" "$folder/teilvorrat-demo" "$folder/teilvorrat-copy"; do
    [ -x "$file" ] || fail "not installed as a program: $file"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/teilvorrat.svg" ] || fail "icon not installed"
[ -f "$entry" ] || fail "desktop entry not installed"

# Uninstalling by the manifest must take the menu entry and the icon away too.
for file in "$entry" "$prefix/share/icons/hicolor/scalable/apps/teilvorrat.svg" "$prefix/bin/teilvorrat"; do
    grep -qxF "$file" "$manifest" || fail "install_manifest.txt does not list $file"
done

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
for line in "Exec=\"$prefix/bin/teilvorrat\"" "Icon=teilvorrat" "Type=Application"; do
    grep -qxF "$line" "$entry" || fail "desktop entry lacks: $line"
done
for key in 'Name' 'Name\[de\]' 'Comment' 'Comment\[de\]' 'Categories'; do
    grep -q "^$key=." "$entry" || fail "desktop entry lacks a value for $key"
done

# Started from elsewhere, the way a desktop starts it: the program saves a picture of its window and ends.
shot=$prefix/window.png
(cd / && PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen TEILVORRAT_SCREENSHOT=$shot timeout 60 teilvorrat) ||
    fail "the launcher did not start the program"
[ -s "$shot" ] || fail "the program drew no window"
grep -q 'Protocol=sqlite-3' "$folder/teilvorrat.ini" || fail "no SQLite configuration beside the program"
[ -s "$folder/Teilvorrat.sq3" ] || fail "the database is not in the program folder"
grep -qs 'Database Connected.' "$folder"/Log/*Log.txt || fail "the log beside the program shows no connection"
echo "installed into $prefix and started from its launcher"
