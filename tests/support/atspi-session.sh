#!/usr/bin/env bash
# Runs a command as a screen reader's desktop session has it: in a D-Bus session of its own with
# the accessibility bus (at-spi2-core) started, so that Qt's AT-SPI bridge is on and a client can
# read and operate the program's windows, whatever window system they are on.
set -euo pipefail
if [[ -z ${ORVIN_ATSPI_SESSION:-} ]]; then
    # The accessibility bus puts its socket in the runtime folder: one of its own per run.
    runtime=$(mktemp -d)
    trap 'rm -rf "$runtime"' EXIT
    ORVIN_ATSPI_SESSION=1 XDG_RUNTIME_DIR=$runtime \
        "$(dirname "$0")/private-session-bus.sh" org.a11y.Bus -- "$0" "$@"
    exit
fi

# Qt turns its bridge on only when the accessibility bus is already there; clients need its
# registry, which is started on the first call.
a11y_bus=$(dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress |
    sed -n 's/^ *string "\(.*\)"$/\1/p')
dbus-send --bus="$a11y_bus" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/registry \
    org.freedesktop.DBus.Peer.Ping >/dev/null
exec "$@"
