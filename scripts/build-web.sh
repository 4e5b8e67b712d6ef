#!/usr/bin/env bash
# Builds the web site into <build>/site: the WebAssembly libraries from the cache (built there from
# Debian's sources when missing), then the game with Emscripten (the `web` preset).
#   scripts/build-web.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-web}"
source "$here/web-env.sh"
deps="$(JOBS="${JOBS:-6}" "$here/web-deps.sh")"
# KZ_WEB_CMAKE_ARGS: more -D settings (a release build's server addresses and secrets); WERROR=ON
# (CI) makes warnings errors. The configure output goes to a log of its own.
mkdir -p "$build"
# shellcheck disable=SC2086
cmake -S "$here/.." --preset web -B "$build" -DKZ_WEB_DEPS="$deps" -DKZ_WERROR="${WERROR:-OFF}" \
  ${KZ_WEB_CMAKE_ARGS:-} > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "${JOBS:-6}"
