#!/usr/bin/env bash
# Builds with a sanitizer in build-<kind>/ and runs the tests under it.
#   scripts/sanitize.sh address   AddressSanitizer + UndefinedBehaviorSanitizer, every test
#   scripts/sanitize.sh thread    ThreadSanitizer, the tests that run threads (the
#                                 end-to-end tests and the service's unit tests)
# Further arguments go to ctest (for example -R Validation). The end-to-end
# tests bind port 1978; on a shared machine run this inside a private
# network namespace:  unshare -rn bash -c 'ip link set lo up; bash scripts/sanitize.sh address'
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-}"
shift || true
case "$kind" in
  address)
    option=OVANZA_SANITIZE_ADDRESS
    selection=()
    # Leaks are not checked: Qt, fontconfig and the X libraries keep
    # process-lifetime allocations that LeakSanitizer reports at exit.
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
  thread)
    option=OVANZA_SANITIZE_THREAD
    selection=(-L e2e)
    export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=0:exitcode=66:second_deadlock_stack=1:history_size=4"
    ;;
  *)
    echo "usage: $0 address|thread [ctest arguments]" >&2
    exit 2
    ;;
esac

build="build-$kind"
reports="$PWD/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:log_path=$reports/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:log_path=$reports/ubsan"
export TSAN_OPTIONS="${TSAN_OPTIONS:-}:log_path=$reports/tsan"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -D"$option"=ON -DOVANZA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${OVANZA_JOBS:-4}"
status=0
bash scripts/with-display.sh ctest --test-dir "$build" --output-on-failure -j"${OVANZA_JOBS:-4}" --timeout 900 \
  "${selection[@]}" "$@" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports:" >&2
  ls -1 "$reports" >&2
  status=1
fi
exit "$status"
