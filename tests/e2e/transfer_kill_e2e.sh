#!/usr/bin/env bash
# A partner transfer cut off by kill -9 with the real game in a real window: once with the
# "KVG Request" alert still open, once with the user check in flight and the game suspended, once
# just after the points request left, with the partner answering 20 s late. The transfer is stored
# with the balance it was taken from; the next start gives back what never reached the partner, and
# shows what may have as pending until the partner's count says it arrived. A last transfer then
# succeeds: what the game had before is what it has after plus what the partner received, each
# transfer counted once. Read from the store, the dev server and the screen.
#   transfer_kill_e2e.sh <kenzuli> <devserver> <dev-server port> <artefact folder>
GAME=$1 DEVSERVER=$2 PORT=$3 ARTIFACTS=$4
source "$(dirname "$0")/lib.sh"
e2e_setup

KVG_REQUEST=520x150+60+345      # "KVG Request" and the start of its message
USERNAME_WINDOW=300x60+170+238  # the title bar of "Send to KVG"
PENDING_LINE=280x34+180+115     # "Sending 4.00 to Kage…" under the header bar

# From the game scene: the settings band, "Send Points", the name typed and the input ended, until
# the "KVG Request" alert is up.
start_transfer() {
  tap_point 280 450  # the settings band
  sleep 1
  tap_point 160 338  # "Send Points"
  expect_shown username-window "$USERNAME_WINDOW" 10 1
  tap_point 160 328  # the name input
  sleep 0.3
  xdotool key --window "$WID" --delay 30 --repeat 12 BackSpace
  xdotool type --window "$WID" --delay 50 "$1"
  sleep 0.3
  tap_point 160 210  # outside the input, which ends it
  expect_shown kvg-request "$KVG_REQUEST" 10 1
}
press_request_ok() { tap_point 160 290; }

# Whether two amounts are the same (a decoded 0 prints as -0.00 as often as 0.00).
same_amount() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 == b + 0) }'; }

transfer_stage() {
  stored partnerTransfers | sed -n 's/.*"stage":"\([a-z ]*\)".*/\1/p'
}

# Waits until a save during the transfer reached the store: balance 0.00, 4.00 under way at `stage`.
expect_saved_under_way() {
  wait_until "$2" bash -c "[ \"\$(sqlite3 -readonly '$DATA/settings-2' \"SELECT value FROM entries WHERE key = 'partnerTransfers'\" | sed -n 's/.*\"stage\":\"\\([a-z ]*\\)\".*/\\1/p')\" = '$1' ]" ||
    fail "no save stored the transfer at \"$1\": $(stored partnerTransfers)"
  same_amount "$(decoded "$(stored pointsX)")" 0 || fail "saved balance during the transfer is $(decoded "$(stored pointsX)")"
  local taken
  taken=$(stored partnerTransfers | sed -n 's/.*"taken":\([-0-9.e+]*\).*/\1/p')
  same_amount "$(decoded "$taken")" 4 || fail "saved amount under way is $(decoded "$taken"), expected 4.00"
  log "saved under way at \"$1\""
}

offline_alert_shown() {
  find_vertically offline-title "$OFFLINE_TITLE"
  [ "$FOUND_DIFF" -le 20 ] || { drop_shot; return 1; }
}

kill_game() {
  kill -9 "$GAME_PID"
  wait "$GAME_PID" 2> /dev/null || true
  WID=  # gone: a failure's screenshot takes the whole screen (import waits forever on a lost window)
  log "killed the game (-9)"
}

# Closes the game as the player does; the window is gone afterwards.
quit_game() {
  close_game
  WID=
}

received() {
  server "/__control/received?user=$1" | sed -n 's/.*"received":\([0-9.]*\).*/\1/p'
}

