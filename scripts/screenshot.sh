#!/usr/bin/env bash
# Takes a screenshot of the real calculator window on a virtual X server (Xvfb), with a window
# manager when openbox is installed. Usage: screenshot.sh PROGRAM_FOLDER OUTPUT.png [LOCALE]
# PROGRAM_FOLDER holds orvin-calc and its rates.dat; the locale defaults to de_DE.
set -euo pipefail
folder=$(cd "$1" && pwd)
output=$(realpath -m "$2")
locale=${3:-de_DE}

if [[ -z "${ORVIN_INSIDE_XVFB:-}" ]]; then
    ORVIN_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$folder" "$output" "$locale"
fi

if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    sleep 1
fi
(cd "$folder" && LC_ALL=$locale.UTF-8 LANG=$locale.UTF-8 exec ./orvin-calc) &
program=$!
sleep 5
import -window root -crop 600x280+0+0 +repage "$output"
kill "$program"
echo "Saved $output"
