# Sourced by the Wayland test scripts: a headless sway of the script's own, its socket in a private
# runtime folder, so it cannot meet another compositor's; with the back end "x11" it runs in a
# window on the X server DISPLAY instead and takes that server's keys and pointer as its seat.
# sway refuses to run as root: started by root it runs as the user "nobody", who owns the folder.
# Its windows of fixed size float at their own size, as the desktop's dialogs do.
# Usage: start_sway RUNTIME_FOLDER [BACKEND]; exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY and sets
# sway_pid, which the caller's EXIT trap ends.
source "$(dirname "${BASH_SOURCE[0]}")/await_events.sh"

start_sway() {
    export XDG_RUNTIME_DIR=$1
    local as_user=()
    if [[ $(id -u) -eq 0 ]]; then
        chown nobody:nogroup "$1"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    echo 'xwayland disable' >"$1/config"
    (cd "$1" && exec "${as_user[@]}" env HOME="$1" WLR_BACKENDS="${2:-headless}" WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 sway --config "$1/config" >"$1/sway.log" 2>&1) &
    sway_pid=$!
    if ! await_change 10 "$1" -- compgen -G "$1/wayland-[0-9]" >/dev/null; then
        cat "$1/sway.log" >&2
        echo "sway did not start" >&2
        return 1
    fi
    WAYLAND_DISPLAY=$(basename "$(compgen -G "$1/wayland-[0-9]")")
    export WAYLAND_DISPLAY
}
