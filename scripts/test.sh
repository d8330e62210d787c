#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Sothmira and runs its tests, with a private sound server and printer.
#
#   scripts/test.sh              the layout check and the whole suite on a plain build:
#                                a contributor's loop
#   scripts/test.sh --full       also the slow tests (music on a busy machine, fifty
#                                answers of Isis, quitting under load), the sound tests
#                                once more on PipeWire, the install and
#                                package check, the fuzzing, and the suite once more
#                                built with the address and undefined-behaviour sanitizers
#   scripts/test.sh --stress N   only the quit hunt: N runs with both cores loaded
#   scripts/test.sh --tsan       the threads' hunt: the tests that run threads (CTest
#                                label threads), and the quit hunt, built with the
#                                thread sanitizer (build-tsan/)
#
# Under --full, or whenever CI is set, a sound server or printer that does
# not start fails the run, and so does every test that needs one. A plain
# run goes on without them and says at the end which tests skipped and why.
# The package is installed into the system only under --full with CI set.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

depth=plain
stress_runs=0
case "${1:-}" in
    "") ;;
    --full) depth=full ;;
    --stress)
        depth=stress
        stress_runs=${2:-300}
        ;;
    --tsan) depth=tsan ;;
    *)
        echo "usage: scripts/test.sh [--full | --stress RUNS | --tsan]" >&2
        exit 2
        ;;
esac
require_services=0
if [ "$depth" != plain ] || [ -n "${CI:-}" ]; then
    require_services=1
fi

scripts/setup.sh test

jobs=$(nproc)
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d /tmp/sothmira-xdg.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
# The program run by the tests, the quit hunt and the benchmark keeps its
# journal here, never in the user's own data folder.
export XDG_DATA_HOME="$XDG_RUNTIME_DIR/data"
export QT_QPA_PLATFORM=offscreen
# Object files are shared between clones and build folders of this machine.
export CCACHE_BASEDIR="$top"

source scripts/services.sh
services_init
trap 'stop_services; rm -rf "$XDG_RUNTIME_DIR"' EXIT
if [ "$require_services" = 1 ]; then
    export SOTHMIRA_REQUIRE_SERVICES=1
    start_pulse || { echo "test: the sound server is required for this run and did not start" >&2; exit 1; }
    start_cups || { echo "test: the test printer is required for this run and did not start" >&2; exit 1; }
else
    start_pulse || true
    start_cups || true
fi

# Names the step that starts, with the time the run has taken so far.
stage() {
    echo "== $1 (at ${SECONDS}s)"
}

# Configures `folder` with Ninja and ccache when the folder is new; a folder
# set up otherwise before is kept as it is.
configure() {
    local folder=$1
    shift
    local generator=()
    if [ ! -f "$folder/CMakeCache.txt" ]; then
        generator=(-G Ninja)
        if command -v ccache >/dev/null; then
            generator+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
        fi
    fi
    cmake -S . -B "$folder" "${generator[@]}" "$@" >/dev/null
}

# Prints the test functions that skipped in the last ctest run of `folder`.
report_skips() {
    local log="$1/Testing/Temporary/LastTest.log"
    [ -f "$log" ] || return 0
    local skips
    skips=$(grep -E '^SKIP +: ' "$log" | sed -E 's/^SKIP +: +//' | sort -u || true)
    if [ -n "$skips" ]; then
        echo "== skipped ($(printf '%s\n' "$skips" | wc -l)):"
        printf '%s\n' "$skips" | sed 's/^/  /'
    fi
}

stage "layout"
# Every C++ file as clang-format 14 lays it out (.clang-format); a file
# that differs fails the run before anything is built. To lay them out:
#   clang-format-14 -i $(git ls-files '*.cpp' '*.h')
if git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror ||
        { echo "test: the files above differ from .clang-format's layout" >&2; exit 1; }
else
    echo "test: not a git checkout; the layout is not checked"
fi

stage "build"
# The benchmark, its probe in the program (which the quit hunt follows) and
# the hand-driven tools are built here too; a plain configure has none.
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOTHMIRA_WERROR=ON -DSOTHMIRA_BUILD_BENCH=ON \
    -DSOTHMIRA_BUILD_TOOLS=ON
