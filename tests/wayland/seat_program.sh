# Sourced by the Wayland tests that type on a compositor with a seat (weston or sway on Xvfb,
# xdotool), after failures.sh and a compositor script.

# Starts PROGRAM with its protocol log at LOG and waits until it has the keyboard and takes its
# window for active: Qt does so at the configure that says so, which may come after the keyboard,
# and the acknowledgement of that second configure ends the wait. Sets pid; the program runs at
# most a minute, so waiting for its end is bounded.
start_seat_program() { # PROGRAM LOG
    QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client timeout 60 "$1" 2>"$2" >/dev/null &
    pid=$!
    await_lines 30 1 'wl_keyboard[@#][0-9]*\.enter' "$2" && await_lines 10 2 'ack_configure' "$2"
}

# Types Alt+F4 and fails, naming CASE when given, unless that ended the program.
expect_alt_f4_ends() { # [CASE]
    local status
    xdotool key alt+F4
    wait "$pid"
    status=$?
    if [[ $status -eq 124 ]]; then
        fail "${1:+$1: }Alt+F4 did not end the program (stopped after a minute)"
    elif [[ $status -ne 0 ]]; then
        fail "${1:+$1: }the program ended with status $status after Alt+F4"
    fi
}
