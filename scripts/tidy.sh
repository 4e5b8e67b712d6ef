#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy over every C++ source of the game and its tools (the
# tests, benchmarks and fuzz targets aside, and engine/web/, which only the browser build
# compiles); fails on any finding and names it. The compile commands come from a configure of its
# own (clang, without precompiled headers, which clang-tidy cannot read from g++): nothing is built.
#   scripts/tidy.sh [folder for the compile commands]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tidy}
jobs=${JOBS:-$(nproc)}
command -v run-clang-tidy > /dev/null || { echo "clang-tidy is not installed (scripts/install-deps.sh)"; exit 1; }

mkdir -p "$build"
cmake --preset dev -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DBUILD_TESTING=OFF -DKZ_BENCH=OFF > "$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }

mapfile -t files < <(git ls-files -- 'app/*.cpp' 'core/*.cpp' 'model/*.cpp' 'persistence/*.cpp' 'engine/*.cpp' \
                       'scenes/*.cpp' 'services/*.cpp' 'toolkit/*.cpp' 'tools/*.cpp' | grep -v '^engine/web/')
regex="^$PWD/($(printf '%s\n' "${files[@]}" | sed 's/[.]/[.]/g' | paste -sd '|'))\$"
if run-clang-tidy -p "$build" -j "$jobs" -quiet "$regex" > "$build/tidy.log" 2>&1; then
  echo "clang-tidy: no findings in ${#files[@]} files"
else
  grep -E '(warning|error):' "$build/tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u
  echo "clang-tidy found the above (the whole output: $build/tidy.log)"
  exit 1
fi
