#!/usr/bin/env bash
# A window resized while the game runs lays the screen out again: from 640 x 960 to 540 x 960 the
# visible area loses 25 points on each side, and the header's right-hand labels move in with the
# visible edge instead of being cut off by it.
#   resize_e2e.sh <kenzuli> <devserver> <dev-server port> <artefact folder>
GAME=$1 DEVSERVER=$2 PORT=$3 ARTIFACTS=$4
source "$(dirname "$0")/lib.sh"
e2e_setup

# The right end of the white text in a band of window rows (x0 y0 width height), in window pixels.
text_right_edge() {
  local geometry
  geometry=$(convert "$SHOT" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 85% -format '%@' info:)
  # "%@" is the trimmed box "WxH+X+Y" of what is not background.
  local w=${geometry%%x*} x=${geometry#*+}
  echo $(($1 + w + ${x%%+*}))
}

start_game
dismiss_first_run_alert
sleep 1
shot before-resize
before=$(text_right_edge 400 52 240 36)
log "points per second label ends at pixel $before of 640"
[ "$before" -ge 612 ] && [ "$before" -le 626 ] || fail "before the resize the label ends at $before, expected 620"

xdotool windowsize --sync "$WID" 540 960 || fail "the window could not be resized"
sleep 1
shot after-resize
width=$(identify -format '%w' "$SHOT")
[ "$width" = 540 ] || fail "the window is $width pixels wide, expected 540"
after=$(text_right_edge 300 52 240 36)
log "after the resize it ends at pixel $after of 540"
# 10 points inside the new visible edge: (320 - 10 - 25 - 25) * 2 = 520 pixels.
[ "$after" -ge 512 ] && [ "$after" -le 526 ] || fail "after the resize the label ends at $after, expected 520"
close_game
log "PASS"
