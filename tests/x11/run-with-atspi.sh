#!/usr/bin/env bash
# Runs a program as a screen reader's desktop would have it: on a virtual X server of its own
# (Xvfb picks a free display number), in a D-Bus session of its own with the accessibility bus
# (at-spi2-core) started, so that Qt's AT-SPI bridge is on and a client can read the window.
set -euo pipefail
if [[ -z ${ORVIN_ATSPI_SESSION:-} ]]; then
    # The accessibility bus puts its socket in the runtime folder: one of its own per run.
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    ORVIN_ATSPI_SESSION=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$0" "$@"
    exit
fi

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

# Qt turns its bridge on only when the accessibility bus is already there; clients need its
# registry, which is started on the first call.
a11y_bus=$(dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress |
    sed -n 's/^ *string "\(.*\)"$/\1/p')
dbus-send --bus="$a11y_bus" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/registry \
    org.freedesktop.DBus.Peer.Ping >/dev/null
"$@"
