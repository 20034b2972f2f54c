#!/usr/bin/env bash
# Runs a test program on a virtual X server (Xvfb) whose keyboard is German. Xvfb ignores a
# layout set later (setxkbmap), and its XTEST device, which xdotool types through, keeps the
# layout the server started with; so the server starts from a keyboard folder in which the
# default layout "us" is the German one.
set -euo pipefail
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/session_bus.sh"
xkb=$(mktemp -d)
trap 'kill ${bus_pid:-} "${xvfb_pid:-}" 2>/dev/null; rm -rf "$xkb"' EXIT
cp -rs /usr/share/X11/xkb/. "$xkb"
rm "$xkb/symbols/us"
printf 'default xkb_symbols "basic" {\n    include "de(basic)"\n};\n' >"$xkb/symbols/us"
start_xvfb -xkbdir "$xkb"
start_session_bus
"$@"
