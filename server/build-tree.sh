#!/bin/sh
# Builds the static document tree of the maker's web server:
#   OUTDIR/index.html                      home page
#   OUTDIR/ezb/c_rates.php                 rates file (plain text despite its name)
#   OUTDIR/banner/banners/1.png .. N.png   banners, numbered from 1 without gaps
#   OUTDIR/banner/banners/count.txt        N and a line end
#   OUTDIR/orvin-calc/screenshot.png       the window, as software centres show it
# The rates come from orvin-feed ($ORVIN_FEED, else orvin-feed on the PATH); the banners from
# $ORVIN_BANNERS, else res/server-banners of this repository. A refused feed leaves the tree as it was.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: build-tree.sh XML_OR_URL OUTDIR" >&2
    exit 2
fi
source_xml=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
feed=${ORVIN_FEED:-orvin-feed}
banners=${ORVIN_BANNERS:-$here/../res/server-banners}

count=0
while [ -f "$banners/$((count + 1)).png" ]; do
    count=$((count + 1))
done
if [ "$count" -eq 0 ]; then
    echo "build-tree.sh: no banners 1.png, 2.png, ... in $banners" >&2
    exit 1
fi

umask 022
mkdir -p "$out/ezb" "$out/banner/banners" "$out/orvin-calc"
# Exit 75 only says that the document is not the newest due (an older file given on purpose, or
# the ECB late): its rates are in place all the same.
status=0
"$feed" --in "$source_xml" --out "$out/ezb/c_rates.php" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 75 ] || exit "$status"

# Each file is put in place by a rename so that a running server never serves a partial one; the
# index is written after the banners it counts and stale banners go only after the new index.
install_file() { # SOURCE TARGET
    cp "$1" "$2.tmp.$$"
    chmod 0644 "$2.tmp.$$"
    mv -f "$2.tmp.$$" "$2"
}
k=1
while [ "$k" -le "$count" ]; do
    install_file "$banners/$k.png" "$out/banner/banners/$k.png"
    k=$((k + 1))
done
printf '%d\r\n' "$count" >"$out/banner/banners/count.txt.tmp.$$"
chmod 0644 "$out/banner/banners/count.txt.tmp.$$"
mv -f "$out/banner/banners/count.txt.tmp.$$" "$out/banner/banners/count.txt"
for stale in "$out"/banner/banners/*.png; do
    number=$(basename "$stale" .png)
    case $number in
    '' | *[!0-9]*) ;;
    *) [ "$number" -le "$count" ] || rm -f "$stale" ;;
    esac
done

install_file "$here/htdocs/index.html" "$out/index.html"
install_file "$here/../doc/screenshot.png" "$out/orvin-calc/screenshot.png"
echo "build-tree.sh: $out ready ($(grep -c = "$out/ezb/c_rates.php") rates, $count banners)" >&2
