#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the windows' translation files (translations/*.ts) up to date with
# the sources: new texts come in unfinished, texts gone from the sources go.
# The build never writes these files; run this after changing a window's
# texts, translate what it marks unfinished, and commit both.
#
#   scripts/update-translations.sh               updates translations/ in place
#   scripts/update-translations.sh --into DIR    updates copies in DIR, keeping
#                                                texts gone from the sources as
#                                                vanished (the completeness check)
#
# Two sets, each translated on its own: sothmira_<lang>.ts for the main
# window, its menus and views, the printout and the program (src/ui less
# the journal's windows, and src/app), and sothmira_journal_<lang>.ts for
# the journal's windows (the files named in journal_windows, and src/journal).
# LUPDATE names the lupdate to run; Debian's is in /usr/lib/qt6/bin.
set -euo pipefail
cd "$(dirname "$0")/.."

languages=(es fr de)
journal_windows=(journalmenu journalwindow journaldialogs statisticswindow readingentrydialog
    readingnotesdialog readingkeeper spreaddesigner)

into=translations
keep_vanished=0
case "${1:-}" in
    "") ;;
    --into)
        into=${2:?usage: scripts/update-translations.sh [--into DIR]}
        keep_vanished=1
        ;;
    *)
        echo "usage: scripts/update-translations.sh [--into DIR]" >&2
        exit 2
        ;;
esac

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
    for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            lupdate=$candidate
            break
        fi
    done
fi
[ -n "$lupdate" ] || { echo "update-translations: no lupdate (Debian: apt-get install qt6-l10n-tools)" >&2; exit 1; }

is_journal_window() {
    local base
    base=$(basename "${1%.*}")
    local name
    for name in "${journal_windows[@]}"; do
        [ "$base" = "$name" ] && return 0
    done
    return 1
}

window_sources=()
journal_sources=()
for file in src/ui/*.h src/ui/*.cpp; do
    if is_journal_window "$file"; then
        journal_sources+=("$file")
    else
        window_sources+=("$file")
    fi
done
window_sources+=(src/app/*.h src/app/*.cpp)
journal_sources+=(src/journal/*.h src/journal/*.cpp)

options=(-silent -locations none -source-language en -I src)
[ "$keep_vanished" = 1 ] || options+=(-no-obsolete)

mkdir -p "$into"
for set in sothmira sothmira_journal; do
    if [ "$set" = sothmira ]; then
        sources=("${window_sources[@]}")
    else
        sources=("${journal_sources[@]}")
    fi
    for language in "${languages[@]}"; do
        ts="$into/${set}_${language}.ts"
        if [ "$into" != translations ] && [ -f "translations/${set}_${language}.ts" ]; then
            cp "translations/${set}_${language}.ts" "$ts"
        fi
        "$lupdate" "${options[@]}" -target-language "$language" "${sources[@]}" -ts "$ts"
    done
done
