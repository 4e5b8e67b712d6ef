# Helpers of the end-to-end tests: a private X server with a window manager, the development
# server, the real game in its window, clicks in window pixels, screenshots, region checks against
# reference images and reads of the saved state. Sourced by the *_e2e.sh scenarios.
#
# A scenario sets: GAME (the kenzuli binary), DEVSERVER, PORT (the build's dev-server port; e2e_setup
# replaces it with the free one its dev server listens on),
# ARTIFACTS (folder for screenshots and logs), then calls e2e_setup.

set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REFERENCE="$E2E_DIR/reference"
WINDOW_SIZE=640x960     # two pixels per point: point (x, y) is pixel (2x, 2y)
SCRAMBLER_OFFSET=${SCRAMBLER_OFFSET:-4711}
STEP=0
pids_to_stop=()

log() { printf '[e2e %s] %s\n' "$(date +%H:%M:%S)" "$*"; }
fail() {
  log "FAIL: $*"
  shot "failure" 2> /dev/null || true
  exit 1
}

cleanup() {
  local i
  for ((i = ${#pids_to_stop[@]} - 1; i >= 0; i--)); do
    kill "${pids_to_stop[$i]}" 2> /dev/null || true
  done
  for ((i = ${#pids_to_stop[@]} - 1; i >= 0; i--)); do
    wait "${pids_to_stop[$i]}" 2> /dev/null || true
  done
  [ -n "${DATA:-}" ] && rm -rf "$DATA"
}

# Polls a command until it succeeds or `seconds` pass.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

e2e_setup() {
  for tool in Xvfb openbox xdotool wmctrl import compare convert sqlite3 curl; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (make deps installs it)"
  done
  rm -rf "$ARTIFACTS"
  mkdir -p "$ARTIFACTS"
  DATA=$(mktemp -d /tmp/kenzuli-e2e-XXXXXX)
  trap cleanup EXIT

  # A display number nobody uses: the server picks it and tells us once it is ready.
  local fdfile="$ARTIFACTS/display"
  Xvfb -displayfd 3 -screen 0 1024x1200x24 -nolisten tcp 3> "$fdfile" 2> "$ARTIFACTS/xvfb.log" &
  pids_to_stop+=($!)
  wait_until 10 test -s "$fdfile" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$fdfile")"
  log "X display $DISPLAY"

  openbox --sm-disable > "$ARTIFACTS/openbox.log" 2>&1 &
  pids_to_stop+=($!)
  wait_until 10 wmctrl -m > /dev/null 2>&1 || fail "openbox did not start"

  # On a free port (runs side by side must not meet), which the game is told with
  # KENZULI_SERVER_URL; PORT is that port from here on.
  "$DEVSERVER" --port 0 > "$ARTIFACTS/devserver.log" 2>&1 &
  pids_to_stop+=($!)
  wait_until 10 grep -q listening "$ARTIFACTS/devserver.log" || fail "devserver did not start: $(cat "$ARTIFACTS/devserver.log")"
  PORT=$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)$|\1|p' "$ARTIFACTS/devserver.log")
  [ -n "$PORT" ] || fail "devserver named no port: $(cat "$ARTIFACTS/devserver.log")"
}

# Starts the game on the saved state in $DATA and waits for its window.
start_game() {
  GAME_LOG="$ARTIFACTS/game-$((++LAUNCHES)).log"
  KENZULI_DATA_DIR="$DATA" KENZULI_WINDOW_SIZE=$WINDOW_SIZE KENZULI_SERVER_URL=http://127.0.0.1:$PORT SDL_AUDIODRIVER=dummy \
    "$GAME" > "$GAME_LOG" 2>&1 &
  GAME_PID=$!
  pids_to_stop+=($GAME_PID)
  WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" --name '^Kenzuli$' | head -1) ||
    fail "the game's window did not appear"
  [ -n "$WID" ] || fail "the game's window did not appear"
  local geometry
  geometry=$(xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$geometry" = "$WINDOW_SIZE" ] || fail "window is $geometry, expected $WINDOW_SIZE"
  log "game running (pid $GAME_PID, window $WID)"
}
LAUNCHES=0

# Closes the window as the player does and waits for the process to end; it must have written nothing.
close_game() {
  wmctrl -i -c "$WID"
  wait_until 15 bash -c "! kill -0 $GAME_PID 2> /dev/null" || fail "the game did not exit after its window closed"
  wait "$GAME_PID" 2> /dev/null || true
  [ ! -s "$GAME_LOG" ] || fail "the game wrote output: $(head -c 400 "$GAME_LOG")"
  cp "$DATA/settings-2" "$ARTIFACTS/settings-2-after-launch-$LAUNCHES" 2> /dev/null || true
}

# Saves a screenshot of the window as the next numbered artefact, in $SHOT.
shot() {
  STEP=$((STEP + 1))
  SHOT=$(printf '%s/%02d-%s.png' "$ARTIFACTS" "$STEP" "$1")
  # A window that is already gone would keep import waiting forever.
  timeout 10 import -window "${WID:-root}" "$SHOT" 2> /dev/null
}

# Forgets the last screenshot (a poll that did not find what it waited for).
drop_shot() {
  rm -f "$SHOT"
  STEP=$((STEP - 1))
}

# Clicks at a point of the 320 x 480 content (window pixels are twice the points).
tap_point() {
  xdotool mousemove --window "$WID" $(($1 * 2)) $(($2 * 2)) click 1
}

# Pixels of the region `geometry` (WxH+X+Y) of an image that differ by more than 10 % from the
# reference image reference/<name>.png.
region_difference() {
  local name=$1 geometry=$2 image=$3
  convert "$image" -crop "$geometry" +repage "$ARTIFACTS/.region.png"
  compare -metric AE -fuzz 10% "$REFERENCE/$name.png" "$ARTIFACTS/.region.png" null: 2>&1 || true
}

# Whether reference/<name>.png is to be recorded from this run: every one with E2E_RECORD=1, the
# missing ones with E2E_RECORD=missing.
recording() {
  [ "${E2E_RECORD:-0}" = 1 ] || { [ "${E2E_RECORD:-0}" = missing ] && [ ! -f "$REFERENCE/$1.png" ]; }
}

# Whether the window shows the reference region now (at most 1 % of its pixels differ). When
# recording, the region as it is becomes the reference instead (look at it before keeping it).
shows() {
  local name=$1 geometry=$2 diff size
  shot "$name"
  if recording "$name"; then
    mkdir -p "$REFERENCE"
    convert "$SHOT" -crop "$geometry" +repage "$REFERENCE/$name.png"
    return 0
  fi
  diff=$(region_difference "$name" "$geometry" "$SHOT")
  size=$(identify -format '%[fx:w*h]' "$REFERENCE/$name.png")
  LAST_DIFF=$diff
  [[ "$diff" =~ ^[0-9]+$ ]] && [ "$diff" -le $((size / 100)) ] && return 0
  drop_shot
  return 1
}

# Waits until the window shows the reference region; keeps the screenshot that showed it.
# When recording, waits `settle` seconds for the screen to come to rest first.
expect_shown() {
  local name=$1 geometry=$2 seconds=${3:-10} settle=${4:-3}
  if recording "$name"; then sleep "$settle"; fi
  wait_until "$seconds" shows "$name" "$geometry" ||
    { shot "$name-not-shown"; fail "never saw $name (last difference ${LAST_DIFF:-?} pixels)"; }
  log "saw $name"
}

# Where a template (reference/<name>.png, recorded from `geometry`) stands in the window's column
# of the template's width at the geometry's x: sets FOUND_Y and FOUND_DIFF (differing pixels).
# With a third argument "reuse", searches the last screenshot instead of taking a new one.
find_vertically() {
  local name=$1 geometry=$2 reuse=${3:-} width x out
  [ "$reuse" = reuse ] || shot "search-$name"
  if recording "$name"; then
    mkdir -p "$REFERENCE"
    convert "$SHOT" -crop "$geometry" +repage "$REFERENCE/$name.png"
  fi
  width=${geometry%%x*}
  x=$(echo "$geometry" | cut -d+ -f2)
  convert "$SHOT" -crop "${width}x960+$x+0" +repage "$ARTIFACTS/.strip.png"
  # Answers "<differing pixels> @ 0,<y>".
  out=$(compare -metric AE -fuzz 10% -subimage-search "$ARTIFACTS/.strip.png" "$REFERENCE/$name.png" null: 2>&1 || true)
  FOUND_DIFF=$(echo "$out" | sed -n 's/^\([0-9]*\) @ .*/\1/p')
  FOUND_Y=$(echo "$out" | sed -n 's/^[0-9]* @ [0-9]*,\([0-9]*\).*/\1/p')
  [ -n "$FOUND_Y" ] || FOUND_DIFF=999999
}

# A saved value (the JSON text of the store entry), read from the SQLite file as it stands.
stored() {
  sqlite3 -readonly "$DATA/settings-2" "SELECT value FROM entries WHERE key = '$1'"
}

# A scrambled value in plain form, to the hundredth: (v - K)^2 - K.
decoded() {
  awk -v v="$1" -v k="$SCRAMBLER_OFFSET" 'BEGIN { x = (v - k) * (v - k) - k; printf "%.2f\n", (x < 0 ? -int(-x * 100 + 0.5) : int(x * 100 + 0.5)) / 100 }'
}

server() {
  curl -sf "http://127.0.0.1:$PORT$1"
}

# Taps the big star until `n` taps have counted. A tap counts only while a small star is falling;
# one that counts changes the balance in the header within 250 ms, so each tap waits up to a second
# for the header to change before the next one (which also keeps well under the stars' supply).
tap_star_until_counted() {
  local n=$1 counted=0 attempts=0 before="$ARTIFACTS/.header-before.png" now="$ARTIFACTS/.header-now.png" diff
  import -window "$WID" -crop "$HEADER" +repage "$before"
  while [ $counted -lt "$n" ]; do
    attempts=$((attempts + 1))
    [ $attempts -le $((n * 4 + 4)) ] || fail "only $counted of $n taps on the star counted"
    tap_point 160 240
    local deadline=$((SECONDS + 2)) changed=0
    sleep 0.1
    while [ $SECONDS -lt $deadline ]; do
      import -window "$WID" -crop "$HEADER" +repage "$now"
      diff=$(compare -metric AE -fuzz 10% "$before" "$now" null: 2>&1 || true)
      if [[ "$diff" =~ ^[0-9]+$ ]] && [ "$diff" -gt 100 ]; then
        changed=1
        break
      fi
      sleep 0.1
    done
    if [ $changed = 1 ]; then
      counted=$((counted + 1))
      sleep 0.3  # the flash and the pulse are over: the header rests
      import -window "$WID" -crop "$HEADER" +repage "$before"
    fi
  done
  log "$counted taps counted in $attempts"
}
HEADER=290x84+185+4  # the balance (or title) in the header, between the side labels

# More places on the 640 x 960 window, from a known-good run.
FIRST_RUN_ALERT=560x640+40+160      # "Offline Farming" with the long first-run message
PPS=150x44+480+48                   # the points per second, right of the header
STUDENT_ROW=600x120+0+215           # first row of the people band, the list slid in
PURCHASE_DIALOG=600x340+20+310      # "Purchase Item?" for 15 points
OFFLINE_TITLE=330x56+155+328        # the title "Offline Farming" (its height varies with the message)
GONE_TEXT=230x36+115+396            # "You've been gone" at the start of the farming message
NO_INTERNET_TEXT=460x34+86+428      # "Offline farming requires an active", under the title of the short alert

dismiss_first_run_alert() {
  expect_shown first-run-alert "$FIRST_RUN_ALERT" 20
  tap_point 160 364  # its "OK"
}

# Whether an "Offline Farming" alert with the farming message is up; sets OK_Y, its button's pixel y.
farming_alert_shown() {
  find_vertically offline-title "$OFFLINE_TITLE"
  [ "$FOUND_DIFF" -le 20 ] || { drop_shot; return 1; }
  local title_y=$FOUND_Y
  find_vertically gone-text "$(echo "$GONE_TEXT" | cut -d+ -f1)+$(echo "$GONE_TEXT" | cut -d+ -f2)+$((title_y + 68))" reuse
  [ "$FOUND_DIFF" -le 40 ] || { drop_shot; return 1; }
  OK_Y=$((title_y + 242))
}

# The short "Offline Farming" alert of a failed time request is up; sets OK_Y.
no_internet_alert_shown() {
  find_vertically offline-title "$OFFLINE_TITLE"
  [ "$FOUND_DIFF" -le 20 ] || { drop_shot; return 1; }
  local title_y=$FOUND_Y
  find_vertically no-internet-text "$(echo "$NO_INTERNET_TEXT" | cut -d+ -f1)+$(echo "$NO_INTERNET_TEXT" | cut -d+ -f2)+$((title_y + 68))" reuse
  [ "$FOUND_DIFF" -le 40 ] || { drop_shot; return 1; }
  OK_Y=$((title_y + 203))
}

# Any "Offline Farming" alert is up.
any_offline_alert_shown() {
  find_vertically offline-title "$OFFLINE_TITLE"
  [ "$FOUND_DIFF" -le 20 ] || { drop_shot; return 1; }
}
