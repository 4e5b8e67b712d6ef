#!/usr/bin/env bash
# Builds the web site into <build>/site: the WebAssembly libraries from the cache (built there from
# Debian's sources when missing), then the game with Emscripten.
#   scripts/build-web.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-web}"
source "$here/web-env.sh"
deps="$(JOBS="${JOBS:-6}" "$here/web-deps.sh")"
# KZ_WEB_CMAKE_ARGS: more -D settings (a release build's server addresses and secrets).
# shellcheck disable=SC2086
mkdir -p "$build"
# emcmake echoes its command line, which may hold a release's secrets: that line is left out.
emcmake cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=Release -DKZ_DEV_SETTINGS=ON -DKZ_WEB_DEPS="$deps" \
  ${KZ_WEB_CMAKE_ARGS:-} 2>&1 | sed '/^configure: /d' > "$build/configure.log" ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "${JOBS:-6}"
