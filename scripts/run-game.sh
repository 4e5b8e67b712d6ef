#!/usr/bin/env bash
# Starts the local time and partner server, runs the game in a window, stops the server after.
set -euo pipefail
build=${1:-build}
port=$(sed -n 's/.*devServerPort = \([0-9]*\);/\1/p' "$build/generated/config/build_settings.h")
"$build/tools/devserver/devserver" --port "$port" > "$build/devserver.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q listening "$build/devserver.log" && break; sleep 0.1; done
"$build/kenzuli"
