#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it. The build puts a starter rates.dat
# (ECB reference rates of 2026-05-28) beside the program when none is there. Without a display the
# window opens on a virtual X server (Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIN_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVIN_BUILD_TESTS=OFF -DORVIN_BUILD_BENCH=OFF \
    -DORVIN_BUILD_SERVER=OFF -DORVIN_STARTER_RATES_BESIDE_PROGRAM=ON >/dev/null
cmake --build "$build" -j"$(nproc)" # the program and, when none are there, its starter rates
program="$build/src/orvin-calc"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display found: the calculator runs on a virtual X server (xvfb-run), where nobody can see it."
    echo "Stop it with Ctrl+C. To see the window, run scripts/run.sh in a desktop session (or over"
    echo "ssh -X), or take a picture of it: scripts/screenshot.sh $(dirname "$program") window.png"
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$@"
fi
exec "$program" "$@"
