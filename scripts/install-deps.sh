#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, and generates the
# locales the tests run under, when missing.
set -euo pipefail

test_locales=(en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 de_CH.UTF-8)

packages=(
    build-essential cmake pkg-config git clang-format clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins libcurl4-openssl-dev libpng-dev zlib1g-dev libwayland-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libpugixml-dev
    nginx-light inotify-tools xvfb xauth xdotool x11-xkb-utils x11-utils weston sway qt6-wayland dbus at-spi2-core python3-pyatspi
    fonts-dejavu-core fonts-liberation2 curl ca-certificates openssl locales
    dpkg-dev file lintian desktop-file-utils appstream
)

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
