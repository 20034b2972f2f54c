#!/usr/bin/env bash
# Lets Orca read a short session with the calculator and prints what it speaks: start, typing an
# amount, Tab through the window, picking a currency, the about window. Needs orca and
# speech-dispatcher (not part of the test set-up); runs on its own Xvfb and buses through
# tests/x11/run-with-atspi.sh. Usage: orca-session.sh PROGRAM_FOLDER (orvin-calc, rates.dat)
set -euo pipefail
if [[ -z "${ORVIN_ORCA_SESSION:-}" ]]; then
    export ORVIN_ORCA_SESSION=1 LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 QT_QPA_PLATFORM=xcb
    exec "$(dirname "$0")/../tests/x11/run-with-atspi.sh" "$0" "$(cd "$1" && pwd)"
fi

work=$(mktemp -d)
export HOME=$work # a fresh Orca profile
speech-dispatcher -s -t 0 >/dev/null 2>&1 &
speech=$!
orca --replace --debug-file="$work/orca.debug" >/dev/null 2>&1 &
orca=$!
program=
trap 'kill $program "$orca" "$speech" 2>/dev/null; rm -rf "$work"' EXIT
sleep 6
(cd "$1" && exec ./orvin-calc) &
program=$!
sleep 4
xdotool windowfocus --sync "$(xdotool search --name 'Orvin Währungsrechner' | head -n1)"
sleep 2
xdotool type --delay 300 25
sleep 3
for key in Tab Tab Tab Down Tab Tab F1 Tab Escape; do
    xdotool key "$key"
    sleep 2
done
sed -n "s/.*SPEECH OUTPUT: \('[^']*'\).*/\1/p" "$work/orca.debug"