# After a restart and a clean exit, the store holds `balance` and nothing under way.
expect_saved_balance() {
  same_amount "$(decoded "$(stored pointsX)")" "$1" || fail "saved balance is $(decoded "$(stored pointsX)"), expected $1"
  [ "$(stored partnerTransfers)" = '[]' ] || fail "still under way after a start: $(stored partnerTransfers)"
}

log "1. a new game: tap until 4 points"
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"
sleep 2
tap_star_until_counted 2
expect_shown header-4 "$HEADER" 10 1
quit_game
expect_saved_balance 4.00

log "2. kill -9 with the \"KVG Request\" alert still open, after a save"
start_game
dismiss_first_run_alert
start_transfer Kage
expect_saved_under_way "request shown" 30  # the save every hundredth game tick
kill_game
start_game
dismiss_first_run_alert
quit_game
expect_saved_balance 4.00
[ "$(received Kage)" = 0.00 ] || fail "the partner received $(received Kage)"

log "3. kill -9 while suspended, the user check in flight"
server "/__control/mode?set=slow&scope=partner&ms=20000" > /dev/null || fail "devserver control failed"
start_game
dismiss_first_run_alert
start_transfer Kage
press_request_ok
sleep 0.5
xdotool windowminimize "$WID"  # the suspension saves
expect_saved_under_way "user check sent" 10
kill_game
server "/__control/mode?set=normal" > /dev/null
start_game
# The suspension's marker is paid at the start (0 points per second: 0 points), which redraws the
# header: once the alert is closed it shows the amount given back.
wait_until 20 offline_alert_shown || fail "no offline farming alert for the suspension's marker"
tap_point 160 290  # "OK" of the short farming alert
expect_shown header-4 "$HEADER" 10 1
quit_game
expect_saved_balance 4.00
[ "$(received Kage)" = 0.00 ] || fail "the partner received $(received Kage)"

log "4. kill -9 just after the points request left; the partner counts it 20 s later"
# The user check is answered at once, the points request 20 s late: well after the kill.
server "/__control/mode?set=slow&scope=points&ms=20000" > /dev/null || fail "devserver control failed"
start_game
dismiss_first_run_alert
start_transfer Kage
press_request_ok
# Stored before the request goes: the amount, the character and the check's cur_reps.
expect_saved_under_way "points sent" 10
stored partnerTransfers | grep -q '"curReps":"[0-9]' || fail "the record has no cur_reps: $(stored partnerTransfers)"
sleep 0.3  # on its way
kill_game
start_game
dismiss_first_run_alert
# Asked at the start, the partner has not counted it yet: the amount stays out, and says so.
expect_shown pending-transfer "$PENDING_LINE" 20 1
same_amount "$(decoded "$(stored pointsX)")" 0 || fail "the amount came back while the partner may count it"
# Counted 20 s after it arrived; asked again a minute after the start: received, once.
wait_until 100 bash -c "[ \"\$(sqlite3 -readonly '$DATA/settings-2' \"SELECT value FROM entries WHERE key = 'KVGname'\")\" = '\"Kage\"' ]" ||
  fail "never settled as received: $(stored partnerTransfers), received $(received Kage)"
[ "$(received Kage)" = 4.00 ] || fail "the partner received $(received Kage), expected 4.00"
quit_game
expect_saved_balance 0.00
server "/__control/mode?set=normal" > /dev/null

log "5. a transfer that goes through: before = after + received"
start_game
dismiss_first_run_alert
sleep 2
tap_star_until_counted 1  # 2.00 to send
tap_point 280 450         # the settings band
sleep 1
tap_point 160 338  # "Send Points": the name is remembered now
expect_shown kvg-request "$KVG_REQUEST" 10 1
press_request_ok
wait_until 15 bash -c "[ \"\$(curl -sf 'http://127.0.0.1:$PORT/__control/received?user=Kage' | sed -n 's/.*\"received\":\([0-9.]*\).*/\1/p')\" = 6.00 ]" ||
  fail "the partner received $(received Kage), expected 6.00"
quit_game
expect_saved_balance 0.00
log "PASS"
