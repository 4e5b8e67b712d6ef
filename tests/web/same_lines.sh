#!/usr/bin/env bash
# A native program and its WebAssembly build under node must print the same, non-empty lines.
#   same_lines.sh <native program> <its .js> <artefact folder>
set -euo pipefail
mkdir -p "$3"
"$1" > "$3/native.txt"
node --no-experimental-fetch "$2" > "$3/web.txt"
[ -s "$3/native.txt" ] || { echo "the native program printed nothing"; exit 1; }
if ! cmp "$3/native.txt" "$3/web.txt"; then
  diff "$3/native.txt" "$3/web.txt" | head -20
  exit 1
fi
echo "$(wc -l < "$3/native.txt") lines alike"
