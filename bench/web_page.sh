#!/usr/bin/env bash
# Figures of the web version in headless Chromium at a phone's 844×390 in landscape: the
# compressed download, the seconds from loading the page to the opening screen and to the hub,
# and frames per second over ten seconds of running through level 1 with a finger on the
# joystick, at device pixel ratios 1 and 2. Needs the web build and ./scripts/setup.sh --web.
#
#   bench/web_page.sh [PAGE_DIR]     (default build/web)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page="${1:-$root/build/web}"
for dpr in 1 2; do
  node "$root/tests/web/browser_test.mjs" "$page" "$root/build/web-test" --bench --dpr "$dpr"
done
