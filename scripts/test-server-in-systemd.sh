#!/usr/bin/env bash
# Follows server/README.md's operator path in a fresh Debian root booted under systemd, and checks
# there what only a real systemd shows: the alert names orvin-feed.service, in the journal and to
# the hook; late-ECB retries log no error; the evening's last run alerts once, a daemon-reload
# midway notwithstanding; after the alert the next timer run and a manual start work; a document
# dated ahead is refused and the file kept; a same-day correction moves Last-Modified and the ETag;
# the service can write its output folder and nothing else (/dev/shm, /tmp, ...); nginx answers
# any host name without its version.
#
# The root is made by debootstrap; this checkout's committed HEAD (or COMMIT) is cloned into it as
# README's /usr/local/src/orvin-calc. Packages are installed in it with the host's network (a
# plain systemd-nspawn), then it boots (systemd-nspawn --boot --private-network: loopback only;
# --register=no --keep-unit, as the host's PID 1 need not be systemd) and README's commands run in
# it through nsenter, with the ECB's address replaced by a stand-in on the container's loopback
# (serve.sh, serving the ECB file of the fixtures re-dated). Timings are scaled by drop-ins: the
# evening is one minute, a run every 15 s, --retry-until at its end. Everything started is ended
# and the root removed at the end, also after a failure or an interrupt; nspawn's mounts live in
# its own mount namespace, debootstrap's in one of its own.
# Needs root and scripts/install-deps.sh server-systemd; a few minutes and about 1 GiB in
# ORVIN_ROOTS (default /var/tmp).
# Usage: test-server-in-systemd.sh [bookworm|trixie] [COMMIT]
set -euo pipefail
suite=${1:-bookworm}
mirror=http://deb.debian.org/debian
ecb=https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml
stand_in=http://127.0.0.1:8081/eurofxref-daily.xml
source_dir=/usr/local/src/orvin-calc
output=/srv/orvin/htdocs/ezb/c_rates.php
alert_line='orvin-feed.service failed: the served rates are not those of today; journalctl -u orvin-feed.service tells why'

case $suite in bookworm | trixie) ;; *)
    echo "usage: $0 [bookworm|trixie] [COMMIT]" >&2
    exit 2
    ;;
esac
die() {
    echo "test-server-in-systemd: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || die "needs root (debootstrap, systemd-nspawn)"
here=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "$here" rev-parse --show-toplevel)
commit=$(git -C "$repository" rev-parse "${2:-HEAD}")
[[ -n ${2:-} || -z $(git -C "$repository" status --porcelain --untracked-files=no) ]] ||
    echo "test-server-in-systemd: uncommitted changes are not tried, only ${commit:0:12}" >&2
# shellcheck source=../tests/support/failures.sh
source "$repository/tests/support/failures.sh"
# shellcheck source=../tests/support/work_folder.sh
source "$repository/tests/support/work_folder.sh"
"$here/install-deps.sh" server-systemd

work=$(mktemp -d "${ORVIN_ROOTS:-/var/tmp}/orvin-server.XXXXXX")
root=$work/root
machine=orvin-server-$$
nspawn_pid=
leader=
pid_namespace=
helper=
helper_signal=

# Runs COMMAND... in the background and waits for it, so that an interrupt reaches the cleanup at
# once, which ends it with SIGNAL before anything is removed.
run_helper() { # SIGNAL COMMAND...
    local status=0
    helper_signal=$1
    shift
    "$@" &
    helper=$!
    wait "$helper" || status=$?
    helper=
    return "$status"
}

# The processes of the container's PID namespace, by id.
container_processes() {
    local entry
    [[ -n $pid_namespace ]] || return 0
    for entry in /proc/[0-9]*; do
        [[ $(readlink "$entry/ns/pid" 2>/dev/null) == "$pid_namespace" ]] && echo "${entry#/proc/}"
    done
    return 0
}

