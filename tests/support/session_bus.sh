# Sourced by the test scripts that start a program on a display: a D-Bus session bus of the
# script's own. Without it the program joins the bus of whatever session runs the tests or, where
# there is none, libdbus autolaunches one through dbus-x11's dbus-launch, which writes into the
# runtime and home folders and outlives the test. The bus listens on an abstract socket and gets
# no runtime folder, so it leaves no file.
# Usage: start_session_bus; exports DBUS_SESSION_BUS_ADDRESS and sets bus_pid, which the caller's
# EXIT trap ends.
start_session_bus() {
    local address addresses
    exec {addresses}< <(exec env -u XDG_RUNTIME_DIR dbus-daemon --session --nofork \
        --address="unix:abstract=$(mktemp -u -t orvin-session-bus.XXXXXXXXXX)" --print-address=3 \
        3>&1 >/dev/null 2>&1)
    bus_pid=$!
    read -r -t 10 -u "$addresses" address || {
        echo "dbus-daemon did not start" >&2
        return 1
    }
    exec {addresses}<&-
    export DBUS_SESSION_BUS_ADDRESS=$address
}
