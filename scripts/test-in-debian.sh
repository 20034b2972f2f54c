#!/usr/bin/env bash
# Tries the README's two commands as a new user of a fresh Debian release would: makes a minimal
# debootstrap root of SUITE, clones the committed HEAD of this checkout into it, runs
# scripts/run.sh until its window is up on the virtual X server and checks that it installed no
# test tool, then runs scripts/test.sh and prints its "All passed" line. Ends non-zero on any
# failure. The root, under ORVIN_ROOTS (default /var/tmp; a few GiB), is removed at the end, also
# after a failure or an interrupt: everything is mounted in a mount namespace of its own and
# unmounted before anything is removed. The root also has a network namespace of its own, with
# loopback only, so its X servers, buses and test servers never meet the machine's: X clients and
# D-Bus reach servers by abstract sockets, which belong to a network namespace, and a root that
# shared the machine's reached its X displays (xdotool typed into the wrong server). Its package
# downloads go through one port on its loopback, passed by socat through a socket file to the
# mirror outside. Needs root and scripts/install-deps.sh debian.
# Usage: test-in-debian.sh bookworm|trixie|sid
set -euo pipefail
mirror_host=deb.debian.org
mirror=http://$mirror_host/debian
mirror_port=3142 # on the root's loopback, below the ports the kernel hands out
title='Orvin Währungsrechner'

usage() {
    echo "usage: $0 bookworm|trixie|sid" >&2
    exit 2
}
fail() {
    echo "test-in-debian: $*" >&2
    exit 1
}

# The processes whose mount namespace is NAMESPACE (a /proc/PID/ns/mnt link), by id.
processes_in() { # NAMESPACE
    local entry
    for entry in /proc/[0-9]*; do
        [[ $(readlink "$entry/ns/mnt" 2>/dev/null) == "$1" ]] && echo "${entry#/proc/}"
    done
    return 0
}

# Runs COMMAND... in the root as root logs in there: its own environment, no input.
in_root() { # COMMAND...
    chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" </dev/null
}

# The root's network: loopback, and the mirror through a port on it (the outer script passes
# the socket file on). Before anything runs there, no abstract socket of the machine is seen.
bring_up_network() { # MIRROR_SOCKET
    ip link set lo up
    ! awk '$8 ~ /^@/ { found = 1 } END { exit !found }' /proc/net/unix ||
        fail "the root's network namespace sees the machine's abstract sockets"
    # Disowned: leave_root ends it with the rest of the namespace, and bash need not say so.
    socat TCP-LISTEN:"$mirror_port",bind=127.0.0.1,fork,reuseaddr UNIX-CONNECT:"$1" &
    disown
    local waited=0
    until [[ -n $(ss -Hltn "sport = :$mirror_port") ]]; do
        ((waited++ < 50)) || fail "socat did not listen on port $mirror_port"
        sleep 0.1
    done
}

# In the private mount and network namespaces: the root, its mounts, the two commands.
inside() { # SUITE ROOT COMMIT REPOSITORY MIRROR_SOCKET
    suite=$1 root=$2
    local commit=$3 repository=$4
    trap leave_root EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    bring_up_network "$5"
    local started=$SECONDS
    http_proxy=http://127.0.0.1:$mirror_port debootstrap --variant=minbase "$suite" "$root" "$mirror"
    local made=$((SECONDS - started))
    prepare_root
    git clone -q --no-checkout "$repository" "$root/root/orvin-calc"
    git -C "$root/root/orvin-calc" checkout -q --detach "$commit"

    started=$SECONDS
    run_command
    local ran=$((SECONDS - started))

    started=$SECONDS
    local log=$root/root/test.log status=0
    in_root bash -c 'cd /root/orvin-calc && scripts/test.sh' 2>&1 | tee "$log" || status=$?
    local passed
    passed=$(grep '^All passed' "$log" | tail -1 || true)
    [[ $status -eq 0 && -n "$passed" ]] || fail "$suite: scripts/test.sh failed (exit $status)"
    echo "test-in-debian $suite: $passed"
    echo "test-in-debian $suite: root made in $made s, scripts/run.sh $ran s," \
        "scripts/test.sh $((SECONDS - started)) s"
}

prepare_root() {
    # The package test lays an overlay over the root's "/", which must be a mount point for that.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
    local folder
    for folder in dev/shm run tmp; do
        mount -t tmpfs -o mode=1777 tmpfs "$root/$folder"
    done
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # No daemon starts when its package is installed: a packaged nginx would take port 80. The
    # tests start the servers they need themselves.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    {
        echo "Acquire::http::Proxy \"http://127.0.0.1:$mirror_port\";"
        echo 'Acquire::Retries "3";'
        echo 'Acquire::Languages "none";'
        echo 'Dpkg::Use-Pty "false";'
        # The mirror's Release file of unstable carries a Valid-Until that has passed (it is only
        # renewed as long as the archive is pushed to), so apt would refuse the lists as stale.
        [[ $suite != sid ]] || echo 'Acquire::Check-Valid-Until "false";'
    } >"$root/etc/apt/apt.conf.d/90test-in-debian"
}

# The packages installed in the root, sorted.
packages_in_root() {
    # shellcheck disable=SC2016 # a dpkg-query format, not the shell's
    in_root dpkg-query -W -f='${Package}\n' | sort
}

