# Sourced by the Wayland test scripts: a weston of the script's own, headless unless other back-end
# options are given, its socket in a private runtime folder, so it cannot meet another compositor's.
# Usage: start_weston RUNTIME_FOLDER [WESTON_OPTIONS...]; exports XDG_RUNTIME_DIR and
# WAYLAND_DISPLAY and sets weston_pid, which the caller's EXIT trap ends.
source "$(dirname "${BASH_SOURCE[0]}")/await_events.sh"

start_weston() {
    export XDG_RUNTIME_DIR=$1
    local socket=orvin-test-$$ backend=(--backend=headless-backend.so)
    [[ $# -gt 1 ]] && backend=("${@:2}")
    weston "${backend[@]}" --socket="$socket" --idle-time=0 >"$1/weston.log" 2>&1 &
    weston_pid=$!
    if ! await_change 10 "$1" -- test -S "$1/$socket"; then
        cat "$1/weston.log" >&2
        echo "weston did not start" >&2
        return 1
    fi
    export WAYLAND_DISPLAY=$socket
}
