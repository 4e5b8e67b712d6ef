#!/bin/sh
# Regenerates every art, sound and font file of the game from the sources in art/.
#
#   art/build.sh                 everything: fonts, pictures, sounds, contact sheet
#   art/build.sh images [FILTER] only pictures whose output path contains FILTER
#   art/build.sh fonts | sounds | sheet
#
# Needs: /usr/bin/python3 (with python3-fonttools), rsvg-convert, optipng, sox, lame.
# Outputs are committed, so building the game itself needs none of these.
set -eu
ART=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$ART")
PY=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1  # keep art/ free of __pycache__
JOBS=$(nproc 2>/dev/null || echo 2)
mkdir -p "$ART/out"

fonts() {
  "$ART/fonts.sh"
}

images() {
  "$PY" "$ART/gen_all.py" "${1:-}"
  # one job per picture: rasterise at 1x and 2x, then compress losslessly
  # shellcheck disable=SC2016
  KZ_ROOT="$ROOT" xargs -P "$JOBS" -L 1 sh -c '
    svg=$1; rel=$2; w=$3; h=$4
    out="$KZ_ROOT/$rel"; out2="${out%.png}@2x.png"
    mkdir -p "$(dirname "$out")"
    rsvg-convert -w "$w" -h "$h" -o "$out" "$svg"
    rsvg-convert -w $((w * 2)) -h $((h * 2)) -o "$out2" "$svg"
    optipng -quiet -o2 -strip all "$out" "$out2"
  ' job < "$ART/out/manifest.txt"
}

sounds() {
  mkdir -p "$ART/out/wav" "$ROOT/sounds"
  "$PY" "$ART/synth_sfx.py" "$ART/out/wav"
  "$PY" "$ART/synth_music.py" "$ART/out/wav"
  for n in 1 2 3 4 5 6 7; do
    lame --quiet --noreplaygain -b 128 -q 2 "$ART/out/wav/sword$n.wav" "$ROOT/sounds/sword$n.mp3"
  done
  lame --quiet --noreplaygain -b 160 -q 2 "$ART/out/wav/music.wav" "$ROOT/sounds/POL-ready-for-action-short.mp3"
}

sheet() {
  "$PY" "$ART/contact_sheet.py" "$ROOT" "$ART/out/contact_sheet.svg"
  rsvg-convert -o "$ART/out/contact_sheet.png" "$ART/out/contact_sheet.svg"
}

case "${1:-all}" in
  all) fonts; images; sounds; sheet ;;
  fonts) fonts ;;
  images) images "${2:-}" ;;
  sounds) sounds ;;
  sheet) sheet ;;
  *) echo "usage: $0 [all|fonts|images [FILTER]|sounds|sheet]" >&2; exit 2 ;;
esac
