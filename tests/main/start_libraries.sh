#!/usr/bin/env bash
# The libraries every start loads (the program's dependencies, as the dynamic loader resolves
# them) hold none that only some starts need: libcurl serves a download, at most one start in
# eight hours; libwayland-client the compositor question, on Wayland only. Each is loaded by the
# part that uses it. The program names no search path of its own (RUNPATH or RPATH): an empty
# entry there would be the current folder.
# Usage: start_libraries.sh PROGRAM
set -euo pipefail
loaded=$(ldd "$1")
grep -q 'libQt6Widgets' <<<"$loaded" || { echo "ldd listed no Qt: $loaded"; exit 1; }
status=0
for library in libcurl libwayland-client; do
    if grep -q "$library" <<<"$loaded"; then
        echo "loaded at every start: $(grep "$library" <<<"$loaded")"
        status=1
    fi
done
if search_path=$(readelf -d "$1" | grep -E '\((RUNPATH|RPATH)\)'); then
    echo "searches for libraries in: $search_path"
    status=1
fi
exit $status
