#!/usr/bin/env bash
# The feed's systemd units: systemd reads them without a complaint, and the service's sandbox
# rates an exposure of 2.0 or lower in systemd's own offline security analysis.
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
# verify wants the programs the units start to exist: the built feed stands in for the installed.
for unit in "$units"/*.service "$units"/*.timer; do
    sed "s|/usr/local/bin/orvin-feed|$feed|" "$unit" >"$scratch/$(basename "$unit")"
done
cp "$scratch/orvin-feed-alert@.service" "$scratch/orvin-feed-alert@orvin-feed.service.service"

for unit in orvin-feed.service orvin-feed.timer orvin-feed-alert@orvin-feed.service.service; do
    complaints=$(cd "$scratch" && systemd-analyze verify "./$unit" 2>&1) || true
    if [[ -n "$complaints" ]]; then
        fail "systemd-analyze verify $unit:"
        echo "$complaints" >&2
    fi
done

report=$(systemd-analyze security --offline=yes "$units/orvin-feed.service" 2>&1) || true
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
