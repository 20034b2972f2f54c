#!/usr/bin/env bash
# Installs the Debian packages that are missing (on Debian 12, 13 or unstable; the names exist in
# all three): "run" those for building and running the calculator (scripts/run.sh), "test" (the
# default) those and the test tools besides, and then generates the locales the tests run under
# (scripts/test.sh); "debian" those that scripts/test-in-debian.sh needs to make a Debian root;
# "tools" the test packages and what the benchmarks and screenshots use besides (bench/*.sh,
# scripts/screenshot.sh); "desktops" the test packages and GNOME's and KDE's compositors besides
# (scripts/test-desktops.sh); "server" what the rates feed's server needs to build and run the
# feed alone and serve the tree with nginx (server/README.md); "server-systemd" what
# scripts/test-server-in-systemd.sh needs to boot a fresh Debian root under systemd-nspawn.
# "--list GROUP" prints a group's own packages, one a line, and installs nothing.
set -euo pipefail

list=false
if [[ "${1:-}" == --list ]]; then
    list=true
    shift
fi
what=${1:-test}
[[ "$what" =~ ^(run|test|debian|tools|desktops|server|server-systemd)$ ]] || {
    echo "usage: $0 [--list] [run|test|debian|tools|desktops|server|server-systemd]" >&2
    exit 2
}

# Building the calculator and running it, on a desktop or on a virtual X server (xvfb-run).
run_packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-wayland libcurl4-openssl-dev libpng-dev zlib1g-dev libwayland-dev
    fonts-dejavu-core fonts-liberation2 xvfb xauth
)

# Everything scripts/test.sh runs: formatting, fuzzing, the test and benchmark libraries, the rates
# feed (its time zone rules, its units' checks), the X, AT-SPI and Wayland tests, the end-to-end
# server and the package's checks.
test_packages=(
    git clang-format clang libclang-rt-dev llvm
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libpugixml-dev tzdata systemd
    nginx-light inotify-tools xdotool x11-xkb-utils x11-utils weston sway dbus at-spi2-core python3-pyatspi
    curl ca-certificates openssl locales
    dpkg-dev file lintian desktop-file-utils appstream
)

# A fresh Debian root to try the two commands in, with this checkout cloned into it, and its
# network namespace with the way to the mirror.
debian_packages=(debootstrap git iproute2 socat)

# Instruction counts of the start (callgrind), pictures compared and taken (ImageMagick), a
# window manager for them, and a user's palette (qt6ct).
tools_packages=(valgrind imagemagick openbox qt6ct)

# GNOME's compositor with the settings portal and GSettings behind it, KDE's with its Breeze
# frames, and screenshots (ImageMagick's import).
desktops_packages=(mutter xdg-desktop-portal xdg-desktop-portal-gtk dconf-service libglib2.0-bin
    kwin-wayland kwin-style-breeze imagemagick)

# The feed's build (the feed preset: no Qt, no tests), its download (libcurl, loaded at run time,
# and the CA certificates for https), its time zone rules, and nginx for the tree.
server_packages=(
    build-essential cmake pkg-config git ca-certificates
    libcurl4-openssl-dev libpng-dev zlib1g-dev libpugixml-dev tzdata nginx
)

# A Debian root made and booted in a container, entered by nsenter.
server_systemd_packages=(debootstrap systemd-container git util-linux)

test_locales=(en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 de_CH.UTF-8)

if $list; then
    group="${what//-/_}_packages[@]"
    printf '%s\n' "${!group}"
    exit 0
fi

case $what in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
debian) packages=("${debian_packages[@]}") ;;
tools) packages=("${run_packages[@]}" "${test_packages[@]}" "${tools_packages[@]}") ;;
desktops) packages=("${run_packages[@]}" "${test_packages[@]}" "${desktops_packages[@]}") ;;
server) packages=("${server_packages[@]}") ;;
server-systemd) packages=("${server_systemd_packages[@]}") ;;
esac

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ "$what" == test || "$what" == tools || "$what" == desktops ]] || exit 0

# The Debian way, so that a later locale-gen keeps them: enabled in /etc/locale.gen, then built.
installed=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
absent=()
for name in "${test_locales[@]}"; do
    key=$(tr '[:upper:]' '[:lower:]' <<<"$name" | sed 's/utf-8/utf8/')
    grep -qx "$key" <<<"$installed" || absent+=("$name")
done
if [[ ${#absent[@]} -gt 0 ]]; then
    echo "Generating locales: ${absent[*]}"
    for name in "${absent[@]}"; do
        "${sudo[@]}" sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
        grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo[@]}" locale-gen >/dev/null
fi
