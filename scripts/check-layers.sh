#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. Every library shares one
# include root, so the compiler would let such an include through; this keeps the picture in
# docs/ARCHITECTURE.md true. tools/, tests/, bench/ and fuzz/ may include anything.
#   usage: scripts/check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layer of a path inside the tree, or nothing for a path outside the layers.
layer_of() {
  case "$1" in
    config/*) echo config ;;
    model/*) echo model ;;
    platform/widgets/*) echo widgets ;;
    platform/*) echo engine ;;
    core/*) echo core ;;
    persistence/*) echo persistence ;;
    services/*) echo services ;;
    scenes/*) echo scenes ;;
    app/*) echo app ;;
  esac
}

# The layers each layer may include (its own included). config/ is the build's generated settings.
allowed_for() {
  case "$1" in
    model) echo "model config" ;;
    engine) echo "engine" ;;
    widgets) echo "widgets engine" ;;
    core) echo "core widgets engine model config" ;;
    persistence) echo "persistence core widgets engine model config" ;;
    services) echo "services core widgets engine model config" ;;
    scenes) echo "scenes persistence services core widgets engine model config" ;;
    app) echo "app scenes persistence services core widgets engine model config" ;;
  esac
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
