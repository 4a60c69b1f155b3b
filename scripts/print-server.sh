# A private print server, so that the tests never reach the machine's own print system: a cupsd of
# its own with its configuration, spool, logs and socket in a temporary folder.
#
# Sourced by setup.sh, for the whole test run: a server with one raw queue, its default, that
# keeps each job's document (the PDF as the program sent it).
#   start_print_server   exports CUPS_SERVER (the private socket), HOME (a fresh folder: no user
#                        lpoptions) and SHOPPER_PRINT_SPOOL (where the documents are kept); when
#                        the server can't start, SHOPPER_PRINT_SERVER_ERROR says why instead, and
#                        CUPS_SERVER still names the private socket, so nothing is printed.
#   stop_print_server    ends the server and removes the folder; start_print_server sets it as
#                        the EXIT trap.
#
# Run, by a test that needs a server of its own to stop or to kill (the run's server is shared by
# every test binary):
#   scripts/print-server.sh start DIR [OWNER]
#                        starts a server with no queue, its files in DIR (an empty folder), and
#                        prints its socket and its pid, one a line; the caller ends it by its pid.
#                        With OWNER, a process id, the server is killed once OWNER is gone, so a
#                        test that crashes leaves none behind. Exit status 1, with the reason on
#                        stderr, when it can't start.

print_server_dir=""
print_server_pid=""
print_server_queue=shopper-test

# print_server_ready SOCKET
print_server_ready() {
    lpstat -h "$1" -r 2>/dev/null | grep -q "scheduler is running"
}

# print_server_launch DIR: writes the configuration, starts cupsd in the background and waits until
# it answers; sets print_server_pid. The reason goes to stderr when it fails.
print_server_launch() {
    local dir=$1
    if [ ! -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null; then
        echo "cupsd or lpadmin is not installed" >&2
        return 1
    fi
    mkdir -p "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log"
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
        print_server_ready "$dir/cups.sock" && return 0
        kill -0 "$print_server_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "the private print server did not start: $(
        tail -q -n 3 "$dir/log/stdout" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')" >&2
    kill -KILL "$print_server_pid" 2>/dev/null || true
    print_server_pid=""
    return 1
}

start_print_server() {
    print_server_dir=$(mktemp -d "${TMPDIR:-/tmp}/shopper-print.XXXXXX")
    trap stop_print_server EXIT
    trap 'exit 130' INT TERM
    local dir=$print_server_dir
    mkdir -p "$dir/home" "$dir/log"
    export CUPS_SERVER="$dir/cups.sock"
    export HOME="$dir/home"
    unset SHOPPER_PRINT_SPOOL SHOPPER_PRINT_SERVER_ERROR PRINTER LPDEST

    if print_server_launch "$dir" 2>"$dir/log/launch" &&
        lpadmin -h "$CUPS_SERVER" -p "$print_server_queue" -E -v file:/dev/null -m raw 2>/dev/null &&
        lpadmin -h "$CUPS_SERVER" -d "$print_server_queue"; then
        export SHOPPER_PRINT_SPOOL="$dir/spool"
        echo "Private print server at $CUPS_SERVER (queue $print_server_queue)"
    else
        local error
        error=$(cat "$dir/log/launch" 2>/dev/null)
        export SHOPPER_PRINT_SERVER_ERROR=${error:-"its queue could not be added"}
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

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -eu
    if [ $# -lt 2 ] || [ "$1" != start ] || [ ! -d "$2" ]; then
        echo "usage: scripts/print-server.sh start DIR [OWNER]" >&2
        exit 2
    fi
    dir=$(cd "$2" && pwd)
    print_server_launch "$dir" || exit 1
    if [ -n "${3:-}" ]; then
        owner=$3
        # Killed, not ended: a server stopped by its test takes no other signal.
        (while kill -0 "$owner" 2>/dev/null && kill -0 "$print_server_pid" 2>/dev/null; do
            sleep 0.5
        done
        kill -KILL "$print_server_pid" 2>/dev/null) </dev/null >/dev/null 2>&1 &
    fi
    echo "$dir/cups.sock"
    echo "$print_server_pid"
fi
