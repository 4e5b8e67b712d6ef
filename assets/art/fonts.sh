#!/bin/sh
# Copies the game's three fonts from Debian's font packages into fonts/, subset to the
# characters the game draws, with each font's licence beside it, and writes fonts/fonts.json.
# Called by art/build.sh; needs fonts-bebas-neue, fonts-kaushanscript, fonts-dejavu-core and
# python3-fonttools (run with /usr/bin/python3, whose dist-packages hold fontTools).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/fonts"
PY=/usr/bin/python3
mkdir -p "$OUT"

# Bebas Neue and DejaVu Sans reserve no font name, so their subsets may keep it.
# Printable ASCII plus Latin-1 for the system font (player names may hold accents);
# the two display fonts only ever draw numbers, capitals and short labels.
ASCII="U+0020-007E"
LATIN1="U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+20AC"

subset() { # source target unicodes
  "$PY" -m fontTools.subset "$1" --unicodes="$3" --output-file="$2" \
    --layout-features='kern,liga,tnum' --name-IDs='*' --name-legacy --name-languages='*' \
    --notdef-outline --no-hinting --desubroutinize 2>/dev/null
}

# "CF Samurai Bob": the header (title, balance, RAGE, PPS) and the titles of windows and dialogs.
# Bebas Neue Bold is a condensed bold display face (capitals only): the title and a long balance
# fit between the side labels of a 9:19.5 phone at their sizes, and its digits all share one width,
# so the balance does not jitter as it counts. OTF/CFF, which SDL2_ttf's FreeType loads.
subset /usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf "$OUT/BebasNeue-Subset.otf" "$ASCII"
cp /usr/share/doc/fonts-bebas-neue/copyright "$OUT/BebasNeue-LICENSE.txt"

# "Last Ninja": the rising "+2.4" tap values. Kaushan Script is a fast brush script (OTF/CFF,
# which SDL2_ttf's FreeType loads). Copied unchanged: its licence reserves the font's name for
# the original, and at 89 KB there is nothing worth subsetting.
cp /usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf "$OUT/KaushanScript-Regular.otf"
cp /usr/share/doc/fonts-kaushanscript/copyright "$OUT/KaushanScript-LICENSE.txt"

# "system": widget and list texts. DejaVu Sans, clear at 10 pt.
"$PY" -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --unicodes="$LATIN1" \
  --output-file="$OUT/DejaVuSans-Subset.ttf" --layout-features='kern,liga' --name-IDs='*' \
  --notdef-outline 2>/dev/null
cp /usr/share/doc/fonts-dejavu-core/copyright "$OUT/DejaVuSans-LICENSE.txt"

cat > "$OUT/fonts.json" <<JSON
{
  "CF Samurai Bob": "BebasNeue-Subset.otf",
  "Last Ninja": "KaushanScript-Regular.otf",
  "system": "DejaVuSans-Subset.ttf"
}
JSON
