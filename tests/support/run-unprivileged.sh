#!/usr/bin/env bash
# Runs a test program as the unprivileged user "nobody" when started as root, who reads every
# file: tests of what a user cannot read would otherwise only be skipped. The program (linked
# statically against our libraries) is copied to a folder that user can reach, whatever the
# permissions of the build tree. Without root it runs as it is.
set -euo pipefail
if [[ $(id -u) -ne 0 ]]; then
    exec "$@"
fi
program=$1
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
install -m 755 "$program" "$folder/"
setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$folder/$(basename "$program")" "$@"