cmake --build build -j"$jobs"

if [ "$depth" = tsan ]; then
    stage "thread sanitizer build"
    configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOTHMIRA_WERROR=ON -DSOTHMIRA_TSAN=ON -DSOTHMIRA_BENCH_PROBE=ON \
        -DSOTHMIRA_BUILD_ASSETS=OFF -DSOTHMIRA_PREBUILT_ASSETS_DIR="$top/build/bin"
    cmake --build build-tsan -j"$jobs"
    stage "threads under the thread sanitizer"
    # Qt and PulseAudio are not built with the sanitizer: what they do
    # among themselves is theirs; a race that reaches our code is ours.
    export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$top/scripts/tsan.supp"
    ctest --test-dir build-tsan --output-on-failure -L threads
    python3 scripts/quit-stress.py build-tsan/bin/sothmira "${TSAN_QUIT_RUNS:-60}" --load 2
    exit 0
fi

# Preloaded into the quit hunt: fails a run that tears down the sound
# server's connection unsafely (see tests/support/pulselockwatch.cpp).
pulse_watch="$top/build/tests/support/libpulse_lock_watch.so"

if [ "$depth" = stress ]; then
    stage "quit hunt: $stress_runs runs, both cores loaded"
    python3 scripts/quit-stress.py build/bin/sothmira "$stress_runs" --load 2 --preload "$pulse_watch"
    exit 0
fi

stage "tests"
status=0
# Twice as many tests as cores: the longest spend more than half their time
# waiting on the program's timers.
ctest --test-dir build --output-on-failure -j"$((jobs * 2))" -LE slow || status=1
report_skips build
if [ "$depth" = plain ]; then
    stage "done"
    exit $status
fi

stage "slow tests"
# One at a time: they measure sound against a busy machine of their own.
ctest --test-dir build --output-on-failure -L slow || status=1
report_skips build
stage "sound tests on PipeWire"
# The same tests once more against PipeWire's server, as a GNOME desktop
# runs it; the server-return test starts PipeWire servers of its own. A test
# may run twice here: without real-time scheduling (a container gives none)
# PipeWire's own graph can miss a period while both cores are busy, which
# the busy-machine test hears as a gap of about 10 ms.
pipewire_folder="$SERVICES_DIR/pipewire"
if tests/support/sound-server.sh start pipewire "$pipewire_folder"; then
    PULSE_SERVER="unix:$pipewire_folder/native" SOTHMIRA_TEST_SOUND_SERVER=pipewire \
        ctest --test-dir build --output-on-failure -L sound --repeat until-pass:2 || status=1
    report_skips build
else
    echo "test: PipeWire did not start" >&2
    status=1
fi
tests/support/sound-server.sh stop-all "$pipewire_folder" || true
stage "quitting under load"
python3 scripts/quit-stress.py build/bin/sothmira 40 --load 2 --preload "$pulse_watch" || status=1
[ $status = 0 ] || exit $status

stage "installation and package"
if [ -n "${CI:-}" ] && [ "$(id -u)" -eq 0 ]; then
    # A throwaway machine: the package is installed for real too.
    export SOTHMIRA_CHECK_DEB_INSTALL=1
fi
# The package is made from a build as a person or a distribution configures
# it: no tests, benchmark or tools. Its objects come from the compiler cache.
configure build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOTHMIRA_WERROR=ON -DSOTHMIRA_BUILD_TESTS=OFF \
    -DSOTHMIRA_BUILD_ASSETS=OFF -DSOTHMIRA_PREBUILT_ASSETS_DIR="$top/build/bin"
cmake --build build-package -j"$jobs"
scripts/check-install.sh build-package

stage "fuzzing"
# Each reader of outside bytes for a bounded time, from the corpus in fuzz/corpus.
FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh

stage "sanitizer build"
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DSOTHMIRA_WERROR=ON -DSOTHMIRA_SANITIZE=ON -DSOTHMIRA_BENCH_PROBE=ON \
    -DSOTHMIRA_BUILD_ASSETS=OFF -DSOTHMIRA_PREBUILT_ASSETS_DIR="$top/build/bin"
cmake --build build-asan -j"$jobs"
stage "tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$top/scripts/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE slow
report_skips build-asan
stage "done"
