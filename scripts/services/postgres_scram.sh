# A second throwaway cluster on loopback that asks for passwords (scram-sha-256), for the tests in
# which several users log in with roles of their own. Its administrator gets a fresh random password.
# Exports TAV_TEST_PG_SCRAM="host=127.0.0.1 port=... user=tavadmin password=... dbname=postgres".
postgres_scram_start() {
    local bin=/usr/lib/postgresql/15/bin
    PGS_DIR=$(mktemp -d /tmp/tavpgs.XXXXXX)
    PGS_PORT=${TAV_PG_SCRAM_PORT:-55433}
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$PGS_DIR"
        run=(runuser -u postgres --)
    fi
    local password
    password=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    printf '%s\n' "$password" >"$PGS_DIR/pw"
    [ "$(id -u)" -eq 0 ] && chown postgres "$PGS_DIR/pw"
    "${run[@]}" "$bin/initdb" -D "$PGS_DIR/data" -U tavadmin --auth=scram-sha-256 --pwfile="$PGS_DIR/pw" >/dev/null
    rm -f "$PGS_DIR/pw"
    "${run[@]}" "$bin/pg_ctl" -D "$PGS_DIR/data" -o "-p $PGS_PORT -k $PGS_DIR -c listen_addresses=127.0.0.1 -c fsync=off" \
        -l "$PGS_DIR/log" -w start >/dev/null
    export TAV_TEST_PG_SCRAM="host=127.0.0.1 port=$PGS_PORT user=tavadmin password=$password dbname=postgres"
    echo "PostgreSQL with password logins for tests: port $PGS_PORT"
}
postgres_scram_stop() {
    local bin=/usr/lib/postgresql/15/bin
    local run=()
    [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
    "${run[@]}" "$bin/pg_ctl" -D "$PGS_DIR/data" -m fast stop >/dev/null || true
    rm -rf "$PGS_DIR"
}
