#!/usr/bin/env bash
# Start-up benchmark: time from exec until the main window is mapped on an X server, and resident
# memory then, for the calculator (30-row rates file, fresh files, so no network), a window of
# stock Qt widgets with no logic (the floor) and a bare window, run alternately; then the
# calculator with 10,000 and 100,000 rows. Prints medians and ratios.
# Usage: bench/startup.sh [RUNS]   (RUNS per program, 11 by default; odd keeps the median a run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11}
build=${ORVIN_BENCH_BUILD_DIR:-$root/build-bench}

if [[ -z "${ORVIN_INSIDE_XVFB:-}" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVIN_BUILD_TESTS=OFF \
        -DORVIN_BUILD_SERVER=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" --target orvin-calc orvin-floor-window orvin-bare-window \
        wait-mapped >/dev/null
    ORVIN_INSIDE_XVFB=1 ORVIN_BENCH_BUILD_DIR=$build exec xvfb-run -a \
        -s "-screen 0 1024x768x24" "$0" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"

# A program folder with a rates file of the given rows and a fresh banner cache.
program_folder() { # ROWS
    local folder=$work/rows-$1
    mkdir -p "$folder"
    cp "$build/src/orvin-calc" "$folder/"
    {
        tr -d '\r' <"$root/share/rates-2026-05-28.dat"
        for ((i = $(wc -l <"$root/share/rates-2026-05-28.dat"); i < $1; i++)); do
            printf 'X%06d=1.%d\n' "$i" "$i"
        done
    } | head -n "$1" | sed 's/$/\r/' >"$folder/rates.dat"
    cp "$root/res/server-banners/1.png" "$folder/orvin-calc.dat"
    echo "$folder/orvin-calc"
}

declare -A times memory
measure() { # NAME PROGRAM
    local result
    result=$("$build/bench/wait-mapped" "$2")
    times[$1]+="${result% *} "
    memory[$1]+="${result#* } "
}
median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

calc30=$(program_folder 30)
calc10k=$(program_folder 10000)
calc100k=$(program_folder 100000)
for ((run = 0; run < runs; run++)); do
    measure calc "$calc30"
    measure floor "$build/bench/orvin-floor-window"
    measure bare "$build/bench/orvin-bare-window"
    measure calc10k "$calc10k"
    measure calc100k "$calc100k"
done

printf '%-34s %10s %12s\n' program "start (ms)" "memory (MiB)"
for name in calc floor bare calc10k calc100k; do
    t=$(median <<<"${times[$name]}")
    m=$(median <<<"${memory[$name]}")
    printf '%-34s %10.1f %12.1f\n' "$name" "$t" "$(awk -v k="$m" 'BEGIN {print k / 1024}')"
    declare "t_$name=$t"
done
# Each run's calculator against the floor started right after it: load that comes and goes on the
# machine touches both sides of a ratio alike. The median of these is the one number to watch.
paired_ratio() { # CALCULATOR_VALUES FLOOR_VALUES
    paste -d ' ' <(tr ' ' '\n' <<<"$1" | sed '/^$/d') <(tr ' ' '\n' <<<"$2" | sed '/^$/d') |
        awk '{print $1 / $2}' | tr '\n' ' ' | median
}
echo
printf 'calculator / floor: time %.2f, memory %.2f\n' \
    "$(paired_ratio "${times[calc]}" "${times[floor]}")" \
    "$(paired_ratio "${memory[calc]}" "${memory[floor]}")"
awk -v ct="$t_calc" -v t10="$t_calc10k" -v t100="$t_calc100k" 'BEGIN {
    printf "10,000 rows / 30 rows: time %.2f; 100,000 rows / 30 rows: time %.2f\n", t10 / ct, t100 / ct
}'
echo "(medians of $runs runs each, alternating, $(nproc) cores; a ratio to the floor is the median" \
    "of the runs' own ratios)"
