#!/usr/bin/env bash
# Runs a command in a D-Bus session bus of its own that can start only the named services (from
# the machine's session services).
# Usage: private-session-bus.sh [SERVICE_NAME...] -- COMMAND...
set -euo pipefail
source "$(dirname "$0")/session_bus.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/services"
while [[ $1 != -- ]]; do
    ln -s "/usr/share/dbus-1/services/$1.service" "$folder/services/"
    shift
done
shift
session_bus_config "unix:tmpdir=$folder" "$folder/services" >"$folder/session.conf"
dbus-run-session --config-file="$folder/session.conf" -- "$@"
