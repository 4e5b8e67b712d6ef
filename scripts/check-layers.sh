#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. Every library shares one
# include root, so the compiler would let such an include through; this keeps the picture in
# docs/ARCHITECTURE.md true. tools/, tests/, bench/ and fuzz/ may include anything.
#   usage: scripts/check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# A room is a top folder; each may include the rooms listed for it (its own included). A path
# outside the rooms (tools/, tests/, bench/, fuzz/, a system header) is not checked.
# config/ is the build's generated settings.
allowed_for() {
  case "$1" in
    config) echo "config" ;;
    model) echo "model config" ;;
    engine) echo "engine" ;;
    toolkit) echo "toolkit engine" ;;
    core) echo "core toolkit engine model config" ;;
    persistence) echo "persistence core toolkit engine model config" ;;
    services) echo "services core toolkit engine model config" ;;
    scenes) echo "scenes persistence services core toolkit engine model config" ;;
    app) echo "app scenes persistence services core toolkit engine model config" ;;
  esac
}

# The room of a path inside the tree, or nothing for a path outside the rooms.
layer_of() {
  local room=${1%%/*}
  [ "$room" != "$1" ] && [ -n "$(allowed_for "$room")" ] && echo "$room"
  return 0
}

status=0
while IFS= read -r file; do
  own=$(layer_of "$file")
  [ -n "$own" ] || continue
  allowed=" $(allowed_for "$own") "
  while IFS=: read -r line header; do
    target=$(layer_of "$header")
    [ -n "$target" ] || continue
    if [[ "$allowed" != *" $target "* ]]; then
      echo "$file:$line: $own includes $header ($target is not below $own)"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1:\2/')
done < <(if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then git ls-files -co --exclude-standard -- '*.h' '*.cpp'
         else find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##'; fi)

[ $status -eq 0 ] && echo "every include points down"
exit $status
