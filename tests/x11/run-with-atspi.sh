#!/usr/bin/env bash
# Runs a program as a screen reader's desktop would have it: on a virtual X server of its own
# (Xvfb picks a free display number), in an accessibility session of its own
# (tests/support/atspi-session.sh), so that Qt's AT-SPI bridge is on and a client can read the window.
set -euo pipefail
# Xvfb writes its display number once it takes clients: read it from a pipe, as it comes.
exec {numbers}< <(exec Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>&1 >/dev/null 2>&1)
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
read -r -t 10 -u "$numbers" number || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
"$(dirname "$0")/../support/atspi-session.sh" "$@"
