#!/usr/bin/env bash
# Requests live across a suspension: a time request under way when the game is minimised, answered
# while it stays minimised longer than the request's 15 s bound, is honoured on return as if there
# had been no suspension, and no false "no internet" alert comes with the grant.
#   suspended_requests_e2e.sh <kenzuli> <devserver> <dev-server port> <artefact folder>
GAME=$1 DEVSERVER=$2 PORT=$3 ARTIFACTS=$4
source "$(dirname "$0")/lib.sh"
e2e_setup

log "1. the game runs with a verified time"
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"

log "2. a time request in flight, then suspended for longer than its bound"
# The time server now takes 6 s to answer. Every hundredth tick (about 14 s) the game saves, and each
# save asks for the time: minimise right after such a save, so that the request is on its way.
server "/__control/mode?set=slow&scope=time&ms=6000" > /dev/null || fail "devserver control failed"
store_stamp() { stat -c %y "$DATA"/settings-2* 2> /dev/null | sort | tr '\n' ' '; }
before=$(store_stamp)
store_changed() { [ "$(store_stamp)" != "$before" ]; }
wait_until 20 store_changed ||
  fail "no save from the game tick"
xdotool windowminimize "$WID"
log "saved by the tick, minimised"
wait_until 10 bash -c "[ \"\$(sqlite3 -readonly '$DATA/settings-2' \"SELECT value FROM entries WHERE key = 'runningOffline'\")\" != 0.0 ]" ||
  fail "the suspension did not save its marker"
# The answer comes while the loop is stopped. An hour passes on the server meanwhile (the grant's
# message then has the layout of the reference).
server "/__control/time?advance=3600" > /dev/null || fail "devserver control failed"
sleep 18
wmctrl -i -a "$WID"

log "3. on return: the grant alone, no connection alert"
wait_until 20 farming_alert_shown || fail "no offline farming alert after the return"
tap_point 160 $((OK_Y / 2))
# Both answers are in (the suspension's, then the grant's): nothing else may be open or come.
sleep 2
any_offline_alert_shown && { no_internet_alert_shown && fail "a request answered while suspended was reported as no internet"; fail "an alert stayed open"; }
server "/__control/mode?set=normal" > /dev/null
close_game
[ "$(stored runningOffline)" = 0.0 ] || fail "the marker was not cleared: $(stored runningOffline)"
log "PASS"
