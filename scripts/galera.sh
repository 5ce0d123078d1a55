#!/usr/bin/env bash
# A throwaway 3-node MariaDB Galera cluster on 127.0.0.1 for the tests and benchmarks: no systemd, nothing under
# /etc/mysql touched, data, sockets and logs in DIR.
#   scripts/galera.sh start DIR [BASE]  creates DIR, starts the three nodes, loads sql/mysql-schema.sql into the
#                                       database "teilvorrat" and prints the TV_GALERA_* variables to export.
#                                       Node N uses the ports BASE+10N .. BASE+10N+3 (SQL, group, IST, SST);
#                                       without BASE a free range is picked.
#   scripts/galera.sh stop DIR          stops every node by its PID
#   scripts/galera.sh status DIR        prints each node's state and the cluster size it sees
#   scripts/galera.sh revive DIR N      starts node N again after it stopped or was killed; it rejoins the others
#   scripts/galera.sh isolate DIR N     cuts node N off the others (it runs on, without the cluster: non-Primary)
#   scripts/galera.sh join DIR N        lets an isolated node N join the others again and catch up
# Node N's PID is in DIR/nodeN/mysqld.pid. The servers run as the mysql user: a root server's rsync state
# transfer drops to nobody and cannot write the joining node's data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmd=${1:-} dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || {
    echo "usage: $0 start|stop|status DIR [BASE] | revive|isolate|join DIR N" >&2
    exit 2
}
provider=/usr/lib/galera/libgalera_smm.so
[ -f "$provider" ] || provider=/usr/lib/libgalera_smm.so
run_as=mysql
[ "$(id -u)" = 0 ] || run_as=$(id -un)

node_dir() { echo "$dir/node$1"; }
port_of() { echo $(($(cat "$dir/base") + 10 * $1 + $2)); } # node, 0 SQL 1 group 2 IST 3 SST
client() { mariadb --no-defaults --socket="$(node_dir "$1")/mysqld.sock" -uroot "${@:2}"; }
status_var() { client "$1" -N -B -e "SHOW STATUS LIKE '$2'" 2>/dev/null | cut -f2; }

# Any socket on the port, listening or connected: a node opens its IST and SST ports only when it joins.
port_free() { ! ss -Htan "sport = :$1" | grep -q .; }
# Below the kernel's range of ports for outgoing connections (32768 and up by default): a port in it may be taken
# by any client's connection by the time a node rejoins and opens its IST port, and the node then aborts.
pick_base() {
    local below slots
    below=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
    slots=$(((below - 20100) / 100))
    [ "$slots" -ge 10 ] || slots=120 # a range set unusually low: ports below 32100 then
    for _ in $(seq 1 50); do
        local base=$((20000 + (RANDOM % slots) * 100)) free=1
        for n in 1 2 3; do for k in 0 1 2 3; do port_free $((base + 10 * n + k)) || free=0; done; done
        [ $free = 1 ] && { echo $base; return; }
    done
    echo "No free range of loopback ports found" >&2
    exit 1
}

write_config() {
    local n=$1 d
    d=$(node_dir "$n")
    local members="127.0.0.1:$(port_of 1 1),127.0.0.1:$(port_of 2 1),127.0.0.1:$(port_of 3 1)"
    cat >"$d/my.cnf" <<CNF
[mysqld]
datadir=$d/data
tmpdir=$d/tmp
socket=$d/mysqld.sock
pid-file=$d/mysqld.pid
log-error=$d/server.log
port=$(port_of "$n" 0)
bind-address=127.0.0.1
user=$run_as
skip-name-resolve
character-set-server=utf8mb4
collation-server=utf8mb4_unicode_ci
default-storage-engine=InnoDB
innodb_buffer_pool_size=64M
innodb_log_file_size=16M
innodb_flush_log_at_trx_commit=2
binlog_format=ROW
innodb_autoinc_lock_mode=2
wsrep_on=ON
wsrep_provider=$provider
wsrep_cluster_name=teilvorrat
wsrep_cluster_address=gcomm://$members
wsrep_node_name=node$n
wsrep_node_address=127.0.0.1
wsrep_provider_options="gmcast.listen_addr=tcp://127.0.0.1:$(port_of "$n" 1);ist.recv_addr=127.0.0.1:$(port_of "$n" 2);gcache.size=32M"
wsrep_sst_method=rsync
wsrep_sst_receive_address=127.0.0.1:$(port_of "$n" 3)
CNF
}

launch() { # node, extra server options
    local d
    d=$(node_dir "$1")
    mariadbd --defaults-file="$d/my.cnf" "${@:2}" >>"$d/console.log" 2>&1 &
    echo $! >"$d/launched.pid"
}

