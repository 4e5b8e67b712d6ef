#!/usr/bin/env bash
# The real game against what an attacker or a broken world hands it: a balance forged in the store
# without its digest, a store file that is no database at all, and a time server whose answers are
# falsely signed, far too large or very slow. The game must go on running, ignore what it cannot
# trust, say so where the player must know, and keep what it saves whole.
#   hostile_inputs_e2e.sh <kenzuli> <devserver> <dev-server port> <artefact folder>
GAME=$1 DEVSERVER=$2 PORT=$3 ARTIFACTS=$4
source "$(dirname "$0")/lib.sh"
e2e_setup

STAR=200x200+220+380             # the middle of the big star, which turns on every frame

suspend_and_return() {
  xdotool windowminimize "$WID"
  sleep 1
  wmctrl -i -a "$WID"
}

log "1. a balance forged in the store is not believed"
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"
sleep 2
tap_star_until_counted 1
expect_shown header-2 "$HEADER" 10 1
close_game
[ "$(decoded "$(stored pointsX)")" = 2.00 ] || fail "saved balance is $(decoded "$(stored pointsX)")"
# A million points, written as the game writes them but without the store's key.
sqlite3 "$DATA/settings-2" "UPDATE entries SET value = '$(awk -v k="$SCRAMBLER_OFFSET" 'BEGIN { printf "%.15g", sqrt(1000000 + k) + k }')' WHERE key = 'pointsX'"
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"
sleep 2
tap_star_until_counted 1
expect_shown header-2 "$HEADER" 10 1  # 0 + 2: the forged entry counted for nothing
close_game
[ "$(decoded "$(stored pointsX)")" = 2.00 ] || fail "saved balance after the forgery is $(decoded "$(stored pointsX)")"

log "2. a store file that is no database is kept aside and the game starts afresh"
rm -f "$DATA"/settings-2*
yes 'this is not a database' | head -c 12288 > "$DATA/settings-2" || true  # yes ends on a broken pipe
start_game
dismiss_first_run_alert
expect_shown header-title "$HEADER"
sleep 2
tap_star_until_counted 1
expect_shown header-2 "$HEADER" 10 1

log "3. a time server that lies, floods or stalls"
server "/__control/mode?set=wrong-digest&scope=time" > /dev/null || fail "devserver control failed"
server "/__control/time?advance=3600" > /dev/null
suspend_and_return
sleep 3
any_offline_alert_shown && fail "a falsely signed time paid or showed an alert"
expect_shown header-2 "$HEADER" 10 0  # nothing was paid
server "/__control/mode?set=huge&scope=time" > /dev/null
suspend_and_return
[ "${E2E_RECORD:-0}" != 0 ] && sleep 4
wait_until 20 no_internet_alert_shown || fail "no alert after an answer too large to take"
# The suspension's save asked for the time too, and its failure has its own alert; on a busy
# machine that answer may still be arriving. Let the server answer normally again, so no new alert
# comes, and close alerts until none has shown for a while.
server "/__control/mode?set=normal" > /dev/null
alerts=0
quiet=0
while [ $alerts -lt 8 ] && [ $quiet -lt 2 ]; do
  if no_internet_alert_shown; then
    tap_point 160 $((OK_Y / 2))
    alerts=$((alerts + 1))
    quiet=0
  else
    quiet=$((quiet + 1))
  fi
  sleep 0.7
done
log "closed $alerts no-internet alerts"
any_offline_alert_shown && fail "an alert stayed open"
server "/__control/mode?set=slow&scope=time&ms=20000" > /dev/null
suspend_and_return
sleep 1
shot star-a
first=$SHOT
sleep 0.5
shot star-b
convert "$first" -crop "$STAR" +repage "$ARTIFACTS/.star-a.png"
convert "$SHOT" -crop "$STAR" +repage "$ARTIFACTS/.star-b.png"
moved=$(compare -metric AE -fuzz 10% "$ARTIFACTS/.star-a.png" "$ARTIFACTS/.star-b.png" null: 2>&1 || true)
[[ "$moved" =~ ^[0-9]+$ ]] && [ "$moved" -gt 500 ] || fail "the star stood still while a time request hung ($moved pixels moved)"
tap_star_until_counted 1
expect_shown header-4 "$HEADER" 10 1
close_game

aside=$(ls "$DATA"/settings-2.corrupt-* 2> /dev/null | grep -v -- '-wal$\|-shm$' | head -1)
[ -n "$aside" ] || fail "the damaged store file was not kept aside"
grep -q 'this is not a database' "$aside" || fail "the file kept aside is not the damaged one"
[ "$(decoded "$(stored pointsX)")" = 4.00 ] || fail "saved balance is $(decoded "$(stored pointsX)"), expected 4.00"
log "PASS"
