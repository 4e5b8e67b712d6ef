#!/usr/bin/env bash
# Starts the local time and partner server, runs the game in a window, stops the server after.
# `run-game.sh --check-display` only checks that there is a screen to show the window on.
set -euo pipefail

# Without a display the game would run on, unseen, until killed: say so and stop instead.
check_display() {
  [ -n "${SDL_VIDEODRIVER:-}" ] && return 0  # the caller chose the video driver
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  if [ -n "${DISPLAY:-}" ]; then
    command -v xdpyinfo > /dev/null || return 0
    xdpyinfo > /dev/null 2>&1 && return 0
  fi
  echo "make run needs a display: start it in a desktop session, or under a virtual one with 'xvfb-run -a make run'" >&2
  exit 2
}

check_display
[ "${1:-}" = "--check-display" ] && exit 0

build=${1:-build}
port=$(sed -n 's/.*devServerPort = \([0-9]*\);/\1/p' "$build/generated/config/build_settings.h")
"$build/tools/devserver/devserver" --port "$port" > "$build/devserver.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q listening "$build/devserver.log" && break; sleep 0.1; done
"$build/kenzuli"
