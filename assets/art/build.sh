#!/bin/sh
# Regenerates every art, sound and font file of the game from the sources in art/.
#
#   art/build.sh                 everything: fonts, pictures, sounds, contact sheet
#   art/build.sh images [FILTER] only pictures whose output path contains FILTER (each at its
#                                scales: plain, "@2x" and, for pictures shown large, "@4x")
#   art/build.sh fonts | sounds | sheet
#   art/build.sh png [FILE...]   recompress PNGs losslessly (default: every committed picture)
#
# Needs: /usr/bin/python3 (with python3-fonttools), rsvg-convert, optipng, zopfli, sox, lame.
# Outputs are committed, so building the game itself needs none of these.
set -eu
ART=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$ART")
PY=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1  # keep art/ free of __pycache__
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$ART/out"

fonts() {
  "$ART/fonts.sh"
}

# Zopfli's deflate on the given PNGs, each replaced only by a smaller file of the same header that
# decodes to the very same pixels (art/same_pixels.py): a phone downloads every byte of them.
# ZOPFLI: zopflipng's options (more filters and iterations pay on the largest pictures: minutes each).
recompress() {
  # shellcheck disable=SC2016
  printf '%s\n' "$@" | KZ_PY="$PY" KZ_ART="$ART" KZ_ZOPFLI="${ZOPFLI:--m --filters=0me}" xargs -P "$JOBS" -I{} sh -c '
    png=$1; tmp="$png.zopfli"
    rm -f "$tmp"
    # shellcheck disable=SC2086
    zopflipng -y $KZ_ZOPFLI "$png" "$tmp" > /dev/null &&
      [ "$(wc -c < "$tmp")" -lt "$(wc -c < "$png")" ] && "$KZ_PY" "$KZ_ART/same_pixels.py" "$png" "$tmp" &&
      mv "$tmp" "$png"
    rm -f "$tmp"
  ' job {}
}

images() {
  "$PY" "$ART/gen_all.py" "${1:-}"
  # one job per picture: rasterise at each of its scales (1x, "@2x", "@4x"), then compress losslessly
  # shellcheck disable=SC2016
  KZ_ROOT="$ROOT" xargs -P "$JOBS" -L 1 sh -c '
    svg=$1; rel=$2; w=$3; h=$4; scales=$5
    out="$KZ_ROOT/$rel"
    mkdir -p "$(dirname "$out")"
    for s in $(echo "$scales" | tr , " "); do
      if [ "$s" = 1 ]; then file="$out"; else file="${out%.png}@${s}x.png"; fi
      rsvg-convert -w $((w * s)) -h $((h * s)) -o "$file" "$svg"
      optipng -quiet -o2 -strip all "$file"
      echo "$file"
    done
  ' job < "$ART/out/manifest.txt" > "$ART/out/made.txt"
  # shellcheck disable=SC2046
  recompress $(cat "$ART/out/made.txt")
}

committed_pngs() {
  find "$ROOT/graphics" "$ROOT/themes" "$ROOT/../web" -name '*.png' | sort
}

sounds() {
  mkdir -p "$ART/out/wav" "$ROOT/sounds"
  "$PY" "$ART/synth_sfx.py" "$ART/out/wav"
  "$PY" "$ART/synth_music.py" "$ART/out/wav"
  for n in 1 2 3 4 5 6 7; do
    lame --quiet --noreplaygain -b 128 -q 2 "$ART/out/wav/sword$n.wav" "$ROOT/sounds/sword$n.mp3"
  done
  # 128 kbit/s joint stereo: clean for this 32 s loop, and a fifth less to download than 160
  lame --quiet --noreplaygain -b 128 -q 2 "$ART/out/wav/music.wav" "$ROOT/sounds/POL-ready-for-action-short.mp3"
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
  png)
    shift
    # shellcheck disable=SC2046
    if [ $# -gt 0 ]; then recompress "$@"; else recompress $(committed_pngs); fi ;;
  *) echo "usage: $0 [all|fonts|images [FILTER]|sounds|sheet|png [FILE...]]" >&2; exit 2 ;;
esac
