# A throwaway PostgreSQL cluster on loopback for the shared-database tests.
# Exports TAV_TEST_PG="host=127.0.0.1 port=... user=tav dbname=postgres".
postgres_start() {
    local bin=/usr/lib/postgresql/15/bin
    PG_DIR=$(mktemp -d /tmp/tavpg.XXXXXX)
    PG_PORT=${TAV_PG_PORT:-55432}
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$PG_DIR"
        run=(runuser -u postgres --)
    fi
    "${run[@]}" "$bin/initdb" -D "$PG_DIR/data" -A trust -U tav -E UTF8 --locale=C.UTF-8 >/dev/null
    "${run[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -o "-p $PG_PORT -k $PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" \
        -l "$PG_DIR/log" -w start >/dev/null
    export TAV_TEST_PG="host=127.0.0.1 port=$PG_PORT user=tav dbname=postgres"
    echo "PostgreSQL for tests: $TAV_TEST_PG"
}
postgres_stop() {
    local bin=/usr/lib/postgresql/15/bin
    local run=()
    [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
    "${run[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -m fast stop >/dev/null || true
    rm -rf "$PG_DIR"
}
