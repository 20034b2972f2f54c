#!/usr/bin/env bash
# Builds the Debian package in its own build folder with Debian's hardening flags and tries it as
# a user would: checks its file list, its fields and lintian (pedantic), then installs it with apt
# into a throwaway copy of this machine (an overlay over / in a private mount namespace, its
# changes held in memory), validates the desktop entry and the AppStream metadata (pedantic),
# starts the installed program once offscreen as an unprivileged user (whose rates must then sit
# in their own data folder) and once as root (who must not write beside the program either), and
# removes it. The machine itself is never changed: a user's installed orvin-calc stays as it is.
# Needs root (mount namespaces, apt).
set -euo pipefail
app_id=example.tessaro_media.orvin_calc
published=1779976800 # the starter rates' publication time, 2026-05-28 14:00 UTC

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

# Inside the throwaway root: install, validate, start, remove.
try_installed() {
    local deb=$1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null

    desktop-file-validate "/usr/share/applications/$app_id.desktop" >"$scratch/validate" 2>&1 || true
    appstreamcli validate --pedantic --no-net "/usr/share/metainfo/$app_id.metainfo.xml" \
        >>"$scratch/validate" 2>&1 || true
    # Remarks of either tool fail, but for the one that names what only the maker can supply: the
    # domain the id is made from, whose placeholder is no top-level domain.
    if grep -E '^[EWP]:|(hint|warning|error):' "$scratch/validate" >&2; then
        fail "validators have remarks"
    fi
    grep -E '^I:' "$scratch/validate" | grep -vE 'cid-maybe-not-rdns' >&2 &&
        fail "appstreamcli has remarks"

    home=$(mktemp -d)
    chmod 755 "$home"
    local users=(nobody root) starts=() start user
    for user in "${users[@]}"; do
        mkdir -p "$home/$user"
        chown "$user" "$home/$user"
        start_as "$user" "$home/$user" & # side by side: each runs its full five seconds
        starts+=($!)
    done
    for start in "${starts[@]}"; do
        wait "$start" || fail "a start of the installed program failed (see above)"
    done
    for user in "${users[@]}"; do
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
}

# Starts the installed program for a few seconds; a window stays open until it is ended by timeout.
start_as() {
    local user=$1 home=$2 status=0
    setpriv --reuid="$user" --regid="$(id -gn "$user")" --init-groups -- \
        env -i HOME="$home" PATH=/usr/bin:/bin LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
        timeout 5 orvin-calc >/dev/null 2>&1 || status=$?
    [[ $status -eq 124 ]] || fail "orvin-calc as $user ended by itself with status $status"
}

# In a private mount namespace: an overlay over / whose changes go to memory, entered by chroot.
enter_throwaway_root() {
    local base=$1 deb=$2
    mount -t tmpfs orvin-package-test "$base"
    mkdir "$base/upper" "$base/work" "$base/root"
    mount -t overlay overlay -o "lowerdir=/,upperdir=$base/upper,workdir=$base/work" "$base/root"
    for fs in proc sys dev; do
        mount --rbind "/$fs" "$base/root/$fs"
    done
    mount -t tmpfs tmpfs "$base/root/tmp"
    mount -t tmpfs tmpfs "$base/root/run"
    cp "$deb" "$0" "$base/root/tmp/"
    chroot "$base/root" /bin/bash "/tmp/$(basename "$0")" --installed "/tmp/$(basename "$deb")"
}

case ${1:-} in
--installed)
    scratch=$(mktemp -d)
    try_installed "$2"
    exit 0
    ;;
--throwaway)
    enter_throwaway_root "$2" "$3"
    exit 0
    ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIN_PACKAGE_BUILD_DIR:-$root/build-package}
[[ $(id -u) -eq 0 ]] || fail "needs root: it installs the package into a throwaway root"
# Where a throwaway root cannot be made, the test stops before it installs anything.
unshare --mount --propagation private true ||
    fail "cannot make a mount namespace for the throwaway root (in a chroot, its root must be a" \
        "mount point: bind-mount it onto itself); nothing was installed"

# Debian's hardening flags, all of them (bindnow included), as a Debian package build sets them.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# The README's release build (its preset), in a folder of its own.
(cd "$root" && cmake --preset release -B "$build" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null)
cmake --build "$build" -j"$(nproc)"
# Built, the program runs where it is, on the starter rates dated to their publication.
cmp -s "$build/src/rates.dat" "$root/share/rates-2026-05-28.dat" &&
    [[ $(TZ=UTC stat -c %y "$build/src/rates.dat") == "2026-05-28 14:00:00."* ]] ||
    fail "the built program has no starter rates dated to their publication beside it"
rm -f "$build"/orvin-calc_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/orvin-calc_*.deb)
deb=${debs[0]}
echo "Package: $deb"

actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ "$actual" != "$wanted" ]]; then
    diff <(echo "$wanted") <(echo "$actual") >&2 || true
    fail "unexpected file list"
fi
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libcurl4 fonts-liberation2 fonts-dejavu-core; do
    grep -qw "$package" <<<"$depends" || fail "no dependency on $package: $depends"
done
[[ $(dpkg-deb --field "$deb" Recommends) == qt6-wayland ]] || fail "does not recommend qt6-wayland"

# The packaged program passes the built one's check of the libraries every start loads.
program=$(mktemp)
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/orvin-calc >"$program"
chmod +x "$program"
libraries_status=0
bash "$root/tests/main/start_libraries.sh" "$program" || libraries_status=$?
rm -f "$program"
[[ $libraries_status -eq 0 ]] || fail "the packaged program loads or searches more than it needs (above)"

lintian --pedantic --fail-on error,warning,info,pedantic --tag-display-limit 0 "$deb"

# The throwaway root lives in a mount namespace of its own; nothing of it outlives the test.
base=$(mktemp -d)
trap 'rmdir "$base"' EXIT
unshare --mount --propagation private /bin/bash "$0" --throwaway "$base" "$deb" ||
    fail "the installed package failed (see above); this machine was not changed"
echo "package test: passed"
