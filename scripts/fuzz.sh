#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a
# bounded time, starting from the corpus kept in fuzz/corpus/<target> and
# the inputs that once made it fail (tests/robustness/fuzz-regressions/).
# The corpus is copied to a scratch folder first: the repository is never
# written. Fails when a target crashes; the input is kept and its path
# printed, to be added to fuzz-regressions/<target>/ once mended.
#
#   FUZZ_SECONDS   time per target (default 60)
#   FUZZ_TARGETS   the targets to run (default: all four)
#   FUZZ_JOBS      build jobs (default: the number of cores)
#   FUZZ_BUILD_DIR the build folder (default: build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-"media_commands cursor_files character_file mp3_header"}
jobs=${FUZZ_JOBS:-$(nproc)}
build=${FUZZ_BUILD_DIR:-"$top/build-fuzz"}

clangxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$clangxx" ]; then
    echo "fuzz: no clang++ found" >&2
    exit 1
fi

echo "== fuzz build ($clangxx)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clangxx" \
    -DSOTHMIRA_FUZZ=ON -DSOTHMIRA_BUILD_TESTS=OFF -DSOTHMIRA_BUILD_ASSETS=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j"$jobs" --target $targets

scratch=$(mktemp -d /tmp/sothmira-fuzz.XXXXXX)
keep_scratch=0
trap '[ "$keep_scratch" = 1 ] || rm -rf "$scratch"' EXIT

export QT_QPA_PLATFORM=offscreen
failed=""
for target in $targets; do
    work="$scratch/$target"
    mkdir -p "$work/corpus" "$work/crashes"
    cp -r "fuzz/corpus/$target/." "$work/corpus/"
    regressions="tests/robustness/fuzz-regressions/$target"
    if [ -d "$regressions" ]; then
        cp -r "$regressions/." "$work/corpus/"
    fi
    echo "== fuzz $target for ${seconds}s"
    set +e
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/crashes/" "$work/corpus" >"$work/log" 2>&1
    status=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
    echo "fuzz $target: ${runs:-?} executions, exit $status"
    if [ "$status" -ne 0 ]; then
        failed="$failed $target"
        keep_scratch=1
        tail -n 60 "$work/log" >&2
        echo "fuzz $target: failing input(s) kept in $work/crashes/" >&2
        ls -l "$work/crashes/" >&2 || true
    fi
done

if [ -n "$failed" ]; then
    echo "fuzz: failed:$failed" >&2
    exit 1
fi
echo "fuzz: no failure"
