#!/bin/bash
# Runs fuzz targets for a time each, JOBS at once, from their seeds, their grown corpus
# and seeds made from the real samples when these are there. Afterwards the inputs
# found are merged into fuzz/corpus/TARGET, keeping those of at most FUZZ_KEEP_BYTES
# so that the corpus stays small (and holds nothing of the samples, whose frames are
# larger); crashes, leaks and timeouts stay in fuzz/regressions/TARGET.
# usage: fuzz/run.sh BUILD-DIR SECONDS JOBS TARGET...
set -u
build=$(cd "$1" && pwd)
seconds=$2
jobs=$3
shift 3
root=$(cd "$(dirname "$0")" && pwd)
samples=${MORVIK_SAMPLES_DIR:-$root/../../shared/samples}
keep=${FUZZ_KEEP_BYTES:-32768}
work=$build/fuzz-work

run_one() {
    local target=$1
    local seeds
    seeds=$(awk -v t="$target" '$1 == t { print $2 }' "$build/fuzz-seeds.txt")
    local dir=$work/$target
    rm -rf "$dir"
    mkdir -p "$dir/found" "$dir/samples" "$dir/merged" "$root/corpus/$target" "$root/regressions/$target"
    if [ -d "$samples" ]; then
        case $seeds in
            avi) cp "$samples"/*.avi "$dir/samples/" 2>/dev/null ;;
            dv) "$build/bin/morvik-fuzz-seeds" "$dir/samples" "$samples"/*.dv "$samples"/*.avi ;;
        esac
    fi
    local seedDir=$root/seeds/$seeds
    [ -d "$seedDir" ] || seedDir=
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$root/regressions/$target/" "$dir/found" "$root/corpus/$target" $seedDir "$dir/samples" \
        >"$dir/log" 2>&1
    local status=$?
    # What the run added, small inputs only, merged with the corpus into its smallest covering set.
    mkdir -p "$dir/small"
    find "$dir/found" "$root/corpus/$target" -type f -size -"$((keep + 1))"c -exec cp {} "$dir/small/" \;
    "$build/bin/fuzz_$target" -merge=1 -timeout=30 "$dir/merged" "$dir/small" >"$dir/merge.log" 2>&1 &&
        rm -rf "$root/corpus/$target" && mv "$dir/merged" "$root/corpus/$target"
    local done
    done=$(grep -E '^#[0-9]+.*DONE' "$dir/log" | tail -1)
    local executions
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
    local crashes
    crashes=$(grep -c -E '^(==[0-9]+==ERROR|SUMMARY: |.*runtime error:|ALARM: working on the last Unit)' "$dir/log")
    printf '%-12s status %d, executions %s, %s, corpus %s files (%s), problems %s\n' "$target" "$status" \
        "${executions:-?}" "$(echo "$done" | grep -o 'cov: [0-9]* ft: [0-9]*')" \
        "$(find "$root/corpus/$target" -type f | wc -l)" "$(du -sh "$root/corpus/$target" | cut -f1)" "$crashes" \
        | tee "$dir/summary"
}

for target in "$@"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n
    done
    run_one "$target" &
done
wait
