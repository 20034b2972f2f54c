#!/usr/bin/env bash
# Builds the Debian package in its own build folder and tries it as a user would: checks its file
# list and lintian, installs it with apt, starts the installed program once offscreen as an
# unprivileged user (whose rates must then sit in their own data folder) and once as root (who must
# not write beside the program either), validates the desktop entry and the AppStream metadata,
# and removes the package again. Needs root (apt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIN_PACKAGE_BUILD_DIR:-$root/build-package}
app_id=example.tessaro_media.OrvinCalc
published=1779976800 # the starter rates' publication time, 2026-05-28 14:00 UTC

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DORVIN_BUILD_TESTS=OFF -DORVIN_BUILD_BENCH=OFF \
    -DORVIN_BUILD_SERVER=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/orvin-calc_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/orvin-calc_*.deb)
deb=${debs[0]}
echo "Package: $deb"

fail() {
    echo "package test: $*" >&2
    exit 1
}

# Exactly these files, nothing from the build folder or the tests.
expected=(
    /usr/bin/orvin-calc
    "/usr/share/applications/$app_id.desktop"
    /usr/share/doc/orvin-calc/changelog.gz
    /usr/share/doc/orvin-calc/copyright
    /usr/share/man/man1/orvin-calc.1.gz
    "/usr/share/metainfo/$app_id.metainfo.xml"
    /usr/share/orvin-calc/rates-2026-05-28.dat
)
for size in 16 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/orvin-calc.png")
done
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ "$actual" != "$wanted" ]]; then
    diff <(echo "$wanted") <(echo "$actual") >&2 || true
    fail "unexpected file list"
fi
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "no computed library dependencies"
dpkg-deb --field "$deb" Depends | grep -q 'libcurl4' || fail "no dependency on libcurl4, loaded at run time"

# Errors fail the run; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"

cleanup() {
    [[ -n "${home:-}" ]] && rm -rf "$home"
    if dpkg-query -W -f='${Status}' orvin-calc 2>/dev/null | grep -q 'ok installed'; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orvin-calc >/dev/null
    fi
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null

desktop-file-validate "/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"

# Starts the installed program for a few seconds; it has no switches, so it is ended by timeout.
start_as() {
    local user=$1 home=$2 status=0
    setpriv --reuid="$user" --regid="$(id -gn "$user")" --init-groups -- \
        env -i HOME="$home" PATH=/usr/bin:/bin LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
        timeout 5 orvin-calc >/dev/null 2>&1 || status=$?
    [[ $status -eq 124 ]] || fail "orvin-calc as $user ended by itself with status $status"
}

home=$(mktemp -d)
chmod 755 "$home"
for user in nobody root; do
    mkdir -p "$home/$user"
    chown "$user" "$home/$user"
    start_as "$user" "$home/$user"
    rates="$home/$user/.local/share/orvin-calc/rates.dat"
    [[ -f "$rates" ]] || fail "no rates in the data folder of $user"
    [[ $(stat -c %U "$rates") == "$user" ]] || fail "rates of $user belong to someone else"
    # Without a server the copy stays the starter, with the time the rates were published.
    if cmp -s "$rates" /usr/share/orvin-calc/rates-2026-05-28.dat; then
        [[ $(stat -c %Y "$rates") -eq $published ]] || fail "starter copy without its publication time"
    fi
done
for file in /usr/bin/rates.dat /usr/bin/orvin-calc.dat /usr/share/orvin-calc/rates.dat; do
    [[ ! -e "$file" ]] || fail "data file beside the installed program: $file"
done

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq orvin-calc >/dev/null
for file in "${expected[@]}"; do
    [[ ! -e "$file" ]] || fail "$file left after removal"
done
[[ ! -d /usr/share/orvin-calc ]] || fail "/usr/share/orvin-calc left after removal"
echo "package test: passed"
