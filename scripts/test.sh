#!/usr/bin/env bash
# Installs what is missing, then runs every check, quickest first, and stops at the first that
# fails: the formatting check; the build with AddressSanitizer and UndefinedBehaviorSanitizer and
# the ctest suite on it (unit, widget, network and X tests); everything built again with g++,
# optimised and with warnings as errors, and the suite on that; the end-to-end test against nginx
# on the sanitized build; the Debian package's test (its own release build with Debian's flags);
# the fuzz targets, built with clang, replaying their corpora. The last line says what passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

passed=()
# Runs COMMAND... as the stage NAME and notes it, with its time, once it passed.
stage() { # NAME COMMAND...
    local name=$1 started=$SECONDS # a command may add to name
    shift
    echo "=== $name"
    "$@"
    passed+=("$name $((SECONDS - started)) s")
}
# ctest over a build folder; no test at all is a failure, not a pass. Per-test time limits come
# from the build (ORVIN_TEST_TIMEOUT). Adds the number of tests to the stage's name.
ctest_log=$(mktemp)
trap 'rm -f "$ctest_log"' EXIT
# One test more than there are cores: many tests spend part of their time waiting on a server, a
# timer or another process.
run_ctest() { # CTEST_ARGS...
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j"$((jobs + 1))" "$@" |
        tee "$ctest_log"
    name+=" ($(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$ctest_log") tests)"
}
sanitized_build_and_test() {
    cd "$root"
    cmake --preset asan -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build --preset asan -j"$jobs"
    run_ctest --preset asan
}
# The second compiler warns about other things, and optimised code shows other faults.
gcc_build_and_test() {
    cd "$root"
    cmake --preset gcc >/dev/null
    cmake --build --preset gcc -j"$jobs"
    run_ctest --preset gcc
}

"$root/scripts/install-deps.sh" test
stage format "$root/scripts/check-format.sh"
stage "sanitized build and ctest" sanitized_build_and_test
stage "g++ build and ctest" gcc_build_and_test
stage e2e bash "$root/server/tests/e2e.sh" "$root/build-asan"
stage package bash "$root/scripts/package-test.sh"
stage "fuzz replay" "$root/fuzz/run.sh" replay

summary=$(printf '%s, ' "${passed[@]}")
echo "All passed: ${summary%, } (total $SECONDS s)"
