#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz and runs each for SECONDS (60 by default),
# starting from its seed corpus in fuzz/corpus. The corpus is copied to a scratch folder, so runs
# never write into the repository. Fails when any target crashes, leaks, hangs or breaks a property;
# the input that did it is kept in build-fuzz/artifacts/TARGET/.
# "fuzz/run.sh replay" runs every input of the corpora once instead, in seconds: the check CI
# makes that each target still builds and that no input found before fails again.
set -euo pipefail
mode=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIN_FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(rates_file amount_text banner_count png ecb_xml)

"$root/scripts/install-deps.sh" test

cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

if [[ $mode == replay ]]; then
    failed=()
    inputs=0
    for target in "${targets[@]}"; do
        mapfile -t files < <(find "$root/fuzz/corpus/$target" -type f | sort)
        inputs=$((inputs + ${#files[@]}))
        log="$build/logs/$target-replay.log"
        mkdir -p "$build/logs"
        # Given files, libFuzzer runs each once and writes nothing.
        if ((${#files[@]} == 0)) ||
            ! QT_QPA_PLATFORM=offscreen "$build/fuzz_$target" -timeout=10 -rss_limit_mb=2048 \
                "${files[@]}" >"$log" 2>&1; then
            failed+=("$target")
            tail -n 30 "$log" >&2
        fi
    done
    if ((${#failed[@]})); then
        echo "fuzz replay failed: ${failed[*]}; logs in $build/logs" >&2
        exit 1
    fi
    echo "fuzz replay: ${#targets[@]} targets, $inputs inputs, no fault"
    exit 0
fi

seconds=$mode
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvin-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "${targets[@]}"; do
    cp -r "$root/fuzz/corpus/$target" "$scratch/$target"
    artifacts="$build/artifacts/$target" # only this run's inputs
    rm -rf "$artifacts"
    mkdir -p "$artifacts" "$build/logs"
    log="$build/logs/$target.log"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$artifacts/")
    [[ -f "$root/fuzz/$target.dict" ]] && options+=(-dict="$root/fuzz/$target.dict")
    if QT_QPA_PLATFORM=offscreen "$build/fuzz_$target" "${options[@]}" "$scratch/$target" \
        >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        failed+=("$target")
    fi
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    printf '%-14s %-7s %s executions in %s s (log: %s)\n' "$target" "$result" "${execs:-?}" \
        "$seconds" "$log"
done

if ((${#failed[@]})); then
    echo "fuzzing failed: ${failed[*]}; inputs in $build/artifacts" >&2
    exit 1
fi
echo "fuzzing: all ${#targets[@]} targets ran $seconds s without a fault"
