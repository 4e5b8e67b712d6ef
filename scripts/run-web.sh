#!/usr/bin/env bash
# Serves the web build on loopback: the site from a small static server, the dev server (time and
# partner services) on its own port answering the site's origin. Prints the address to open.
#   scripts/run-web.sh <web build folder> <native build folder>
set -euo pipefail
web="${1:-build-web}" native="${2:-build}"
site_port="${KZ_SITE_PORT:-8000}"
dev_port="$(sed -n 's/^KZ_DEV_PORT:STRING=//p' "$native/CMakeCache.txt")"
origin="http://127.0.0.1:$site_port"
"$native/tools/devserver/devserver" --port "$dev_port" --allow-origin "$origin" &
dev=$!
trap 'kill $dev 2> /dev/null || true' EXIT
echo "Open $origin/index.html (a phone's view: the browser's device toolbar). Ctrl-C stops."
/usr/bin/python3 -m http.server "$site_port" --bind 127.0.0.1 --directory "$web/site"
