# Sourced by the test scripts that start a program on a display: a D-Bus session bus of the
# script's own. Without it the program joins the bus of whatever session runs the tests or, where
# there is none, libdbus autolaunches one through dbus-x11's dbus-launch, which writes into the
# runtime and home folders and outlives the test.

# The configuration of a session bus at the D-Bus address LISTEN that can start only the services
# in SERVICE_FOLDER (none without one), so that what a test meets on the bus does not depend on
# the machine's packages: a desktop's settings portal, installed or not, is never started.
# Usage: session_bus_config LISTEN [SERVICE_FOLDER]
session_bus_config() {
    cat <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$1</listen>
  <auth>EXTERNAL</auth>
  ${2:+<servicedir>$2</servicedir>}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
}

# A bus that starts no service, on an abstract socket and without a runtime folder; its
# configuration is removed once it has been read, so the bus leaves no file.
# Usage: start_session_bus; exports DBUS_SESSION_BUS_ADDRESS and sets bus_pid, which the caller's
# EXIT trap ends.
start_session_bus() {
    local address addresses config
    config=$(mktemp -t orvin-session-bus.XXXXXXXXXX)
    session_bus_config "unix:abstract=$config" >"$config"
    exec {addresses}< <(exec env -u XDG_RUNTIME_DIR dbus-daemon --nofork --config-file="$config" \
        --print-address=3 3>&1 >/dev/null 2>&1)
    bus_pid=$!
    read -r -t 10 -u "$addresses" address || address=
    rm -f "$config"
    exec {addresses}<&-
    [[ -n $address ]] || {
        echo "dbus-daemon did not start" >&2
        return 1
    }
    export DBUS_SESSION_BUS_ADDRESS=$address
}
