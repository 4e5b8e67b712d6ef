#!/usr/bin/env bash
# The tests that run the HTTP client's worker thread, built with ThreadSanitizer in build-tsan (the
# tsan preset) and run by ctest: the client's own (tests/net: the dev server and a loopback https
# server) and the whole game against the dev server (tests/integration). Any report fails the run.
#   scripts/tsan.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}
jobs=${JOBS:-$(nproc)}

cmake --preset tsan -B "$build" -DKZ_WERROR="${WERROR:-OFF}" > /dev/null
cmake --build "$build" -j "$jobs" --target test_net test_integration devserver

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4"
cd "$build"
ctest --output-on-failure -j "$jobs" -L '^(net|integration)$'
