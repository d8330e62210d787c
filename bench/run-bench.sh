#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the benchmark offscreen with a private sound server of its own, so
# that the sound figures go through a real one (they say "pulse"; without
# PulseAudio installed they run on the clock and say "clock").
#
#   bench/run-bench.sh [build folder] [figure ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
[ $# -gt 0 ] && shift
# shellcheck source=../scripts/services.sh
. "$here/../scripts/services.sh"
services_init
trap stop_services EXIT
if command -v pulseaudio >/dev/null 2>&1; then
    start_pulse || echo "run-bench: going on without a sound server" >&2
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build/bench/sothmira-bench" "$@"
