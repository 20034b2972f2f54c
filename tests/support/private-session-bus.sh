#!/usr/bin/env bash
# Runs a command in a D-Bus session bus of its own that can start only the named services (from
# the machine's session services), so that what a test meets on the bus does not depend on the
# machine's packages: a desktop's settings portal, installed or not, is never started.
# Usage: private-session-bus.sh [SERVICE_NAME...] -- COMMAND...
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/services"
while [[ $1 != -- ]]; do
    ln -s "/usr/share/dbus-1/services/$1.service" "$folder/services/"
    shift
done
shift
cat >"$folder/session.conf" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$folder</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$folder/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
dbus-run-session --config-file="$folder/session.conf" -- "$@"
