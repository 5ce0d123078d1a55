#!/bin/sh
# Starts Teilvorrat in its program folder (PREFIX/lib/teilvorrat), where it keeps its INI file, log and
# print-outs. A relative database file name of the INI file is taken from the working directory, so starting
# there keeps a new SQLite database beside them. A first start gets a local SQLite database.
folder="$(dirname "$(readlink -f "$0")")/../lib/teilvorrat"
cd "$folder" || exit 1
if [ ! -f teilvorrat.ini ]; then
    printf '[DB]\r\nProtocol=sqlite-3\r\n' >teilvorrat.ini
fi
exec ./teilvorrat
