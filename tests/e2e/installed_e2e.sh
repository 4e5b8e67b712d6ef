#!/usr/bin/env bash
# The installed game runs from anywhere: `cmake --install` into a temporary prefix, the installed tree
# moved elsewhere as a whole, the game started from a folder that holds nothing of it. Its first-run
# alert and header look as the build tree's do (pictures, fonts and theme found). The same tree
# without its data folder names the folders it looked in and exits at once.
#   installed_e2e.sh <cmake> <build folder> <configured data folder> <devserver> <dev-server port> <artefact folder>
CMAKE=$1 BUILD=$2 CONFIGURED_DATA=$3 DEVSERVER=$4 PORT=$5 ARTIFACTS=$6
source "$(dirname "$0")/lib.sh"
e2e_setup
root=$(mktemp -d /tmp/kenzuli-installed-XXXXXX)
trap 'cleanup; rm -rf "$root"' EXIT

log "1. install into $root/prefix, move it to $root/moved"
"$CMAKE" --install "$BUILD" --prefix "$root/prefix" > "$ARTIFACTS/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$ARTIFACTS/install.log")"
mv "$root/prefix" "$root/moved"
GAME="$root/moved/bin/kenzuli"
[ -x "$GAME" ] || fail "no game in $root/moved/bin"
links=$(find "$root/moved" -type l)
[ -z "$links" ] || fail "the install holds links into other folders: $links"
mkdir "$root/elsewhere"
cd "$root/elsewhere"

log "2. started from $PWD: drawn as in the build tree"
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"
close_game

log "3. without its data folder: says where it looked, opens nothing"
mv "$root/moved/share" "$root/share-aside"
if [ -d "$CONFIGURED_DATA" ]; then
  log "skipped: this machine has an installed copy in $CONFIGURED_DATA, which the game would use"
else
  status=0
  KENZULI_DATA_DIR="$DATA" SDL_AUDIODRIVER=dummy timeout 20 "$GAME" > "$ARTIFACTS/missing.log" 2>&1 || status=$?
  [ $status = 1 ] || fail "a game without its assets exited with $status, expected 1"
  for place in "$root/moved/bin/assets" "$root/moved/share/kenzuli" "$CONFIGURED_DATA"; do
    grep -qxF "  $place" "$ARTIFACTS/missing.log" || fail "the message does not name $place: $(cat "$ARTIFACTS/missing.log")"
  done
fi
log "PASS"
