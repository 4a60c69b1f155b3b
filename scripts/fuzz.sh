#!/usr/bin/env bash
# Runs the fuzz targets for a bounded time: scripts/fuzz.sh SECONDS [TARGET...]
# (numbertext, format, dates, fieldvalues; all by default), all at once, each from its seeds in
# fuzz/corpus/TARGET plus what earlier runs found in build/fuzz/corpus/TARGET. FUZZ_JOBS (1 by
# default) runs that many processes per target. Logs and any finding land in
# build/fuzz/runs/TARGET/; the status is non-zero when a target found something.
# Needs clang and libFuzzer (Debian: clang libclang-rt-14-dev).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

usage() {
    echo "usage: scripts/fuzz.sh SECONDS [numbertext|format|dates|fieldvalues ...]" >&2
    exit 2
}
seconds=${1:-}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(numbertext format dates fieldvalues)
for target in "${targets[@]}"; do
    [ -d "fuzz/corpus/$target" ] || usage
done
jobs=${FUZZ_JOBS:-1}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage
parallel=()
[ "$jobs" -eq 1 ] || parallel=(-jobs="$jobs" -workers="$jobs")

if ! command -v clang++ >/dev/null; then
    echo "The fuzz targets need clang and libFuzzer: apt-get install clang libclang-rt-14-dev" >&2
    exit 1
fi
[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}" >/dev/null

# The sanitizers' reports name our code by file and line.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

pids=()
for target in "${targets[@]}"; do
    run="build/fuzz/runs/$target"
    rm -rf "$run"
    mkdir -p "$run" "build/fuzz/corpus/$target"
    # Run from its own folder: libFuzzer writes its job logs and findings where it runs.
    (
        cd "$run"
        exec "$here/build/fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
            -max_len=2048 -print_final_stats=1 "${parallel[@]}" \
            "$here/build/fuzz/corpus/$target" "$here/fuzz/corpus/$target"
    ) >"$run/fuzz.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    run="build/fuzz/runs/$target"
    result=clean
    wait "${pids[$i]}" || result=FAILED
    # One process, or one log per job; each ends with the number of inputs it ran.
    logs=("$run"/fuzz-*.log)
    [ -e "${logs[0]}" ] || logs=("$run/fuzz.log")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "${logs[@]}" |
        awk '{ s += $1 } END { print s + 0 }')
    if ls "$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-* >/dev/null 2>&1; then
        result=FAILED
    fi
    printf '%-12s %s, %s executions in %s s\n' "$target" "$result" "$runs" "$seconds"
    if [ "$result" != clean ]; then
        status=1
        grep -h -A12 -E "property broken|ERROR: |runtime error" "${logs[@]}" | head -30 >&2 || true
        echo "  see $run/" >&2
    fi
done
exit $status
