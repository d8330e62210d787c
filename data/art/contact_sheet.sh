#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays the 26 built cards out on one PNG, upright and reversed, for looking
# the deck over as a whole.
#
#   data/art/contact_sheet.sh BUILD_DIR [OUTPUT.png] [SCALE]
#
# BUILD_DIR is a configured and built tree (its bin/ holds NX1.GIF ...).
# Writes OUTPUT.png (default /tmp/sothmira-cards.png) and, beside it,
# OUTPUT-reversed.png with every card as it lies when drawn reversed.
set -eu

build=${1:?usage: contact_sheet.sh BUILD_DIR [OUTPUT.png] [SCALE]}
out=${2:-/tmp/sothmira-cards.png}
scale=${3:-1}
tool="$build/data/art/tools/svg2gif"
data="$build/bin"

[ -x "$tool" ] || { echo "contact_sheet.sh: no $tool; build the sothmira_art target first" >&2; exit 1; }

cards=""
n=1
while [ "$n" -le 26 ]; do
    [ -f "$data/NX$n.GIF" ] || { echo "contact_sheet.sh: missing $data/NX$n.GIF" >&2; exit 1; }
    cards="$cards $data/NX$n.GIF"
    n=$((n + 1))
done

# shellcheck disable=SC2086 # the card list is meant to split into words
"$tool" --sheet "$out" --columns 7 --scale "$scale" $cards
# shellcheck disable=SC2086
"$tool" --sheet "${out%.png}-reversed.png" --columns 7 --scale "$scale" --flip $cards
echo "$out"
echo "${out%.png}-reversed.png"
