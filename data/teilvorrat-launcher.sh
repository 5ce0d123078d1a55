#!/bin/sh
# Starts Teilvorrat from its program folder PREFIX/lib/teilvorrat. Where the user can write to that folder (an
# installation into a home folder) the program keeps its INI file, log and print-outs there, and a relative
# database file name is taken from it as the working directory. Installed for everyone (/usr) it cannot: the
# program then keeps them in the user's own folders ($XDG_CONFIG_HOME/teilvorrat/ and the like), the same rule
# as here. A first start gets a configuration for a local SQLite database, readable by the user alone.
folder="$(dirname "$(readlink -f "$0")")/../lib/teilvorrat"
cd "$folder" || exit 1
# Writable, and not made read-only on purpose (the program takes a folder without any write bit as read-only,
# also for root).
if [ -w . ] && [ -n "$(find . -maxdepth 0 -perm /222)" ]; then
    ini=teilvorrat.ini
else
    config=${XDG_CONFIG_HOME:-}
    case $config in
    /*) ;;
    *) config=$HOME/.config ;;
    esac
    ini=$config/teilvorrat/teilvorrat.ini
fi
if [ ! -e "$ini" ]; then
    (umask 077 && mkdir -p "$(dirname "$ini")" && printf '[DB]\r\nProtocol=sqlite-3\r\n' >"$ini")
fi
exec ./teilvorrat