wait_synced() { # node: Synced and a cluster of the expected size, or the server died
    local n=$1 size=$2 pid
    pid=$(cat "$(node_dir "$n")/launched.pid")
    for _ in $(seq 1 360); do
        kill -0 "$pid" 2>/dev/null || break
        if [ "$(status_var "$n" wsrep_local_state_comment)" = Synced ] &&
            [ "$(status_var "$n" wsrep_cluster_size)" = "$size" ]; then
            return 0
        fi
        sleep 0.5
    done
    echo "Galera node $n did not join; see $(node_dir "$n")/server.log" >&2
    return 1
}

join_node() { # node, cluster size: a joiner whose state transfer failed is started again, twice at most
    local n=$1 size=$2 attempt
    for attempt in 1 2 3; do
        launch "$n"
        wait_synced "$n" "$size" && return 0
        echo "Galera node $n, attempt $attempt of 3; the end of its log:" >&2
        tail -n 15 "$(node_dir "$n")/server.log" >&2 || true
        stop_node "$n"
    done
    return 1
}

members_up() {
    local up=0
    for n in 1 2 3; do [ "$(status_var "$n" wsrep_local_state_comment)" = Synced ] && up=$((up + 1)); done
    echo $up
}

stop_node() {
    local pidfile
    pidfile=$(node_dir "$1")/mysqld.pid
    [ -f "$pidfile" ] || pidfile=$(node_dir "$1")/launched.pid
    [ -f "$pidfile" ] || return 0
    local pid
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.2; done
    kill -9 "$pid" 2>/dev/null || true
}

case $cmd in
start)
    mkdir -p "$dir"
    echo "${3:-$(pick_base)}" >"$dir/base"
    for n in 1 2 3; do
        mkdir -p "$(node_dir "$n")/tmp" "$(node_dir "$n")/data"
        write_config "$n"
    done
    chown -R "$run_as" "$dir"
    mariadb-install-db --no-defaults --user="$run_as" --datadir="$(node_dir 1)/data" \
        --tmpdir="$(node_dir 1)/tmp" --auth-root-authentication-method=normal --skip-test-db \
        >"$dir/install.log" 2>&1 || {
        echo "mariadb-install-db failed (can the $run_as user reach $dir?):" >&2
        cat "$dir/install.log" >&2
        exit 1
    }
    launch 1 --wsrep-new-cluster
    wait_synced 1 1
    client 1 <<SQL
CREATE DATABASE teilvorrat CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER 'teilvorrat'@'127.0.0.1' IDENTIFIED BY 'teilvorrat-test';
GRANT ALL PRIVILEGES ON *.* TO 'teilvorrat'@'127.0.0.1';
SQL
    client 1 teilvorrat <"$root/sql/mysql-schema.sql"
    # The joiners one after the other: two state transfers at once from one donor fail here.
    for n in 2 3; do
        join_node "$n" "$n"
    done
    echo "export TV_GALERA_HOST=127.0.0.1 TV_GALERA_PORTS=$(port_of 1 0),$(port_of 2 0),$(port_of 3 0)" \
         "TV_GALERA_DATABASE=teilvorrat TV_GALERA_USER=teilvorrat TV_GALERA_PASSWORD=teilvorrat-test" \
         "TV_GALERA_DIR=$dir"
    ;;
revive)
    n=${3:?node number}
    stop_node "$n"
    # A killed node's state file does not say how far it got; recovered from its data, the position lets it
    # catch up with the writes it missed (IST) instead of copying all the data again.
    recovered=$(mariadbd --defaults-file="$(node_dir "$n")/my.cnf" --wsrep-recover \
        --log-error="$(node_dir "$n")/recover.log" >/dev/null 2>&1 &&
        sed -n 's/.*Recovered position: *//p' "$(node_dir "$n")/recover.log" | tail -1)
    launch "$n" ${recovered:+--wsrep-start-position="$recovered"}
    wait_synced "$n" 3
    ;;
isolate)
    n=${3:?node number}
    client "$n" -e "SET GLOBAL wsrep_provider_options='gmcast.isolate=1'"
    for _ in $(seq 1 120); do
        [ "$(status_var "$n" wsrep_ready)" = OFF ] && exit 0
        sleep 0.5
    done
    echo "Galera node $n still belongs to the cluster" >&2
    exit 1
    ;;
join)
    n=${3:?node number}
    client "$n" -e "SET GLOBAL wsrep_provider_options='gmcast.isolate=0'"
    wait_synced "$n" 3
    ;;
status)
    for n in 1 2 3; do
        echo "node$n port $(port_of "$n" 0): $(status_var "$n" wsrep_local_state_comment || true)," \
             "cluster size $(status_var "$n" wsrep_cluster_size || true)"
    done
    [ "$(members_up)" = 3 ]
    ;;
stop)
    for n in 3 2 1; do stop_node "$n"; done
    ;;
*)
    echo "unknown command: $cmd" >&2
    exit 2
    ;;
esac
