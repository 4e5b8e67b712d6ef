#!/usr/bin/env bash
# `make run` on a machine without a display: one line that says what it needs, a non-zero exit, and
# neither the dev server nor the game started (they would run unseen until killed).
set -uo pipefail
script="$1"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for case in "no display" "unreachable display"; do
  if [ "$case" = "no display" ]; then
    env_args=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
  else
    # A display number no X server listens on: its socket file does not exist.
    n=900; while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    env_args=(-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=":$n")
  fi
  out=$(timeout 20 env "${env_args[@]}" bash "$script" "$build" 2>&1)
  rc=$?
  [ "$rc" -ne 124 ] || fail "$case: still running after 20 s"
  [ "$rc" -ne 0 ] || fail "$case: exit status 0"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$case: more than one line: $out"
  grep -q 'needs a display' <<< "$out" || fail "$case: says '$out'"
  grep -q 'xvfb-run' <<< "$out" || fail "$case: does not say how to get one: '$out'"
done
echo "ok"