cleanup() {
    local status=$? waited pid
    trap - EXIT INT TERM
    if [[ -n $helper ]]; then
        local children
        children=$(cat "/proc/$helper/task/"*/children 2>/dev/null || true)
        kill "-$helper_signal" "$helper" 2>/dev/null || true
        wait "$helper" 2>/dev/null || true
        for pid in $children; do # killed along with it, and gone a moment later
            waited=0
            while [[ -e /proc/$pid ]] && ((waited++ < 50)); do sleep 0.1; done
            [[ ! -e /proc/$pid ]] || echo "test-server-in-systemd: process $pid outlived its kill" >&2
        done
    fi
    if [[ -n $nspawn_pid ]] && kill -0 "$nspawn_pid" 2>/dev/null; then
        kill -TERM "$nspawn_pid" 2>/dev/null || true # the container powers off
        for ((waited = 0; waited < 30; waited++)); do
            kill -0 "$nspawn_pid" 2>/dev/null || break
            sleep 1
        done
    fi
    # Whatever still runs: its PID namespace ends with its first process.
    [[ -z $leader ]] || kill -KILL "$leader" 2>/dev/null || true
    [[ -z $nspawn_pid ]] || kill -KILL "$nspawn_pid" 2>/dev/null || true
    for pid in $(container_processes); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [[ -n $(container_processes) ]]; then
        echo "test-server-in-systemd: processes of the container outlived it" >&2
        status=1
    fi
    rmdir "/run/systemd/nspawn/propagate/$machine" 2>/dev/null || true
    remove_work_folder test-server-in-systemd "$work" || status=1
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Says what a stretch of checks showed, when none of them failed.
checked_failures=0
passed() { # TEXT
    ((failures > checked_failures)) || echo "test-server-in-systemd: $*"
    checked_failures=$failures
}

# A command in the booted container, as root logs in there, without input.
inside() { # COMMAND...
    nsenter -t "$leader" -m -u -i -n -p -C -r -w -- /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" </dev/null
}

# Waits up to SECONDS for COMMAND... to succeed.
await() { # SECONDS COMMAND...
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < until)) || return 1
        sleep 0.5
    done
}

# The stand-in's document: the ECB file of 28 May 2026 dated DAY, USD's rate replaced if given.
serve_document() { # DAY [USD]
    local folder=$root/srv/ecb-stand-in
    sed -e "s/time='2026-05-28'/time='$1'/" -e "s/currency='USD' rate='1.1617'/currency='USD' rate='${2:-1.1617}'/" \
        "$root$source_dir/tests/fixtures/ecb/2026-05-28-eurofxref-daily.xml" >"$folder/.next.xml"
    mv "$folder/.next.xml" "$folder/eurofxref-daily.xml"
}

