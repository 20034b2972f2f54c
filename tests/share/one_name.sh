#!/usr/bin/env bash
# The desktop entry and the AppStream metadata give the program one name, untranslated and the
# same in both, as its window and its messages have it: a user looks for one name in every
# language. They name one icon too, the one the window carries (tests/x11/window_hints.sh).
# Usage: one_name.sh DESKTOP_ENTRY METAINFO
set -euo pipefail
desktop=$1
metainfo=$2
source "$(dirname "$0")/../support/failures.sh"

translated=$(grep -E '^Name\[' "$desktop" || true)
[[ -z "$translated" ]] || fail "desktop entry translates its name: $translated"
translated=$(grep -E '<name xml:lang=' "$metainfo" || true)
[[ -z "$translated" ]] || fail "metainfo translates its name: $translated"

from_desktop=$(sed -n 's/^Name=//p' "$desktop")
# The component's own name, a child of <component>, not its developer's.
from_metainfo=$(sed -n 's|^  <name>\([^<]*\)</name> *$|\1|p' "$metainfo")
[[ -n "$from_desktop" && "$from_desktop" == "$from_metainfo" ]] ||
    fail "desktop entry names '$from_desktop', metainfo '$from_metainfo'"

from_desktop=$(sed -n 's/^Icon=//p' "$desktop")
from_metainfo=$(sed -n 's|^ *<icon type="stock">\([^<]*\)</icon> *$|\1|p' "$metainfo")
[[ -n "$from_desktop" && "$from_desktop" == "$from_metainfo" ]] ||
    fail "desktop entry's icon '$from_desktop', metainfo's '$from_metainfo'"

finish "one name"
