#!/usr/bin/env bash
# The feed's systemd units: systemd reads them without a complaint; the service's OnFailure= names
# a unit that exists and verifies; its start timeout is finite and outlasts the feed's own
# deadline; the timer's last run of each weekday, and only that one, comes at or after the
# feed's --retry-until hour, so the alert fires once an evening; and the service's sandbox rates
# an exposure of 2.0 or lower in systemd's own offline security analysis.
# Usage: systemd-units.sh FEED_PROGRAM. Exits 77 (skipped) without systemd-analyze.
set -euo pipefail
feed=$1
units=$(cd "$(dirname "$0")/../systemd" && pwd)
limit=2.0

if ! command -v systemd-analyze >/dev/null; then
    echo "SKIPPED: systemd-analyze is not installed (Debian package systemd)"
    exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../../tests/support/failures.sh"
service=$units/orvin-feed.service
timer=$units/orvin-feed.timer

# The last value a unit file gives KEY (later assignments override earlier ones).
setting() { # FILE KEY
    sed -n "s/^$2=//p" "$1" | tail -1
}

# verify wants the programs the units start to exist: the built feed stands in for the installed.
for unit in "$units"/*.service "$units"/*.timer; do
    sed "s|/usr/local/bin/orvin-feed|$feed|" "$unit" >"$scratch/$(basename "$unit")"
done

# The alert: what OnFailure= names once systemd fills in %n, from a template beside the service.
to_verify=(orvin-feed.service orvin-feed.timer)
on_failure=$(setting "$service" OnFailure)
[[ -n $on_failure ]] || fail "orvin-feed.service has no OnFailure=: nobody hears of a failed day"
for alert in ${on_failure//%n/orvin-feed.service}; do
    template=$(sed 's/@.*\./@./' <<<"$alert")
    if [[ ! -f $units/$template ]]; then
        fail "OnFailure= names $alert, but there is no $template beside the service"
        continue
    fi
    cp "$scratch/$template" "$scratch/$alert"
    to_verify+=("$alert")
done

for unit in "${to_verify[@]}"; do
    complaints=$(cd "$scratch" && systemd-analyze verify "./$unit" 2>&1) || true
    if [[ -n "$complaints" ]]; then
        fail "systemd-analyze verify $unit:"
        echo "$complaints" >&2
    fi
done

# For Type=oneshot no TimeoutStartSec= means no limit at all.
deadline=$("$feed" 2>&1 | tr '\n' ' ' | sed -n 's/.*time *limit (\([0-9]*\)).*/\1/p' || true)
[[ -n $deadline ]] || fail "the feed's usage names no deadline"
timeout=$(sed -n 's/^Timeout\(Start\)\?Sec=//p' "$service" | tail -1)
if [[ -z $timeout ]]; then
    fail "orvin-feed.service has no TimeoutStartSec=: a hung run is never ended"
else
    microseconds=$(systemd-analyze timespan "$timeout" | sed -n 's/^ *μs: //p')
    if [[ $microseconds == 18446744073709551615 ]] || ((microseconds <= ${deadline:-0} * 1000000)); then
        fail "TimeoutStartSec=$timeout is not a finite time longer than the feed's ${deadline:-?} s"
    fi
fi

# Each weekday's runs in Frankfurt time over the next week: exactly one at or after the hour the
# feed gives up (its --retry-until), and that one last.
retry_until=$(grep -o -- '--retry-until [0-9:]*' "$service" | sed 's/.* //')
[[ -n $retry_until ]] || fail "orvin-feed.service runs the feed without --retry-until"
mapfile -t calendars < <(sed -n 's/^OnCalendar=//p' "$timer")
last_day=$(date -d '+6 days' +%F)
runs=$(TZ=Europe/Berlin systemd-analyze calendar --iterations=100 "${calendars[@]}" |
    sed -n 's/^ *\(Next elapse\|Iter\. #[0-9]*\): [A-Za-z]* \([0-9-]*\) \([0-9:]*\) .*/\2 \3/p' |
    awk -v last="$last_day" '$1 <= last' | sort -u)
days=$(awk -v hour="${retry_until:-99}:00" '
    { late[$1] += ($2 >= hour); last[$1] = ($2 >= hour) }
    END { for (d in late) if (late[d] != 1 || !last[d]) printf "%s ", d }' <<<"$runs")
[[ -n $runs && -z $days ]] ||
    fail "the timer's runs do not end with one at or after $retry_until on: ${days:-every day}"

report=$(systemd-analyze security --offline=yes "$service" 2>&1) || true
exposure=$(sed -n 's/.*Overall exposure level for orvin-feed.service: \([0-9.]*\).*/\1/p' <<<"$report")
if [[ -z "$exposure" ]]; then
    fail "no exposure level in the analysis:"
    echo "$report" >&2
    finish "systemd units"
fi
echo "orvin-feed.service: exposure $exposure (at most $limit)"
if awk -v e="$exposure" -v l="$limit" 'BEGIN { exit !(e > l) }'; then
    fail "exposure $exposure is above $limit; what counts:"
    grep '✗' <<<"$report" >&2
fi
finish "systemd units"
