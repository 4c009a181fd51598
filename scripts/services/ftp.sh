# A throwaway vsftpd on loopback for the file-transfer tests.
# Exports TAV_TEST_FTP="ftp://anonymous:tavtest@127.0.0.1:PORT/" (the login lands in a writable test
# folder) and TAV_TEST_FTP_DIR (that folder). Any other user name is refused, which the tests use.
# vsftpd runs as the launching user, so the same set-up works without root; as root it drops to nobody.
ftp_port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

ftp_start() {
    FTP_DIR=$(mktemp -d /tmp/tavftp.XXXXXX)
    local port=${TAV_FTP_PORT:-52121}
    while ! ftp_port_free "$port"; do port=$((port + 1)); done
    local pasv=$((port + 1))
    mkdir -p "$FTP_DIR/root"
    cat >"$FTP_DIR/vsftpd.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
run_as_launching_user=YES
anonymous_enable=YES
local_enable=NO
anon_root=$FTP_DIR/root
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_world_readable_only=NO
anon_umask=022
pasv_enable=YES
pasv_address=127.0.0.1
pasv_min_port=$pasv
pasv_max_port=$((pasv + 49))
seccomp_sandbox=NO
xferlog_enable=YES
xferlog_file=$FTP_DIR/xferlog
vsftpd_log_file=$FTP_DIR/vsftpd.log
deny_file={*..*}
CONF
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody "$FTP_DIR"
        run=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    "${run[@]}" /usr/sbin/vsftpd "$FTP_DIR/vsftpd.conf" &
    FTP_PID=$!
    local tries=0
    while ftp_port_free "$port"; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$FTP_PID" 2>/dev/null; then
            echo "vsftpd did not start on port $port" >&2
            return 1
        fi
        sleep 0.05
    done
    export TAV_TEST_FTP="ftp://anonymous:tavtest@127.0.0.1:$port/"
    export TAV_TEST_FTP_DIR="$FTP_DIR/root"
    echo "FTP for tests: $TAV_TEST_FTP"
}

ftp_stop() {
    [ -n "${FTP_PID:-}" ] && kill "$FTP_PID" 2>/dev/null && wait "$FTP_PID" 2>/dev/null
    rm -rf "$FTP_DIR"
}
