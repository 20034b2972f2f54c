#!/usr/bin/env bash
# Runs a program as a screen reader's desktop would have it: on a virtual X server of its own, in an
# accessibility session of its own (tests/support/atspi-session.sh), so that Qt's AT-SPI bridge is
# on and a client can read the window.
set -euo pipefail
support=$(cd "$(dirname "$0")/../support" && pwd)
source "$support/xvfb.sh"
trap 'kill "${xvfb_pid:-}" 2>/dev/null' EXIT
start_xvfb
"$support/atspi-session.sh" "$@"
