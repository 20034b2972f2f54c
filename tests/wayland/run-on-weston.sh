#!/usr/bin/env bash
# Runs a test program as a Wayland client of a headless weston.
set -euo pipefail
source "$(dirname "$0")/../support/weston.sh"
runtime=$(mktemp -d)
trap 'kill "${weston_pid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
start_weston "$runtime"
QT_QPA_PLATFORM=wayland "$@"
