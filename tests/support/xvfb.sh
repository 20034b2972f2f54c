# Sourced by the X11 test scripts: a virtual X server of the script's own. Xvfb picks a free display
# number itself and writes it once it takes clients, so tests running side by side never reach for
# the same number, and nothing waits longer than the server takes to start.
# -noreset: by default the server resets when its last client leaves, and a client connecting in
# that moment is refused. The AT-SPI bus launcher is such a last client (it writes the bus address
# on the root window and leaves), and the AT-SPI registry, connecting right after it, was refused
# ("AT-SPI: Cannot open default display").
# Usage: start_xvfb [XVFB_OPTIONS...]; exports DISPLAY and sets xvfb_pid, which the caller's EXIT
# trap ends.
start_xvfb() {
    local numbers number
    exec {numbers}< <(exec Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 "$@" 3>&1 >/dev/null 2>&1)
    xvfb_pid=$!
    read -r -t 10 -u "$numbers" number || {
        echo "Xvfb did not start" >&2
        return 1
    }
    exec {numbers}<&-
    export DISPLAY=":$number"
}