# A block of README's commands, after the line <!-- operator: NAME -->.
readme_block() { # NAME
    awk -v mark="<!-- operator: $1 -->" '
        $0 == mark { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$root$source_dir/server/README.md"
}

# The journal of the service's last run, once it holds TEXT (journald relays output a little
# later than the unit ends).
run_said() { # INVOCATION TEXT
    inside journalctl -q -o cat "_SYSTEMD_INVOCATION_ID=$1" | grep -qF -- "$2"
}
last_run_says() { # TEXT
    await 5 run_said "$(inside systemctl show -p InvocationID --value orvin-feed.service)" "$1"
}

dated() { # FILE EPOCH
    [[ $(stat -c %Y "$1" 2>/dev/null) == "$2" ]]
}

frankfurt_time() { # EPOCH [FORMAT]
    inside env TZ=Europe/Berlin date -d "@$1" "+${2:-%H:%M}"
}

validators() {
    inside curl -sS -o /dev/null -D - http://127.0.0.1/ezb/c_rates.php |
        tr -d '\r' | grep -E '^(Last-Modified|ETag):' | tr '\n' ' '
}

# --- The root, its packages, the checkout --------------------------------------------------------
started=$SECONDS
# In namespaces of its own: its mounts and processes end with it (unshare ignores SIGTERM while its
# child runs; killed, it takes the child along).
run_helper KILL unshare --mount --propagation private --pid --fork --kill-child --mount-proc \
    debootstrap --variant=minbase --include=systemd,systemd-sysv,dbus "$suite" "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; die "debootstrap $suite failed"; }
echo "test-server-in-systemd: $suite root made in $((SECONDS - started)) s"
git clone -q --no-checkout "$repository" "$root$source_dir"
git -C "$root$source_dir" checkout -q --detach "$commit"

# README's prerequisites and its package command need the network: a plain nspawn with the host's.
# No daemon starts as its package is installed (nginx would take the host's port 80); curl is this
# test's own tool.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
started=$SECONDS
run_helper TERM systemd-nspawn -q --register=no --keep-unit -D "$root" \
    --setenv=DEBIAN_FRONTEND=noninteractive /bin/bash -c "apt-get update -qq &&
        apt-get install -y -qq git ca-certificates curl >/dev/null &&
        cd $source_dir && scripts/install-deps.sh server" </dev/null >"$work/packages.log" 2>&1 ||
    { tail -20 "$work/packages.log" >&2; die "installing the packages failed"; }
rm "$root/usr/sbin/policy-rc.d"
echo "test-server-in-systemd: packages installed in $((SECONDS - started)) s"

# --- Booted -------------------------------------------------------------------------------------
setsid systemd-nspawn -q --boot --register=no --keep-unit --private-network --machine="$machine" \
    -D "$root" --console=pipe </dev/null >"$work/boot.log" 2>&1 &
nspawn_pid=$!
find_leader() {
    local child
    # shellcheck disable=SC2013 # the file is one line of ids
    for child in $(cat "/proc/$nspawn_pid/task/"*/children 2>/dev/null); do
        grep -Eq '^NSpid:.*[[:space:]]1$' "/proc/$child/status" 2>/dev/null && leader=$child
    done
    [[ -n $leader ]]
}
await 30 find_leader || { cat "$work/boot.log" >&2; die "the container did not start"; }
pid_namespace=$(readlink "/proc/$leader/ns/pid")
state=$(timeout 120 nsenter -t "$leader" -m -p -r -w -- systemctl is-system-running --wait || true)
[[ $state == running || $state == degraded ]] || die "the container's systemd is $state"
[[ $state == running ]] || inside systemctl --failed --no-legend >&2
echo "test-server-in-systemd: booted ($state)"

mkdir -p "$root/srv/ecb-stand-in"
echo 'ECB stand-in' >"$root/srv/ecb-stand-in/index.html"
serve_document 2026-05-28
inside systemd-run -q --unit=ecb-stand-in "$source_dir/server/serve.sh" /srv/ecb-stand-in 8081 \
    /run/ecb-stand-in
await 30 inside curl -fs -o /dev/null "$stand_in" || die "the ECB stand-in does not answer"

# README's commands, the ECB's address replaced by the stand-in's.
started=$SECONDS
commands=$(readme_block install)
[[ -n $commands ]] || die "README has no operator commands"
inside bash -euo pipefail -c "${commands//"$ecb"/"$stand_in"}" >"$work/install.log" 2>&1 ||
    { tail -30 "$work/install.log" >&2; die "README's operator commands failed"; }
echo "test-server-in-systemd: README's operator commands ran in $((SECONDS - started)) s"
inside systemctl is-active -q orvin-feed.timer || fail "orvin-feed.timer is not active"

# A reload returns before the old workers, which may still answer, are gone.
rates_headers() {
    headers=$(inside curl -sS -o /dev/null -D - -H 'Host: another.example' \
        http://127.0.0.1/ezb/c_rates.php | tr -d '\r')
    grep -qx 'HTTP/1.1 200 OK' <<<"$headers"
}
await 10 rates_headers || fail "nginx did not serve another host name: $headers"
grep -qx 'Content-Type: text/plain; charset=windows-1252' <<<"$headers" || fail "the rates' type: $headers"
grep -qx 'Server: nginx' <<<"$headers" || fail "nginx tells its version: $headers"
inside nginx -T 2>/dev/null | grep -q 'worker_connections 4096;' || fail "nginx lacks the crowd settings"
passed "orvin-feed.timer active; nginx answers another host name, no version, the crowd settings"

# The day whose rates are due now, as the feed's calendar has it.
late=$(inside /usr/local/bin/orvin-feed --in "$source_dir/tests/fixtures/ecb/2026-05-28-eurofxref-daily.xml" \
    --out /run/due.php 2>&1 || true)
due=$(sed -n 's/.*the rates of \([0-9-]*\) were due.*/\1/p' <<<"$late")
[[ -n $due ]] || die "no day due from the feed: $late"
inside rm -f /run/due.php
ahead=$(date -u -d "$due + 200 days" +%F)

# --- Scaled timings: the evening is one minute from M, a run every 15 s -------------------------
now=$(date +%s)
M=$(((now + 90 + 59) / 60 * 60))
while [[ $(frankfurt_time "$M") > $(frankfurt_time $((M + 80))) ]]; do M=$((M + 60)); done
give_up=$(frankfurt_time $((M + 60)))
minute=$(date -u -d "@$M" +%H:%M)
mkdir -p "$root/etc/systemd/system/orvin-feed.service.d" "$root/etc/systemd/system/orvin-feed.timer.d"
cat >"$root/etc/systemd/system/orvin-feed.service.d/stand-in.conf" <<END
[Service]
ExecStart=
ExecStart=/usr/local/bin/orvin-feed --retry-until $give_up --in $stand_in --out $output
END
cat >"$root/etc/systemd/system/orvin-feed.timer.d/scaled.conf" <<END
[Timer]
OnCalendar=
OnCalendar=*-*-* $minute:00/15 UTC
OnCalendar=*-*-* $(date -u -d "@$((M + 60))" +%H:%M):00 UTC
OnCalendar=*-*-* $(date -u -d "@$((M + 60))" +%H:%M):20 UTC
END
cat >"$root/etc/orvin-feed/on-failure" <<'END'
#!/bin/sh
echo "$1" >>/run/orvin-feed-alerts
END
chmod 755 "$root/etc/orvin-feed/on-failure"
inside systemctl daemon-reload
inside systemctl restart orvin-feed.timer
checks_from=$(date +%s)
echo "test-server-in-systemd: the evening from $(frankfurt_time "$M" %H:%M:%S) Frankfurt time, giving up at $give_up; due: $due"

# --- A document dated ahead, a same-day correction, by manual starts --------------------------
file=$root$output
serve_document "$due"
inside systemctl start orvin-feed.service || fail "a manual start with the rates due failed"
published=$(inside env TZ=Europe/Berlin date -d "$due 16:00" +%s)
dated "$file" "$published" || fail "the rates of $due are not dated to their publication"

cp -p "$file" "$work/kept"
serve_document "$ahead" 1.2000
inside systemctl start orvin-feed.service || true
last_run_says "dated ahead: the document is of $ahead" || fail "no refusal of a document dated $ahead"
if ! cmp -s "$file" "$work/kept" || ! dated "$file" "$(stat -c %Y "$work/kept")"; then
    fail "a document dated ahead changed the output"
fi
passed "a document dated $ahead refused, the output kept"

before=$(validators)
serve_document "$due" 1.1620
run_at=$(date +%s)
inside systemctl start orvin-feed.service || fail "the correction's run failed"
after=$(validators)
written=$(stat -c %Y "$file")
grep -q 'USD=1.1620' "$file" || fail "the same-day correction was not taken"
# Dated at the run, or at the last second of its day when the run comes later (the day due may be
# a day or two before today).
last_second=$(inside env TZ=Europe/Berlin date -d "$due 23:59:59" +%s)
if ((run_at > last_second)); then
    [[ $written == "$last_second" ]] || fail "the correction is dated $written, not at its day's end"
else
    ((written >= run_at && written <= $(date +%s))) || fail "the correction is dated $written, not at its run"
fi
[[ $before != "$after" ]] || fail "the correction left the validators: $after"
passed "the correction moved the validators: $before-> $after"

# --- The sandbox: a probe as the service's first command, with its user and sandbox ---------------
cat >"$root/usr/local/sbin/orvin-sandbox-probe" <<'END'
#!/bin/sh
# Names each folder it could create a file in, into the output folder.
for folder in /dev/shm /dev/mqueue /tmp /var/tmp /run /run/lock /var/lib /srv/orvin/htdocs \
    /srv/orvin/htdocs/ezb; do
    touch "$folder/orvin-probe" 2>/dev/null && echo "$folder"
done >/srv/orvin/htdocs/ezb/probe.txt
exit 0
END
chmod 755 "$root/usr/local/sbin/orvin-sandbox-probe"
printf '[Service]\nExecStartPre=/usr/local/sbin/orvin-sandbox-probe\n' \
    >"$root/etc/systemd/system/orvin-feed.service.d/probe.conf"
inside systemctl daemon-reload
inside systemctl start orvin-feed.service || fail "the probe's run failed"
written=$(tr '\n' ' ' <"$root/srv/orvin/htdocs/ezb/probe.txt" 2>/dev/null || echo "(no probe.txt)")
[[ $written == "/srv/orvin/htdocs/ezb " ]] || fail "the service could write: $written"
! inside test -e /dev/shm/orvin-probe || fail "the service's file is in the machine's /dev/shm"
rm -f "$root/etc/systemd/system/orvin-feed.service.d/probe.conf" "$root/srv/orvin/htdocs/ezb/probe.txt" \
    "$root/srv/orvin/htdocs/ezb/orvin-probe"
inside systemctl daemon-reload
passed "the service wrote only to: $written"

errors=$(inside journalctl -q -p err --since "@$checks_from" -o cat)
[[ -z $errors ]] || fail "errors logged by the manual runs: $errors"

# --- The evening: late rates, retried, one alert --------------------------------------------------
inside rm -f "$output"
serve_document 2026-05-28
(($(date +%s) < M - 2)) || die "the checks ran into the evening's first run"
sleep $((M + 20 - $(date +%s)))
inside systemctl daemon-reload # does not restart the evening's count: there is none to restart
await 70 inside test -s /run/orvin-feed-alerts || fail "no alert by $(frankfurt_time $((M + 70)) %H:%M:%S)"
serve_document "$due"
await 40 dated "$file" "$published" ||
    fail "the timer's run after the alert did not take the rates of $due"
inside systemctl start orvin-feed.service || fail "a manual start after the alert failed"
! inside systemctl is-failed -q orvin-feed.service || fail "orvin-feed.service is failed after good runs"
passed "after the alert the timer's run and a manual start took the rates of $due"

runs=$(inside journalctl -q -u orvin-feed.service --since "@$M" -o cat)
retried=$(grep -c 'not yet published' <<<"$runs" || true)
spent=$(grep -c "the retries until $give_up Frankfurt time are spent without the rates of $due" <<<"$runs" || true)
[[ $retried == 5 && $spent == 1 ]] ||
    fail "expected 4 late runs and a fifth that gives up; 'not yet published' $retried times, giving up $spent"
early=$(inside journalctl -q -p err --since "@$((M - 5))" --until "@$((M + 59))" -o cat)
[[ -z $early ]] || fail "the late runs logged errors: $early"
errors=$(inside journalctl -q -p err --since "@$M" -o cat)
alerts=$(grep -cxF "$alert_line" <<<"$errors" || true)
[[ $alerts == 1 ]] || fail "expected one alert in the journal, found $alerts: $errors"
hook=$(inside cat /run/orvin-feed-alerts 2>/dev/null || true)
[[ $hook == orvin-feed.service ]] || fail "the hook was called with: $hook"
passed "4 late runs without an error, the fifth alerted once; the hook got: $hook"
echo "test-server-in-systemd: error lines of the evening:"
sed 's/^/    /' <<<"$errors"

finish "test-server-in-systemd $suite"
