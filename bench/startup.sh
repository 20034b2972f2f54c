#!/usr/bin/env bash
# Start-up benchmark on a virtual X server with one session bus for all starts: the calculator
# (30-row rates file, fresh files, so no network) against a window of stock Qt widgets with no
# logic (the floor), in three figures:
# - instructions from exec to the first map request (callgrind, repeatable under load), also with
#   5,000 files in the temporary folder;
# - time from exec until the window is mapped, in pairs of balanced order (calculator first in
#   one round, the floor first in the next);
# - private dirty memory at the map;
# then a bare window and the calculator with 10,000 and 100,000 rows. Prints medians and ratios.
# Usage: bench/startup.sh [ROUNDS]   (timed rounds, 11 by default; odd keeps the median a round)
# ORVIN_BENCH_CALLGRIND_RUNS (3) callgrind runs per program; 0 leaves them out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-11}
callgrind_runs=${ORVIN_BENCH_CALLGRIND_RUNS:-3}
build=${ORVIN_BENCH_BUILD_DIR:-$root/build-bench}

if [[ -z "${ORVIN_INSIDE_XVFB:-}" ]]; then
    "$root/scripts/install-deps.sh" tools
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVIN_BUILD_TESTS=OFF \
        -DORVIN_BUILD_SERVER=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" --target orvin-calc orvin-floor-window orvin-bare-window \
        wait-mapped >/dev/null
    ORVIN_INSIDE_XVFB=1 ORVIN_BENCH_BUILD_DIR=$build exec xvfb-run -a \
        -s "-screen 0 1024x768x24" "$0" "$rounds"
fi

work=$(mktemp -d)
bus_pid=
trap '[[ -n "$bus_pid" ]] && kill "$bus_pid"; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
# One session bus for every start, as a desktop has: Qt's accessibility bridge asks it.
{
    read -r DBUS_SESSION_BUS_ADDRESS
    read -r bus_pid
} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
export DBUS_SESSION_BUS_ADDRESS

# A program folder with a rates file of the given rows and a fresh banner cache. The copied
# program is synced: pages of a file not yet written back count as the mapping's dirty pages.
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
    sync "$folder/orvin-calc"
    echo "$folder/orvin-calc"
}

median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Instructions from exec to the program's first xcb_map_window call: callgrind dumps its counts
# right before it (the dump ending in .1); wait-mapped ends the program at the map.
declare -A instructions
count_instructions() { # NAME PROGRAM
    local out=$work/callgrind-$1
    rm -f "$out".*
    "$build/bench/wait-mapped" valgrind --tool=callgrind --dump-before=xcb_map_window \
        --callgrind-out-file="$out" "$2" >/dev/null 2>&1
    instructions[$1]+="$(sed -n 's/^summary: //p' "$out.1") "
}

declare -A times private
measure() { # NAME PROGRAM
    local result
    result=$("$build/bench/wait-mapped" "$2")
    read -r elapsed _ dirty <<<"$result"
    times[$1]+="$elapsed "
    private[$1]+="$dirty "
}

calc30=$(program_folder 30)
calc10k=$(program_folder 10000)
calc100k=$(program_folder 100000)
floor=$build/bench/orvin-floor-window
sync "$floor" "$build/bench/orvin-bare-window"
crowded=$work/crowded-tmp
mkdir "$crowded"
(cd "$crowded" && seq -f 'file%05g' 5000 | xargs touch)

for ((run = 0; run < callgrind_runs; run++)); do
    count_instructions calc "$calc30"
    count_instructions floor "$floor"
    TMPDIR=$crowded count_instructions calc5000 "$calc30"
done

measure warm-up "$calc30" # one start of each before the rounds, so that none is the first
measure warm-up "$floor"
for ((round = 0; round < rounds; round++)); do
    if ((round % 2 == 0)); then
        measure calc "$calc30"
        measure floor "$floor"
    else
        measure floor "$floor"
        measure calc "$calc30"
    fi
done
for ((round = 0; round < rounds; round++)); do
    measure bare "$build/bench/orvin-bare-window"
    measure calc10k "$calc10k"
    measure calc100k "$calc100k"
done

# The median of each pair's own figure: load that comes and goes touches both of a pair alike.
paired() { # AWK_EXPRESSION_OF_A_AND_B CALCULATOR_VALUES FLOOR_VALUES
    paste -d ' ' <(tr ' ' '\n' <<<"$2" | sed '/^$/d') <(tr ' ' '\n' <<<"$3" | sed '/^$/d') |
        awk "{a = \$1; b = \$2; print $1}" | tr '\n' ' ' | median
}

if ((callgrind_runs > 0)); then
    printf '%-34s %14s\n' "instructions, exec to first map" "median"
    for name in calc floor calc5000; do
        printf '%-34s %14s   (%s)\n' "$name" "$(median <<<"${instructions[$name]}")" \
            "${instructions[$name]% }"
    done
    awk -v c="$(median <<<"${instructions[calc]}")" -v f="$(median <<<"${instructions[floor]}")" \
        -v t="$(median <<<"${instructions[calc5000]}")" 'BEGIN {
        printf "calculator / floor: %.3f (goal 1.15); 5,000 temporary files / none: %.3f (goal 1.02)\n\n", c / f, t / c
    }'
fi

printf '%-34s %10s %18s\n' program "start (ms)" "private dirty (KiB)"
for name in calc floor bare calc10k calc100k; do
    printf '%-34s %10.1f %18s\n' "$name" "$(median <<<"${times[$name]}")" \
        "$(median <<<"${private[$name]}")"
    declare "t_$name=$(median <<<"${times[$name]}")"
done
echo
printf 'calculator / floor, time: %.3f (goal 1.08); private dirty: %+d KiB (goal +256)\n' \
    "$(paired 'a / b' "${times[calc]}" "${times[floor]}")" \
    "$(paired 'a - b' "${private[calc]}" "${private[floor]}")"
awk -v ct="$t_calc" -v t10="$t_calc10k" -v t100="$t_calc100k" 'BEGIN {
    printf "10,000 rows / 30 rows: time %.2f; 100,000 rows / 30 rows: time %.2f\n", t10 / ct, t100 / ct
}'
echo "(medians; $rounds pairs in balanced order, $(nproc) cores; a figure against the floor is the" \
    "median of the pairs' own; load: $(cut -d ' ' -f 1-3 /proc/loadavg))"
