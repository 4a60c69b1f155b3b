# A private print server for the test run, so that the tests never reach the machine's own print
# system: a cupsd of its own with its configuration, spool, logs and socket in a temporary folder,
# and one raw queue, its default, that keeps each job's document (the PDF as the program sent it).
# Sourced by setup.sh:
#   start_print_server   exports CUPS_SERVER (the private socket), HOME (a fresh folder: no user
#                        lpoptions) and SHOPPER_PRINT_SPOOL (where the documents are kept); when
#                        the server can't start, SHOPPER_PRINT_SERVER_ERROR says why instead, and
#                        CUPS_SERVER still names the private socket, so nothing is printed.
#   stop_print_server    ends the server and removes the folder; start_print_server sets it as
#                        the EXIT trap.

print_server_dir=""
print_server_pid=""
print_server_queue=shopper-test

print_server_ready() {
    lpstat -h "$CUPS_SERVER" -r 2>/dev/null | grep -q "scheduler is running"
}

start_print_server() {
    print_server_dir=$(mktemp -d "${TMPDIR:-/tmp}/shopper-print.XXXXXX")
    trap stop_print_server EXIT
    trap 'exit 130' INT TERM
    local dir=$print_server_dir
    mkdir -p "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/home"
    export CUPS_SERVER="$dir/cups.sock"
    export HOME="$dir/home"
    unset SHOPPER_PRINT_SPOOL SHOPPER_PRINT_SERVER_ERROR PRINTER LPDEST

    if [ ! -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null; then
        export SHOPPER_PRINT_SERVER_ERROR="cupsd or lpadmin is not installed"
        echo "No private print server: $SHOPPER_PRINT_SERVER_ERROR" >&2
        return 0
    fi

    cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
PreserveJobFiles Yes
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    # Every path absolute and inside the folder: cupsd writes nothing anywhere else.
    cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice Yes
EOF
    (cd "$dir" && exec /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
        </dev/null >"$dir/log/stdout" 2>&1) &
    print_server_pid=$!
    for _ in $(seq 100); do
        print_server_ready && break
        kill -0 "$print_server_pid" 2>/dev/null || break
        sleep 0.05
    done
    if print_server_ready &&
        lpadmin -h "$CUPS_SERVER" -p "$print_server_queue" -E -v file:/dev/null -m raw 2>/dev/null &&
        lpadmin -h "$CUPS_SERVER" -d "$print_server_queue"; then
        export SHOPPER_PRINT_SPOOL="$dir/spool"
        echo "Private print server at $CUPS_SERVER (queue $print_server_queue)"
    else
        export SHOPPER_PRINT_SERVER_ERROR="the private print server did not start: $(
            tail -q -n 3 "$dir/log/stdout" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"
        echo "No private print server: $SHOPPER_PRINT_SERVER_ERROR" >&2
    fi
}

stop_print_server() {
    if [ -n "$print_server_pid" ]; then
        kill "$print_server_pid" 2>/dev/null || true
        for _ in $(seq 100); do
            kill -0 "$print_server_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -KILL "$print_server_pid" 2>/dev/null || true
        wait "$print_server_pid" 2>/dev/null || true
        print_server_pid=""
    fi
    [ -n "$print_server_dir" ] && rm -rf "$print_server_dir"
    print_server_dir=""
}
