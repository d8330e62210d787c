#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a window's text is not translated in every language: lupdate is
# run over the sources into copies of translations/*.ts, and any message it
# then marks unfinished (new, changed or never translated), vanished or
# obsolete (translated once, gone from the sources) is named.
#
#   scripts/check-translations.sh [LUPDATE]
set -euo pipefail
cd "$(dirname "$0")/.."

[ -z "${1:-}" ] || export LUPDATE=$1
copies=$(mktemp -d /tmp/sothmira-ts.XXXXXX)
trap 'rm -rf "$copies"' EXIT

scripts/update-translations.sh --into "$copies"

status=0
for ts in "$copies"/*.ts; do
    name=$(basename "$ts")
    [ -f "translations/$name" ] || { echo "check-translations: translations/$name is missing" >&2; status=1; }
    # Each message's source text and the state of its translation, one line each.
    problems=$(python3 - "$ts" <<'PY'
import sys
import xml.etree.ElementTree as tree

for context in tree.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        translation = message.find("translation")
        state = translation.get("type") if translation is not None else "missing"
        if state in ("unfinished", "vanished", "obsolete", "missing"):
            print(f"  {state}: {name}: {message.findtext('source')!r}")
PY
)
    if [ -n "$problems" ]; then
        echo "check-translations: $name:" >&2
        printf '%s\n' "$problems" >&2
        status=1
    fi
done
[ $status = 0 ] && echo "check-translations: every message is translated in every language"
exit $status
