#!/usr/bin/env bash
# Set-up on a fresh Debian 12 machine: installs what is missing, builds, then starts a program
# on its shipped database ("run") or runs the whole test suite ("test").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
    cmake g++ make pkg-config
    qt6-base-dev libqt6sql6-sqlite     # the SQLite driver is only recommended by Qt's SQL package
    fonts-liberation fonts-dejavu-core fontconfig   # stand-ins for the design's fonts
    libcups2-dev                       # the default printer goes through the CUPS library
    poppler-utils                      # pdftotext, for the printing tests
    sqlite3                            # the benchmark's reference
    xvfb xauth xdotool                 # the end-to-end runs answer real dialogs on a virtual screen
)
test_packages=(
    cups-daemon cups-client            # a private print server for the printing tests
    clang libclang-rt-14-dev           # libFuzzer, for the fuzz targets' short run in .ci/run
)

usage() {
    echo "usage: scripts/setup.sh run [tallyvane|larderwick] | scripts/setup.sh test" >&2
    exit 2
}

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: everything, or only the named targets.
build() {
    local preset=$1
    shift
    [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}

# build_all PRESET...: every target of each preset, from one pool of jobs: while one build links
# or runs its code generators, the other compiles.
build_all() {
    local preset
    for preset in "$@"; do
        [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
    done
    printf '.PHONY: all %s\nall: %s\n%s:\n\t+cmake --build --preset $@\n' "$*" "$*" "$*" |
        make -j "$(nproc)" --no-print-directory -f -
}

command=${1:-}
case "$command" in
run)
    program=${2:-tallyvane}
    case "$program" in tallyvane|larderwick) ;; *) usage ;; esac
    install_missing "${packages[@]}"
    build dev "$program" "$program-db"
    exec "build/dev/bin/$program"
    ;;
test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    build_all ci asan fuzz # the fuzz targets, for .ci/run, in the same pool
    # The printing tests print on a print server of the run's own; the machine's is left alone.
    source scripts/print-server.sh
    start_print_server
    # The whole suite, then once more under the address and undefined-behaviour sanitizers.
    failed=0
    for preset in ci asan; do
        echo "Tests of the $preset build"
        (cd "build/$preset" && ctest --output-on-failure -j "$(nproc)") || failed=1
    done
    exit $failed
    ;;
*)
    usage
    ;;
esac
