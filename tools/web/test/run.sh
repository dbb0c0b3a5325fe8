#!/usr/bin/env bash
# The browser test of the web build: installs puppeteer-core from the lock file once (never a
# browser: the test drives Debian's chromium), then plays build-web/site in headless chromium as
# a phone. Screenshots go to <build-web>/screens/, the measured figures to
# <build-web>/browser-figures.json.
#   bash tools/web/test/run.sh [build-web] [--turned-hub]
set -euo pipefail
build=${1:-build-web}
shift || true
here=$(cd "$(dirname "$0")" && pwd)

for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "browser test: $tool is missing (bash tools/install-deps.sh web)" >&2; exit 1; }
done

# npm ci starts from nothing every time, so it runs only when the lock file changed.
stamp=$here/node_modules/.tavoro-lock
if ! cmp -s "$here/package-lock.json" "$stamp"; then
  if ! (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
    echo "browser test: npm ci of tools/web/test failed (is the npm registry reachable?)" >&2
    exit 1
  fi
  cp "$here/package-lock.json" "$stamp"
fi

rm -rf "$build/screens"
exec node "$here/browser-test.mjs" "$build/site" "$build/screens" --figures "$build/browser-figures.json" "$@"
