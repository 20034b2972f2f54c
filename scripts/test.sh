#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: unit, widget and network tests
# (ctest), the formatting check, the end-to-end test against nginx, the Debian package's test,
# then the tests once more with the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIN_BUILD_DIR:-$root/build-test}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

"$root/scripts/check-format.sh"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --timeout 300
bash "$root/server/tests/e2e.sh" "$build"
bash "$root/scripts/package-test.sh"

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer: any report fails.
cd "$root"
cmake --preset asan -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j2 --timeout 600