# scripts/run.sh, stopped once the window is up; what it installed must hold no test tool.
run_command() {
    local program=$root/root/orvin-calc/build/src/orvin-calc before
    before=$(packages_in_root)
    in_root bash -c 'cd /root/orvin-calc && scripts/run.sh' &
    local run=$! pid=
    while [[ -z $pid ]]; do
        kill -0 "$run" 2>/dev/null || fail "$suite: scripts/run.sh ended before the program started"
        sleep 2
        local entry
        for entry in /proc/[0-9]*; do
            [[ $(readlink "$entry/exe" 2>/dev/null) == "$program" ]] && pid=${entry#/proc/}
        done
    done

    local after installed tools
    after=$(packages_in_root)
    installed=$(comm -13 <(echo "$before") <(echo "$after"))
    # Named by the run's install, not brought in as a dependency of a run package (build-essential
    # brings dpkg-dev, xvfb x11-xkb-utils).
    tools=$(comm -12 <(echo "$installed") \
        <(in_root /root/orvin-calc/scripts/install-deps.sh --list test | sort) |
        comm -12 - <(in_root apt-mark showmanual | sort))
    [[ -z $tools ]] || fail "$suite: scripts/run.sh installed test tools: $(tr '\n' ' ' <<<"$tools")"

    # A window tool for this check only, removed again before the tests.
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        x11-utils >/dev/null
    local display
    mapfile -t display < <(tr '\0' '\n' <"/proc/$pid/environ" | grep -E '^(DISPLAY|XAUTHORITY)=')
    local waited=0 up=false window
    while ! $up && ((waited < 60)); do
        sleep 1
        waited=$((waited + 1))
        for window in $(in_root env "${display[@]}" LANG=C.UTF-8 xwininfo -root -tree 2>/dev/null |
            sed -n "s/^ *\(0x[0-9a-f]*\) \"$title\": (\".*/\1/p"); do
            in_root env "${display[@]}" xwininfo -id "$window" | grep -q 'Map State: IsViewable' && up=true
        done
    done
    kill "$pid"
    wait "$run" || true
    $up || fail "$suite: the window did not come up"
    echo "test-in-debian $suite: scripts/run.sh showed the window and installed no test tool"
    in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq --autoremove x11-utils >/dev/null
}

# Ends what still runs in the root and unmounts it; the folder itself is removed outside.
leave_root() {
    local status=$? pid
    for pid in $(processes_in "$(readlink /proc/self/ns/mnt)"); do
        [[ $pid == "$$" || $pid == "$BASHPID" ]] || kill -KILL "$pid" 2>/dev/null || true
    done
    if mountpoint -q "$root" || grep -q " $root/" /proc/self/mountinfo; then
        umount -R "$root" 2>/dev/null || umount -R -l "$root"
    fi
    exit "$status"
}

if [[ "${1:-}" == --inside ]]; then
    shift
    # First of all, the namespace is named to the outer script (a FIFO beside the root).
    readlink /proc/self/ns/mnt >"$(dirname "$2")/namespace"
    inside "$@"
    exit
fi

[[ $# -eq 1 ]] || usage
case $1 in bookworm | trixie | sid) ;; *) usage ;; esac
[[ $(id -u) -eq 0 ]] || fail "needs root (debootstrap, mount namespaces)"
here=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "$here" rev-parse --show-toplevel)
commit=$(git -C "$repository" rev-parse HEAD)
[[ -z $(git -C "$repository" status --porcelain --untracked-files=no) ]] ||
    echo "test-in-debian: uncommitted changes are not tried, only commit ${commit:0:12}" >&2
# shellcheck source=../tests/support/work_folder.sh
source "$repository/tests/support/work_folder.sh"
"$here/install-deps.sh" debian

work=$(mktemp -d "${ORVIN_ROOTS:-/var/tmp}/orvin-$1.XXXXXX")
namespace=
bridge=
cleanup() {
    local status=$? pid
    [[ -z $bridge ]] || kill "$bridge" 2>/dev/null || true
    # An interrupt: the inner script is told to stop, and once what runs below it is ended, it
    # unmounts the root. What still runs in the namespace after that is ended too, so that no
    # mount of it outlives this script.
    if [[ -n $namespace ]] && kill -0 "$inner" 2>/dev/null; then
        kill -TERM "$inner" 2>/dev/null || true
        for pid in $(processes_in "$namespace"); do
            [[ $pid == "$inner" ]] || kill -KILL "$pid" 2>/dev/null || true
        done
        wait "$inner" 2>/dev/null || true
    fi
    if [[ -n $namespace ]]; then
        for pid in $(processes_in "$namespace"); do
            kill -KILL "$pid" 2>/dev/null || true
        done
    fi
    wait 2>/dev/null || true
    # Nothing is mounted here outside the namespace; never remove across a mount all the same.
    remove_work_folder test-in-debian "$work" || true
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

started=$SECONDS
# The root's way to the mirror: each connection to the socket file, one to the mirror.
socat UNIX-LISTEN:"$work/mirror.socket",fork,mode=600 TCP:"$mirror_host":80 &
bridge=$!
waited=0
until [[ -S $work/mirror.socket ]]; do
    ((waited++ < 50)) || fail "socat did not listen on $work/mirror.socket"
    sleep 0.1
done
mkfifo "$work/namespace"
exec {named}<>"$work/namespace" # read and write: opening it does not wait for the inner script
unshare -m -n --propagation private "$0" --inside "$1" "$work/root" "$commit" "$repository" \
    "$work/mirror.socket" &
inner=$!
read -r -t 30 -u "$named" namespace || fail "the inner script did not start"
wait "$inner"
echo "test-in-debian $1: $((SECONDS - started)) s in all (commit ${commit:0:12})"
