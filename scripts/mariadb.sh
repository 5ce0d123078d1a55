#!/usr/bin/env bash
# A throwaway MariaDB server on 127.0.0.1 for the tests: no systemd, nothing under /etc/mysql touched.
#   scripts/mariadb.sh start DIR PORT   creates DIR, starts the server, loads sql/mysql-schema.sql into the
#                                       database "teilvorrat" and prints the TV_MYSQL_* variables to export
#   scripts/mariadb.sh stop DIR         stops the server by its PID
#   scripts/mariadb.sh resume DIR PORT  starts a stopped server of DIR again, its data as it was
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmd=$1 dir=$2
sock=$dir/mysqld.sock pidfile=$dir/mysqld.pid

launch() {
    mariadbd --no-defaults --user=root --datadir="$dir/data" --socket="$sock" --port="$1" \
        --bind-address=127.0.0.1 --pid-file="$pidfile" --skip-name-resolve \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci --skip-log-bin \
        >>"$dir/server.log" 2>&1 &
    for _ in $(seq 1 100); do
        mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1 && break
        sleep 0.2
    done
    mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1 || {
        echo "MariaDB did not start; see $dir/server.log" >&2
        exit 1
    }
}

case $cmd in
start)
    port=$3
    mkdir -p "$dir"
    install() {
        mariadb-install-db --no-defaults --user=root --datadir="$dir/data" \
            --auth-root-authentication-method=normal --skip-test-db >>"$dir/install.log" 2>&1
    }
    # Seen failing now and then while other servers start beside it: tried once more on a clean folder.
    install || { rm -rf "$dir/data" && sleep 1 && install; } || {
        echo "mariadb-install-db failed:" >&2
        tail -n 20 "$dir/install.log" >&2
        exit 1
    }
    launch "$3"
    mariadb --no-defaults --socket="$sock" -uroot <<SQL
CREATE DATABASE teilvorrat CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER 'teilvorrat'@'127.0.0.1' IDENTIFIED BY 'teilvorrat-test';
GRANT ALL PRIVILEGES ON *.* TO 'teilvorrat'@'127.0.0.1';
SQL
    if [ -f "$root/sql/mysql-schema.sql" ]; then
        mariadb --no-defaults --socket="$sock" -uroot teilvorrat <"$root/sql/mysql-schema.sql"
    fi
    echo "export TV_MYSQL_HOST=127.0.0.1 TV_MYSQL_PORT=$port TV_MYSQL_DATABASE=teilvorrat" \
         "TV_MYSQL_USER=teilvorrat TV_MYSQL_PASSWORD=teilvorrat-test TV_MYSQL_SOCKET=$sock"
    ;;
resume)
    launch "$3"
    ;;
stop)
    if [ -f "$pidfile" ]; then
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    fi
    ;;
esac
