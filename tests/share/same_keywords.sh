#!/usr/bin/env bash
# The desktop entry and the AppStream metadata offer the same search words, per language, so a
# menu and a software centre find the program by the same words.
# Usage: same_keywords.sh DESKTOP_ENTRY METAINFO
set -euo pipefail
desktop=$1
metainfo=$2
failures=0
for language in "" en; do
    key=Keywords${language:+[$language]}
    from_desktop=$(awk -v key="$key" 'index($0, key "=") == 1 { print substr($0, length(key) + 2) }' \
        "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
    if [[ -z "$language" ]]; then
        pattern='<keyword>\([^<]*\)</keyword>'
    else
        pattern="<keyword xml:lang=\"$language\">\\([^<]*\\)</keyword>"
    fi
    from_metainfo=$(sed -n "s|^ *$pattern *\$|\\1|p" "$metainfo" | sort)
    if [[ -z "$from_desktop" || "$from_desktop" != "$from_metainfo" ]]; then
        echo "FAILED: keywords ${language:-de} differ (desktop entry < > metainfo):" >&2
        diff <(echo "$from_desktop") <(echo "$from_metainfo") >&2 || true
        failures=$((failures + 1))
    fi
done
[[ $failures -eq 0 ]] && echo "same keywords: passed"
