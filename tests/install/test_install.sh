#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user installs into ~/.local, and checks what the desktop
# gets: the files in their places, a desktop entry that validates and names the launcher and the icon, and a
# launcher that starts the installed program offscreen in its own folder, where it keeps INI file, log and
# its SQLite database. Then the same installation made read-only, as one for everyone is: the launcher and the
# program keep that user's files in the user's own folders, and nothing lands beside the program.
# Arguments: the cmake program and the build folder.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d /tmp/teilvorrat-install.XXXXXX)
trap 'chmod -R u+w "$prefix"; rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
# Kept at once: the package test, run beside this one, installs from the same build folder and writes its own.
manifest=$prefix/install_manifest.txt
cp "$build/install_manifest.txt" "$manifest"
folder=$prefix/lib/teilvorrat
entry=$prefix/share/applications/teilvorrat.desktop
for file in "$prefix/bin/teilvorrat" "$folder/teilvorrat" "$folder/teilvorrat-demo" "$folder/teilvorrat-copy"; do
    [ -x "$file" ] || fail "not installed as a program: $file"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/teilvorrat.svg" ] || fail "icon not installed"
[ -f "$entry" ] || fail "desktop entry not installed"
for board in blinker-kicad-cli.csv blinker-grouped.csv blinker-jlcpcb.csv blinker-kibom.csv blinker-pcbnew.csv \
    blinker.xml netzteil-python.csv netzteil-tabelle.csv; do
    [ -s "$prefix/share/teilvorrat/boards/$board" ] || fail "demo board not installed: $board"
done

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
[ "$(stat -c %a "$folder/teilvorrat.ini")" = 600 ] || fail "the launcher's configuration is readable by others"
[ -s "$folder/Teilvorrat.sq3" ] || fail "the database is not in the program folder"
# Beside the program, in a folder every local user may read, what the program makes is private all the same.
[ "$(stat -c %a "$folder/Log")" = 700 ] || fail "the log folder beside the program is not private"
[ "$(stat -c %a "$folder/Teilvorrat.sq3")" = 600 ] || fail "the database beside the program is readable by others"
for log in "$folder"/Log/*; do
    [ "$(stat -c %a "$log")" = 600 ] || fail "the log file is readable by others: $log"
done
# The command-line tools are on the PATH beside the launcher, and the guide's example works from there: the BOM
# check of a demo board against the program's own database (exit 1: its parts are not in stock).
for tool in teilvorrat-bom teilvorrat-copy teilvorrat-demo; do
    [ "$(readlink "$prefix/bin/$tool")" = "../lib/teilvorrat/$tool" ] || fail "$tool is not on the PATH"
    grep -qxF "$prefix/bin/$tool" "$manifest" || fail "install_manifest.txt does not list $prefix/bin/$tool"
    [ -f "$prefix/share/man/man1/$tool.1.gz" ] || fail "no manual page for $tool"
done
status=0
(cd / && PATH="$prefix/bin:$PATH" teilvorrat-bom "$prefix/share/teilvorrat/boards/blinker-kicad-cli.csv" \
    >"$prefix/bom.txt" 2>&1) || status=$?
[ "$status" = 1 ] || fail "teilvorrat-bom on the PATH ended with $status: $(cat "$prefix/bom.txt")"
grep -qs 'Database Connected.' "$folder"/Log/*Log.txt || fail "the log beside the program shows no connection"

# Read-only, as an installation for everyone is (the program takes a folder without write bits as read-only,
# also for root). A user whose XDG variables are unset gets the default folders below the home folder.
rm -rf "$folder/Log" "$folder/teilvorrat.ini" "$folder/Teilvorrat.sq3" "$shot"
before=$(ls -A "$folder")
chmod a-w "$folder"
home=$prefix/home
mkdir "$home"
(cd / && env -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$home" \
    QT_QPA_PLATFORM=offscreen TEILVORRAT_SCREENSHOT="$shot" timeout 60 "$prefix/bin/teilvorrat") ||
    fail "the launcher did not start the program from a read-only folder"
[ "$(ls -A "$folder")" = "$before" ] || fail "files written beside a read-only program: $(ls -A "$folder")"
ini=$home/.config/teilvorrat/teilvorrat.ini
grep -q 'Protocol=sqlite-3' "$ini" || fail "no SQLite configuration in the user's configuration folder"
[ -s "$home/.local/share/teilvorrat/Teilvorrat.sq3" ] || fail "the database is not in the user's data folder"
log=$(cat "$home"/.local/state/teilvorrat/*Log.txt) || fail "no log in the user's state folder"
grep -qF "Configuration file: $ini" <<<"$log" || fail "the log does not name the configuration file"
grep -qF 'Database Connected.' <<<"$log" || fail "the log in the user's folder shows no connection"
[ "$(stat -c %a "$ini")" = 600 ] || fail "the user's configuration is readable by others"
for made in .config .config/teilvorrat .local/state/teilvorrat .local/share/teilvorrat; do
    [ "$(stat -c %a "$home/$made")" = 700 ] || fail "$made is not private"
done
echo "installed into $prefix and started from its launcher, in a writable and in a read-only program folder"
