#!/usr/bin/env bash
# Runs a test program as a Wayland client of a headless weston.
set -euo pipefail
source "$(dirname "$0")/../support/weston.sh"
source "$(dirname "$0")/../support/session_bus.sh"
runtime=$(mktemp -d)
trap 'kill ${bus_pid:-} "${weston_pid:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
start_weston "$runtime"
start_session_bus
QT_QPA_PLATFORM=wayland "$@"
