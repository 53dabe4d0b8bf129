#!/usr/bin/env bash
# Figures of the web version in headless Chromium, emulated as a phone (touch, 844×390
# landscape), each run printed as one line of JSON by tests/web/browser_test.mjs:
#   - the seconds from loading the page to the opening screen's first frame and to the hub on
#     Lighthouse's slow phone network (1.6 Mbit/s, 150 ms round trips), with the download;
#   - frames per second over ten seconds of running through level 1 with a finger on the
#     joystick at device pixel ratio 3, with and without the processor slowed down 4 times, each
#     beside a pixel-ratio-1 control run in the same way right before it (software drawing here
#     swings with the machine's load, so only the pair says something);
#   - Lighthouse's mobile scores (performance, accessibility, best practices, SEO) for the page
#     as tools/serve_web.py sends it.
# Needs the web build and ./scripts/setup.sh --web (Chromium, puppeteer-core and Lighthouse).
#
#   bench/web_page.sh [PAGE_DIR]     (default build/web/page)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page="${1:-$root/build/web/page}"
tester="$root/build/web-test"
test="$root/tests/web/browser_test.mjs"

echo "# first frame and hub on the slow network"
node "$test" "$page" "$tester" --bench --slow-network
for slowdown in 1 4; do
  echo "# level 1 frame rate, processor slowed ${slowdown}x: control at pixel ratio 1, then 3"
  node "$test" "$page" "$tester" --bench --dpr 1 --slowdown "$slowdown"
  node "$test" "$page" "$tester" --bench --dpr 3 --slowdown "$slowdown"
done

echo "# Lighthouse (mobile)"
lighthouse="$tester/node_modules/lighthouse/cli/index.js"
if [ ! -f "$lighthouse" ]; then
  echo "Lighthouse is not installed in $tester (./scripts/setup.sh --web)" >&2
  exit 1
fi
chromium=$(command -v chromium || command -v chromium-browser || command -v google-chrome)
log=$(mktemp)
python3 "$root/tools/serve_web.py" "$page" --port 0 >"$log" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log" "$log.json"' EXIT
for _ in $(seq 50); do grep -q 'http://' "$log" && break; sleep 0.1; done
url=$(grep -o 'http://[0-9.:]*/' "$log" | head -1)
flags="--headless=new --enable-unsafe-swiftshader --use-angle=swiftshader --disable-gpu-sandbox"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
CHROME_PATH="$chromium" node "$lighthouse" "$url" --quiet --output=json --output-path="$log.json" \
  --only-categories=performance,accessibility,best-practices,seo --chrome-flags="$flags"
node -e '
  const r = JSON.parse(require("fs").readFileSync(process.argv[1]));
  const score = (c) => Math.round(r.categories[c].score * 100);
  const failed = (c) => r.categories[c].auditRefs
    .filter((a) => a.weight > 0 && r.audits[a.id].score !== null && r.audits[a.id].score < 1)
    .map((a) => a.id);
  console.log(JSON.stringify({
    performance: score("performance"), accessibility: score("accessibility"),
    bestPractices: score("best-practices"), seo: score("seo"),
    largestContentfulPaintSeconds: Math.round(r.audits["largest-contentful-paint"].numericValue / 10) / 100,
    totalBlockingTimeSeconds: Math.round(r.audits["total-blocking-time"].numericValue / 10) / 100,
    notFull: { accessibility: failed("accessibility"), bestPractices: failed("best-practices"),
               seo: failed("seo") },
  }));' "$log.json"
