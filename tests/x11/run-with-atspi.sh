#!/usr/bin/env bash
# Runs a program as a screen reader's desktop would have it: on a virtual X server of its own
# (Xvfb picks a free display number), in an accessibility session of its own
# (tests/support/atspi-session.sh), so that Qt's AT-SPI bridge is on and a client can read the window.
set -euo pipefail
display_file=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do # Xvfb writes the number once it takes clients
    [[ $(wc -l <"$display_file") -ge 1 ]] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$display_file")"
[[ $DISPLAY != ":" ]] || { echo "Xvfb did not start" >&2; exit 1; }
"$(dirname "$0")/../support/atspi-session.sh" "$@"
