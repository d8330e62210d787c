#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and every test, starts a
# private sound server and printer, runs the suite, then runs it once more
# built with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
scripts/setup.sh test

jobs=$(nproc)
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d /tmp/sothmira-xdg.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

source scripts/services.sh
services_init
trap 'stop_services; rm -rf "$XDG_RUNTIME_DIR"' EXIT
start_pulse
start_cups

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOTHMIRA_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== installation and package"
# On a throwaway machine (CI runs as root) the package is installed for real too.
if [ "$(id -u)" -eq 0 ]; then
    export SOTHMIRA_CHECK_DEB_INSTALL=1
fi
scripts/check-install.sh build

echo "== fuzzing"
# Each reader of outside bytes for a bounded time, from the corpus in fuzz/corpus.
FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSOTHMIRA_WERROR=ON -DSOTHMIRA_SANITIZE=ON \
    -DSOTHMIRA_BUILD_ASSETS=OFF -DSOTHMIRA_PREBUILT_ASSETS_DIR="$top/build/bin" >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$top/scripts/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
