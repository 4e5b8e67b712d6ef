#!/usr/bin/env bash
# A player's first sessions with the real game in a real window: a new game, taps on the star until
# "Student" is affordable, a restart that keeps the balance, the purchase and its "2 PPS", a
# suspension that farms points offline, and a last restart that keeps the holdings. What the game
# shows is read from screenshots (regions compared with reference/), what it saved from its store.
#   first_session_e2e.sh <kenzuli> <devserver> <dev-server port> <artefact folder>
GAME=$1 DEVSERVER=$2 PORT=$3 ARTIFACTS=$4
source "$(dirname "$0")/lib.sh"
e2e_setup

log "1. a new game: tap until 16 points"
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"
expect_shown pps-0 "$PPS" 10 0
sleep 2  # small stars start falling with the game tick: let some gather
tap_star_until_counted 8
expect_shown header-16 "$HEADER" 10 1
close_game
[ "$(decoded "$(stored pointsX)")" = 16.00 ] || fail "saved balance is $(decoded "$(stored pointsX)"), expected 16.00"
[ "$(stored buildings5)" = '"{}"' ] || fail "a new game holds $(stored buildings5)"

log "2. restart: the balance is kept; buy Student"
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"  # a balance shows only once something is added to it
sleep 1
tap_star_until_counted 1
expect_shown header-18 "$HEADER" 10 1
tap_point 120 450  # the people band
expect_shown student-unowned "$STUDENT_ROW" 10 1
tap_point 160 138  # the "Student" row
expect_shown purchase-dialog "$PURCHASE_DIALOG" 10 1
tap_point 91 285   # "Yes"
expect_shown pps-2 "$PPS" 10 1
expect_shown student-owned "$STUDENT_ROW" 10 0
grep -q '\\"Student\\":' <<< "$(stored buildings5)" || fail "Student not saved: $(stored buildings5)"
balance=$(decoded "$(stored pointsX)")
awk -v b="$balance" 'BEGIN { exit !(b >= 3 && b < 15) }' || fail "saved balance after the purchase is $balance, expected 3 and a few ticks"

log "3. suspend for an hour of server time and come back"
xdotool windowminimize "$WID"
wait_until 10 bash -c "[ \"\$(sqlite3 -readonly '$DATA/settings-2' \"SELECT value FROM entries WHERE key = 'runningOffline'\")\" != 0.0 ]" ||
  fail "the suspension did not save its marker"
marker=$(decoded "$(stored runningOffline)")
log "suspended at server time $marker"
server "/__control/time?advance=3600" > /dev/null || fail "devserver control failed"
wmctrl -i -a "$WID"
[ "${E2E_RECORD:-0}" != 0 ] && sleep 4
wait_until 15 farming_alert_shown || fail "no offline farming alert after the return"
log "saw the offline farming alert"
tap_point 160 $((OK_Y / 2))
close_game
balance=$(decoded "$(stored pointsX)")
awk -v b="$balance" 'BEGIN { exit !(b >= 3 + 7200 && b < 3 + 7200 + 2 * 600) }' ||
  fail "saved balance after an hour away is $balance, expected about 7203"
[ "$(stored runningOffline)" = 0.0 ] || fail "the marker was not cleared: $(stored runningOffline)"

log "4. restart: holdings and balance kept"
before=$(stored pointsX)
start_game
dismiss_first_run_alert
expect_shown pps-2 "$PPS" 10 1
close_game
after=$(stored pointsX)
awk -v a="$after" -v b="$before" 'BEGIN { exit !(a >= b) }' || fail "balance went from $before to $after across a restart"
log "PASS"
