#!/usr/bin/env bash
# What a build that runs where it is puts beside its program: the starter rates, with the time the
# ECB published them (the day their file is named after, at 14:00 UTC), and never over a rates
# file that is there already, which may hold rates fetched since.
# Usage: starter_rates_beside.sh SCRIPT STARTER_RATES PUBLISHED
set -uo pipefail
script=$1
starter=$2
published=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../support/failures.sh"
place() { cmake -DSOURCE="$starter" -DPUBLISHED="$published" -DDESTINATION="$scratch/rates.dat" -P "$script"; }

day=$(basename "$starter" | sed -n 's/^rates-\([0-9-]*\)\.dat$/\1/p')
[[ $(TZ=UTC date -d "@$published" '+%F %T') == "$day 14:00:00" ]] ||
    fail "published $(TZ=UTC date -d "@$published"), the file is named after '$day'"

place >/dev/null || fail "placing the starter rates failed"
cmp -s "$starter" "$scratch/rates.dat" || fail "rates.dat is not a copy of the starter rates"
[[ $(stat -c %Y "$scratch/rates.dat" 2>/dev/null) == "$published" ]] ||
    fail "rates.dat dated $(stat -c %y "$scratch/rates.dat" 2>/dev/null), wanted @$published"

printf 'USD=1.25\r\n' >"$scratch/rates.dat"
touch -d '2026-12-01 08:00:00' "$scratch/rates.dat"
place >/dev/null || fail "a second placing failed"
[[ $(cat "$scratch/rates.dat") == $'USD=1.25\r' && $(stat -c %y "$scratch/rates.dat") == "2026-12-01 08:00:00"* ]] ||
    fail "rates already there were replaced"

finish "starter rates beside"
