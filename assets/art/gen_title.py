"""The title art "KENZULI": brush letters turned to paths, crossed by a katana, with a thrown star.

The letter outlines come from the Reggae One font (fonts-reggae, OFL) through fontTools, so the SVG
does not depend on the fonts installed where it is rendered.
"""
import math

from kz_svg import *  # noqa: F401,F403

FONT = "/usr/share/fonts/truetype/reggae/ReggaeOne-Regular.ttf"


def text_path(text, font_path, size, x, baseline, spacing=0.0):
    """One SVG path of the text's outlines; returns (d, width)."""
    from fontTools.ttLib import TTFont
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    font = TTFont(font_path)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    pen = SVGPathPen(glyphs)
    cursor = 0.0
    for ch in text:
        name = cmap[ord(ch)]
        tp = TransformPen(pen, (scale, 0, 0, -scale, x + cursor, baseline))
        glyphs[name].draw(tp)
        cursor += glyphs[name].width * scale + spacing
    return pen.getCommands(), cursor - spacing


def katana(x0, y0, x1, y1, lw):
    """A katana from hilt end (x0, y0) to tip (x1, y1): wrapped grip, gold guard, curved blade."""
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    ln = math.hypot(x1 - x0, y1 - y0)
    grip = ln * 0.22
    out = []
    # blade along +x with a slight upward curve, drawn in local coordinates
    blade = "M%s -4 L%s -5 Q%s -9 %s -1 Q%s 2 %s 4 L%s 4 Z" % (
        fmt(grip + 6), fmt(ln * 0.7), fmt(ln * 0.92), fmt(ln), fmt(ln * 0.9), fmt(ln * 0.6), fmt(grip + 6))
    out.append(path(blade, "url(#bladeG)", stroke(lw)))
    out.append(path("M%s -1.5 L%s -2.5 Q%s -5 %s -1" % (fmt(grip + 8), fmt(ln * 0.7), fmt(ln * 0.9), fmt(ln - 3)),
                    "none", 'stroke="#ffffff" stroke-width="1.4" stroke-linecap="round"'))
    out.append(rect(0, -4.5, grip, 9, RED2, rx=3, extra=stroke(lw)))
    for i in range(6):  # diamond wrap of the grip
        gx = 5 + i * (grip - 8) / 5.5
        out.append(poly([(gx, 0), (gx + 3, -3.3), (gx + 6, 0), (gx + 3, 3.3)], "#f3e2c0", 'opacity="0.9"'))
    out.append(ellipse(grip + 2.5, 0, 3.5, 10, "url(#goldG)", stroke(lw)))
    out.append(circle(-1, 0, 3.5, "url(#goldG)", stroke(lw * 0.8)))
    return group("".join(out), "translate(%s %s) rotate(%s)" % (fmt(x0), fmt(y0), fmt(ang)))


def title():
    w, h = 280, 136
    defs = "".join([
        lin("letterG", [(0, "#fff7df"), (0.42, GOLD1), (0.75, ORANGE), (1, RED1)]),
        lin("bladeG", [(0, "#ffffff"), (0.5, STEEL1), (1, STEEL3)]),
        lin("goldG", [(0, GOLD0), (0.5, GOLD1), (1, GOLD2)], 0, 0, 1, 1),
        lin("lit", [(0, "#ffffff"), (1, STEEL1)], 0, 0, 1, 1),
        lin("shade", [(0, STEEL2), (1, "#aab4cc")], 0, 0, 1, 1),
        rad("sun", [(0, "#ff5a3c"), (0.7, RED1), (1, RED2)], 0.45, 0.4, 0.6),
        rad("glow", [(0, "#ffb347", 0.7), (1, "#ff6b2e", 0)]),
        blur("shadowBlur", 2.5),
    ])
    size = 57
    d, tw = text_path("KENZULI", FONT, size, 0, 0, spacing=-1.5)
    x = (w - tw) / 2
    base = 93
    letters = group(path(d, "none"), "translate(%s %s)" % (fmt(x), fmt(base)))
    b = []
    # a red rising sun behind the word, a soft warm glow around it
    b.append(ellipse(140, 68, 136, 66, "url(#glow)", 'opacity="0.6"'))
    b.append(circle(170, 58, 46, "url(#sun)", stroke(2.4)))
    # brush swoosh under the letters
    b.append(path("M18 112 Q90 98 150 104 Q210 110 262 96 Q214 122 140 118 Q80 116 18 112 Z", INDIGO2, stroke(2)))
    b.append(katana(16, 126, 270, 18, 1.8))
    # thrown star at the top left with speed lines
    star = shuriken_path(0, 0, 4, 15, 4.8, -math.pi / 4, 0, 0.3)
    lit, shade = blade_facets(0, 0, 4, 15, 4.8, -math.pi / 4, 0, 0.3)
    b.append(group(path(star, INK, stroke(3.4)) + path(lit, "url(#lit)") + path(shade, "url(#shade)") +
                   circle(0, 0, 2.6, NIGHT1), "translate(36 30) rotate(12)"))
    for k, (y, ln) in enumerate(((23, 26), (31, 34), (39, 22))):
        b.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="%s"/>'
                 % (fmt(16 - ln), y + 2, 14, y, fmt(0.8 - k * 0.15)))
    # letters: drop shadow, thick dark outline, warm fill, a thin highlight
    b.append(group(path(d, INK, 'stroke="%s" stroke-width="9" stroke-linejoin="round"' % INK),
                   "translate(%s %s)" % (fmt(x + 2), fmt(base + 4)), 'filter="url(#shadowBlur)" opacity="0.7"'))
    b.append(group(path(d, INK, 'stroke="%s" stroke-width="8" stroke-linejoin="round"' % INK),
                   "translate(%s %s)" % (fmt(x), fmt(base))))
    b.append(group(path(d, "url(#letterG)", 'stroke="%s" stroke-width="2" stroke-linejoin="round"' % RED2),
                   "translate(%s %s)" % (fmt(x), fmt(base))))
    b.append(group(path(d, "none", 'stroke="#ffffff" stroke-width="0.9" opacity="0.55"'),
                   "translate(%s %s)" % (fmt(x - 0.6), fmt(base - 0.8))))
    del letters
    for sx, sy, r in ((262, 14, 7), (118, 20, 4.5)):
        b.append(sparkle(sx, sy, r, "#ffffff"))
    add("graphics/title.png", w, h, doc(w, h, "".join(b), defs))


def build():
    title()
