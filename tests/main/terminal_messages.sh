#!/usr/bin/env bash
# What the program says at a terminal. Its command line runs as a user's shell runs it and without
# any display: what must work there (help, version, refusals) proves it never opens a window.
# Then the starts that lack something: a display, Qt's Wayland plugin. Usage: terminal_messages.sh
# PROGRAM CHANGELOG (the package's changelog says which version the program must report).
set -uo pipefail
program=$1
changelog=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../support/failures.sh"

# Without a display, and with its data in the scratch folder should a window start. In a UTF-8
# locale, as a user's shell has one: in "C" Qt 6.8 warns on stderr that it switches to C.UTF-8.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8
    XDG_RUNTIME_DIR="$scratch" XDG_DATA_HOME="$scratch/data")

# Runs the program with ARGS and without a display; sets status, out and err.
run() {
    "${no_display[@]}" "$program" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    status=$?
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}

expect() { # DESCRIPTION WANTED_STATUS
    [[ $status -eq $2 ]] || fail "$1: status $status, wanted $2 (stderr: $err)"
}

version=$(sed -n '1s/^orvin-calc (\([^)]*\)).*/\1/p' "$changelog")
[[ -n "$version" ]] || fail "no version in $changelog"

# The program is called by its full path, as a menu calls it: its name is still "orvin-calc".
for option in --help -h '-platform xcb --help'; do
    read -ra words <<<"$option"
    run "${words[@]}"
    expect "$option" 0
    grep -q '^Aufruf: orvin-calc \[Optionen\]$' <<<"$out" || fail "$option: no usage line: $out"
    for listed in '-h, --help' '-v, --version'; do
        grep -qF -- "$listed" <<<"$out" || fail "$option: '$listed' not listed"
    done
    [[ -z "$err" ]] || fail "$option wrote to stderr: $err"
done

# Qt's own options are taken in the forms Qt takes them, before the program's own; a value is
# the next word whatever it looks like, as Qt reads it ("-style --version": a style), and an
# option without a value never takes the next word as one.
while read -r args; do
    read -ra words <<<"$args"
    run "${words[@]}"
    expect "$args" 0
    [[ "$out" == "orvin-calc $version" ]] || fail "$args printed '$out', wanted 'orvin-calc $version'"
done <<'CASES'
--version
-v
-style fusion --version
--style fusion -v
-style=fusion --stylesheet=/dev/null -qmljsdebugger=port:1234 --version
-platform xcb -display :0 -geometry 300x200 --version
--platform offscreen --platformtheme qt6ct --platformpluginpath /nowhere --plugin tslib -v
-qwindowgeometry 300x200 -qwindowicon orvin-calc -qwindowtitle Rechner -session 10d1e2f3 --version
-reverse --widgetcount -nograb -dograb -sync -qmljsdebugger port:1234 --version
-style --version --version
-nograb --version
-dograb --version
-reverse --version
-sync --version
-widgetcount --version
CASES

# Refused in German with the reason and a pointer to --help, on stderr only.
while IFS='|' read -r args reason; do
    read -ra words <<<"$args"
    run "${words[@]}"
    expect "$args" 2
    grep -qF -- "$reason" <<<"$err" || fail "$args: stderr does not say \"$reason\": $err"
    [[ "$err" == "orvin-calc: "* ]] || fail "$args: the refusal does not name the program: $err"
    grep -qF -- "'orvin-calc --help'" <<<"$err" || fail "$args: no pointer to --help: $err"
    [[ -z "$out" ]] || fail "$args wrote to stdout: $out"
done <<'CASES'
--bogus|unbekannte Option '--bogus'.
-x|unbekannte Option '-x'.
--version=2|die Option '--version' nimmt keinen Wert.
rates.dat|unbekanntes Argument 'rates.dat'.
-|unbekanntes Argument '-'.
-- --help|unbekanntes Argument '--help'.
--version extra|unbekanntes Argument 'extra'.
--help extra|unbekanntes Argument 'extra'.
-style fusion stray --version|unbekanntes Argument 'stray'.
-- -reverse|unbekanntes Argument '-reverse'.
--version -style|nach '-style' fehlt der Wert.
-platform=xcb --version|die Option '-platform' nimmt ihren Wert als nächstes Argument, nicht nach '='.
--reverse=yes|die Option '--reverse' nimmt keinen Wert.
-nograb stray|unbekanntes Argument 'stray'.
-dograb stray|unbekanntes Argument 'stray'.
-reverse stray|unbekanntes Argument 'stray'.
-sync stray|unbekanntes Argument 'stray'.
-widgetcount stray|unbekanntes Argument 'stray'.
CASES

# Qt's options reach the window's application: told to use the offscreen platform where no
# display is, it opens its window (still running when timeout ends it), in the other forms too.
for args in '-platform offscreen' '--platform offscreen -session 10d1e2f3 -style fusion -reverse'; do
    read -ra words <<<"$args"
    "${no_display[@]}" timeout 3 "$program" "${words[@]}" >/dev/null 2>"$scratch/err" </dev/null
    status=$?
    err=$(cat "$scratch/err")
    expect "$args" 124
done

# No display: one plain line naming both variables, status 1, never Qt's abort.
run
expect "no display" 1
[[ $(wc -l <"$scratch/err") -eq 1 ]] || fail "no display: not one line: $err"
grep -q '^orvin-calc: kein Bildschirm für das Fenster (DISPLAY nicht gesetzt, WAYLAND_DISPLAY nicht gesetzt)' <<<"$err" ||
    fail "no display: not said in German with both variables: $err"

# A display that is named but cannot be reached: the first number without an X server.
number=50
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do
    number=$((number + 1))
done
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch" DISPLAY=":$number" \
    "$program" >/dev/null 2>"$scratch/err"
status=$?
err=$(cat "$scratch/err")
expect "unreachable display :$number" 1
[[ $(wc -l <"$scratch/err") -eq 1 ]] || fail "unreachable display: not one line: $err"
grep -qF "DISPLAY=:$number" <<<"$err" || fail "unreachable display: not named: $err"

# The same display named by Qt's option instead: the line names the option, not the variable.
run -display ":$number"
expect "unreachable -display :$number" 1
grep -qF -- "-display :$number" <<<"$err" || fail "unreachable -display: not named: $err"

# A Wayland session without qt6-wayland: a copy of the program whose qt.conf points at a plugin
# folder holding only the offscreen platform, asked for "wayland;offscreen" as Qt asks in a
# Wayland session. It says once what to install, not Qt's lines, and opens its window.
copy=$scratch/copy
mkdir -p "$copy/bin" "$copy/plugins/platforms"
cp "$program" "$copy/bin/"
ln -s "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqoffscreen.so" "$copy/plugins/platforms/"
printf '[Paths]\nPrefix=%s\nPlugins=plugins\n' "$copy" >"$copy/bin/qt.conf"
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$scratch" XDG_DATA_HOME="$scratch/data" \
    QT_QPA_PLATFORM='wayland;offscreen' timeout 3 "$copy/bin/orvin-calc" >/dev/null 2>"$scratch/err" </dev/null
status=$?
err=$(cat "$scratch/err")
expect "without the Wayland plugin" 124 # still running: the window opened
[[ $(grep -c '^orvin-calc: das Wayland-Modul von Qt fehlt; .* das Paket qt6-wayland installieren' <<<"$err") -eq 1 ]] ||
    fail "without the Wayland plugin: no single hint in German: $err"
if grep -q 'Could not find the Qt platform plugin' <<<"$err"; then
    fail "without the Wayland plugin: Qt's own warning shown: $err"
fi

finish "terminal messages"
