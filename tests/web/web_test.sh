#!/bin/sh
# The web edition driven in Debian's headless Chromium (tests/web/web_test.mjs).
# Usage: web_test.sh BUILD_WEB_DIR QKT
set -u
here=$(cd "$(dirname "$0")" && pwd)
for tool in node python3 compare; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x "${QKT_CHROMIUM:-/usr/bin/chromium-headless-shell}" ] || { echo "SKIP: no chromium-headless-shell"; exit 77; }
[ -f "$1/qktcalc.wasm" ] || { echo "SKIP: no web edition in $1 (make web)"; exit 77; }
[ -d "$here/node_modules/puppeteer-core" ] || { echo "SKIP: no puppeteer-core (npm ci in tests/web)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$here" && node web_test.mjs "$1" "$2" "$tmp"
