# Sourced by the test scripts: waits for what a program does, never for a stretch of time.

# Reads FILE as it is written, from its start, until COUNT lines matched PATTERN; false when they
# did not come within SECONDS.
await_lines() { # SECONDS COUNT PATTERN FILE
    local log reader lines
    exec {log}< <(exec timeout "$1" tail -n +1 -F "$4" 2>/dev/null)
    reader=$!
    # Into a variable: with its output going to /dev/null, GNU grep waits on after the first line.
    lines=$(grep -m"$2" -e "$3" <&"$log")
    kill "$reader" 2>/dev/null # when the lines came first
    exec {log}<&-
    [[ $(grep -c -e "$3" <<<"$lines") -eq $2 ]]
}

# Checks CONDITION... now and again whenever a file in one of FOLDERS is made, written or moved in,
# until it holds; false when it did not within SECONDS.
await_change() { # SECONDS FOLDER... -- CONDITION...
    local seconds=$1 folders=() events watcher line="" status=0
    shift
    while [[ $1 != -- ]]; do
        folders+=("$1")
        shift
    done
    shift
    exec {events}< <(exec timeout "$seconds" inotifywait -m -e create,modify,close_write,moved_to \
        "${folders[@]}" 2>&1)
    watcher=$!
    # Checked only once the watches stand, so no change falls between the check and the watch.
    until [[ $line == "Watches established." ]]; do
        read -r -u "$events" line || break
    done
    until "$@"; do
        read -r -u "$events" line || { status=1; break; } # the deadline ended the watch
    done
    kill "$watcher" 2>/dev/null
    exec {events}<&-
    return "$status"
}
