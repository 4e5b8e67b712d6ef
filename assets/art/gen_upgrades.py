"""Upgrade items: tools, potions and buildings, drawn in a 100 x 100 design space."""
import math

from kz_svg import *  # noqa: F401,F403
from kz_figure import shaded, sword, figure_defs, uid  # noqa: F401

U = "graphics/upgrades/"


def item_defs():
    return figure_defs() + "".join([
        lin("wood", [(0, "#c98b4a"), (1, "#8a5a2e")]),
        lin("paper", [(0, "#fff8e4"), (1, "#efdcb0")]),
        lin("poison", [(0, "#c8ff7a"), (1, "#3fae3a")]),
        lin("lacq", [(0, "#e0412f"), (1, "#8e1519")]),
        lin("tea", [(0, "#b9e27a"), (1, "#5f9a2e")]),
        rad("moonLiquid", [(0, "#ffffff"), (0.35, "#bfe0ff"), (1, "#3a5bd9")], 0.4, 0.35, 0.8),
        rad("hot", [(0, "#fff3b0"), (0.5, "#ff9b3a"), (1, "#d23a1e")], 0.5, 0.5, 0.7),
        rad("glowY", [(0, "#fff6c8", 0.95), (0.5, "#ffd45a", 0.4), (1, "#ffb347", 0)]),
        rad("glowB", [(0, "#e0f0ff", 0.9), (0.5, "#8fb8ff", 0.35), (1, "#5a7bff", 0)]),
        rad("smoke", [(0, "#c9cbe0"), (1, "#8e92b0")], 0.4, 0.35, 0.7),
        rad("bomb", [(0, "#6a6f9a"), (0.5, "#2a2d4a"), (1, "#0d0e24")], 0.35, 0.3, 0.8),
    ])


def star(lw):
    c = 50
    lit, shade = blade_facets(c, c, 8, 44, 18, -math.pi / 2, 0.04, 0.1)
    out = circle(c, c, 48, "url(#glowY)")
    out += path(shuriken_path(c, c, 8, 44, 18, -math.pi / 2, 0.04, 0.1), INK, stroke(lw * 2))
    out += path(lit, "#ffffff") + path(shade, STEEL2) + path(shuriken_path(c, c, 8, 44, 18, -math.pi / 2, 0.04, 0.1), "none", stroke(lw * 0.5))
    out += circle(c, c, 12, "url(#gold)", stroke(lw)) + circle(c, c, 5, NIGHT1, stroke(lw * 0.7))
    out += sparkle(80, 18, 9, "#ffffff", stroke(0.8, GOLD2))
    return out


def kunai(lw):
    b = group(path("M0 -46 L9 -6 L0 0 L-9 -6 Z", "url(#steel)", stroke(lw)) +
              path("M0 -42 L0 -6", "none", 'stroke="#8d99b8" stroke-width="1.6"') +
              rect(-4.5, 0, 9, 30, RED2, 3, stroke(lw)) +
              "".join(poly([(0, 4 + i * 6.5), (4, 7 + i * 6.5), (0, 10 + i * 6.5), (-4, 7 + i * 6.5)], "#f3e2c0") for i in range(4)) +
              circle(0, 38, 7, "none", stroke(lw * 2.2)) + circle(0, 38, 7, "none", 'stroke="url(#gold)" stroke-width="%s"' % fmt(lw * 1.2)),
              "translate(50 50) rotate(40) scale(1.22)")
    return (b + sparkle(24, 20, 9, "#ffffff", stroke(0.8, GOLD2)) +
            path("M70 78 l8 8 M78 70 l10 4", "none", stroke(lw * 0.8, "#ffb347")))


def broth(lw):
    out = ""
    for x in (36, 50, 64):  # steam
        out += path("M%s 30 Q%s 22 %s 14 Q%s 6 %s -2" % (x, x - 6, x, x + 6, x), "none",
                    'stroke="#b8c0e0" stroke-width="%s" stroke-linecap="round" opacity="0.9"' % fmt(lw * 1.4))
    out += group(rect(-3, -40, 4, 66, "url(#wood)", 2, stroke(lw * 0.7)) + rect(4, -38, 4, 64, "url(#wood)", 2, stroke(lw * 0.7)),
                 "translate(74 44) rotate(28)")
    out += shaded("M10 50 H90 Q88 84 62 90 H38 Q12 84 10 50 Z", "url(#lacq)", lw)
    out += ellipse(50, 50, 40, 9, "#e2892e", stroke(lw))
    out += ellipse(50, 50, 34, 6, "#f2a640")
    out += ellipse(38, 49, 7, 3, "#fff3d2", stroke(lw * 0.5)) + circle(38, 49, 2.2, "#ffb347")        # egg
    out += path("M56 47 l6 4 M64 46 l4 5", "none", stroke(lw, "#d23a1e"))                               # chili
    out += ellipse(60, 52, 6, 2.2, "#4fae4a", stroke(lw * 0.4))
    out += path("M26 66 Q50 72 74 66", "none", 'stroke="#ffd45a" stroke-width="%s" opacity="0.8"' % fmt(lw))
    out += rect(36, 88, 28, 6, "#5a1013", 3, stroke(lw))
    return out


def scroll(lw):
    out = shaded("M18 22 H82 V78 H18 Z", "url(#paper)", lw, shade_op=0.1)
    for i in range(4):
        out += path("M%s 30 V%s" % (fmt(70 - i * 12), fmt(68 - (i % 2) * 12)), "none", stroke(lw * 1.1, "#3a2a1e"))
    out += rect(28, 62, 10, 10, RED1, 1.5, stroke(lw * 0.6))
    for y in (14, 78):
        out += rect(10, y, 80, 10, "url(#wood)", 5, stroke(lw))
        out += rect(6, y + 1.5, 6, 7, "url(#gold)", 2, stroke(lw * 0.7)) + rect(88, y + 1.5, 6, 7, "url(#gold)", 2, stroke(lw * 0.7))
    out += path("M50 84 Q46 96 38 98 M50 84 Q56 96 62 97", "none", stroke(lw * 1.6, RED1))
    return out


def smoke_bomb(lw):
    out = ""
    for x, y, r in ((76, 24, 10), (86, 12, 7), (66, 12, 6)):
        out += circle(x, y, r, "url(#smoke)", stroke(lw * 0.7, "#6a6f8a"))
    out += circle(46, 60, 32, "url(#bomb)", stroke(lw))
    out += ellipse(36, 48, 9, 6, "#ffffff", 'opacity="0.35" transform="rotate(-30 36 48)"')
    out += rect(52, 22, 16, 12, "#5a5f80", 3, stroke(lw) + ' transform="rotate(35 60 28)"')
    out += path("M64 22 Q70 14 76 18", "none", stroke(lw * 1.2, "#c9a36a"))
    out += sparkle(78, 18, 8, "#ffe27a", stroke(0.7, ORANGE))
    out += path("M15 62 Q46 74 77 62", "none", 'stroke="%s" stroke-width="%s"' % (INK, fmt(lw * 2 + 7)))
    out += path("M15 62 Q46 74 77 62", "none", 'stroke="%s" stroke-width="7"' % RED1)
    out += rect(40, 62, 14, 18, "url(#paper)", 1.5, stroke(lw * 0.7))
    out += path("M44 66 H50 M47 66 V77 M44 72 H50", "none", stroke(lw * 0.6, RED2))
    return out


def poison_blade(lw):
    out = sword(10, 92, 90, 12, lw, 10, 0.3, "#2a1845", curve=0.0)
    for x, y, r in ((58, 56, 5), (46, 68, 4), (70, 44, 3.4)):
        out += path("M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
            fmt(x), fmt(y - r * 2.2), fmt(x + r * 0.3), fmt(y - r), fmt(x + r), fmt(y), fmt(r), fmt(r), fmt(x - r), fmt(y),
            fmt(x - r * 0.3), fmt(y - r), fmt(x), fmt(y - r * 2.2)), "url(#poison)", stroke(lw * 0.7))
    out += path("M42 56 L70 28 Q72 34 66 38 L50 54 Q46 58 42 56 Z", "url(#poison)", stroke(lw * 0.6) + ' opacity="0.9"')
    out += circle(30, 26, 8, "#8fe05a", 'opacity="0.35"') + circle(80, 70, 6, "#8fe05a", 'opacity="0.35"')
    return out


def tea(lw):
    out = ""
    for x in (30, 42):
        out += path("M%s 24 Q%s 16 %s 8 Q%s 0 %s -6" % (x, x - 5, x, x + 5, x), "none",
                    'stroke="#b8c0e0" stroke-width="%s" stroke-linecap="round"' % fmt(lw * 1.3))
    out += path("M70 50 Q92 44 90 30 Q88 24 84 30 Q84 40 68 42 Z", "#3f4a7a", stroke(lw))            # spout
    out += path("M20 42 Q8 44 10 60 Q12 72 24 70", "none", stroke(lw * 2.4 + 5))                     # handle
    out += path("M20 42 Q8 44 10 60 Q12 72 24 70", "none", stroke(5, "#3f4a7a"))
    out += shaded("M18 40 Q16 80 46 82 Q76 80 74 40 Z", "#3f4a7a", lw)
    out += ellipse(46, 40, 28, 6, "#2c335e", stroke(lw))
    out += circle(46, 32, 5, "url(#gold)", stroke(lw * 0.8))
    out += path("M30 58 Q46 66 62 58", "none", 'stroke="#9fb2e6" stroke-width="%s"' % fmt(lw))
    out += circle(46, 60, 4, RED1, stroke(lw * 0.5))
    out += shaded("M64 66 H94 Q94 90 79 92 Q64 90 64 66 Z", "#fbf8f1", lw, shade_op=0.1)               # cup
    out += ellipse(79, 66, 15, 4, "url(#tea)", stroke(lw * 0.8))
    return out


def forge(lw):
    out = circle(50, 46, 40, "url(#glowY)", 'opacity="0.8"')
    out += shaded("M14 52 H86 Q84 60 72 62 L66 74 H80 V86 H20 V74 H34 L28 62 Q16 60 14 52 Z", "#4a4f70", lw)
    out += path("M18 54 H82", "none", 'stroke="#9aa0c8" stroke-width="%s"' % fmt(lw))
    # a glowing blade on the anvil
    out += path("M10 46 L74 40 Q88 40 94 44 Q84 48 74 48 L10 52 Z", "url(#hot)", stroke(lw))
    out += rect(4, 44, 12, 10, "#2a2d4a", 2, stroke(lw * 0.8))
    # hammer
    out += group(rect(-3, 0, 6, 34, "url(#wood)", 2, stroke(lw * 0.8)) + rect(-12, -10, 24, 12, "#6a6f9a", 2, stroke(lw)),
                 "translate(62 20) rotate(-35)")
    for x, y, r in ((40, 30, 4), (52, 24, 3), (30, 36, 3), (58, 34, 2.5)):
        out += sparkle(x, y, r * 1.8, "#ffe27a", stroke(0.5, ORANGE))
    return out


def secret_map(lw):
    out = shaded("M12 20 L38 14 L62 22 L88 14 V80 L62 88 L38 80 L12 86 Z", "url(#paper)", lw, shade_op=0.1)
    out += path("M38 14 V80 M62 22 V88", "none", stroke(lw * 0.6, "#c9a36a"))
    out += path("M20 70 Q34 56 44 62 Q56 70 60 50 Q64 36 76 34", "none",
                'stroke="%s" stroke-width="%s" stroke-dasharray="4 4" stroke-linecap="round"' % (INDIGO, fmt(lw * 1.1)))
    out += path("M70 26 l12 12 M82 26 l-12 12", "none", stroke(lw * 1.8, RED1))
    out += path("M18 30 Q24 24 30 30 L28 40 Q24 44 20 40 Z", "#9fd08a", stroke(lw * 0.6))                 # island
    out += path("M24 52 l5 -9 l5 9 Z M30 54 l4 -7 l4 7 Z", "#8a94b8", stroke(lw * 0.6))                    # mountains
    out += group(circle(0, 0, 8, "#fbf8f1", stroke(lw * 0.7)) + path("M0 -7 L2 0 L0 7 L-2 0 Z", RED1), "translate(78 68)")
    return out


def dojo(level, lw):
    """The dojo grows from a thatched hut (1) to a grand temple (4)."""
    out = ""
    if level == 1:
        out += shaded("M26 52 H74 V88 H26 Z", "#c9a36a", lw)
        out += rect(42, 64, 16, 24, "#5a3a1e", 1, stroke(lw))
        out += shaded("M12 56 L50 22 L88 56 Z", "#d9b46a", lw)
        for x in (30, 42, 58, 70):
            out += path("M%s %s L%s 54" % (x, 50 - abs(x - 50) * 0.6 - 8, x - (x - 50) * 0.2), "none", stroke(lw * 0.5, "#8a6a34"))
        out += rect(20, 88, 60, 4, "#7a6a58", 1, stroke(lw * 0.6))
    elif level == 2:
        out += rect(14, 86, 72, 6, "#9aa0c8", 1, stroke(lw))
        out += shaded("M22 50 H78 V86 H22 Z", "#fbf3dc", lw, shade_op=0.12)
        for x in (22, 40, 60, 78):
            out += rect(x - 2.5, 50, 5, 36, "#7a3a22", 1, stroke(lw * 0.6))
        out += rect(42, 64, 16, 22, "#3a2a1e", 1, stroke(lw * 0.8))
        out += shaded("M6 54 Q28 48 34 30 H66 Q72 48 94 54 Z", "#3a3f6e", lw)
        out += rect(30, 26, 40, 6, "#2a2d4a", 2, stroke(lw))
        out += rect(42, 38, 16, 8, "url(#paper)", 1, stroke(lw * 0.6)) + rect(46, 40, 8, 4, RED1)
    elif level == 3:
        out += rect(8, 86, 84, 7, "#9aa0c8", 1, stroke(lw))
        out += shaded("M18 60 H82 V86 H18 Z", "#fbf3dc", lw, shade_op=0.12)
        for x in (18, 34, 50, 66, 82):
            out += rect(x - 2.5, 60, 5, 26, RED2, 1, stroke(lw * 0.6))
        out += rect(42, 68, 16, 18, "#3a2a1e", 1, stroke(lw * 0.8))
        out += shaded("M2 62 Q26 58 30 46 H70 Q74 58 98 62 Z", "#3a3f6e", lw)
        out += shaded("M30 46 H70 V34 H30 Z", "#fbf3dc", lw, shade_op=0.12)
        out += shaded("M12 38 Q34 34 38 18 H62 Q66 34 88 38 Z", "#3a3f6e", lw)
        out += rect(36, 14, 28, 6, "#2a2d4a", 2, stroke(lw))
        out += circle(50, 40, 4, GOLD1, stroke(lw * 0.6))
        for x in (10, 90):
            out += rect(x - 3, 70, 6, 14, "#8a8fb0", 1, stroke(lw * 0.6)) + rect(x - 5, 66, 10, 5, "#5a5f80", 1, stroke(lw * 0.6))
            out += rect(x - 2, 73, 4, 4, LANTERN)
    else:
        out += circle(50, 48, 50, "url(#glowY)", 'opacity="0.9"')
        out += rect(4, 88, 92, 8, "#c3cce0", 1, stroke(lw))
        out += rect(14, 82, 72, 6, "#9aa0c8", 1, stroke(lw))
        out += shaded("M22 64 H78 V82 H22 Z", "#fbf3dc", lw, shade_op=0.12)
        for x in (22, 36, 50, 64, 78):
            out += rect(x - 2.5, 64, 5, 18, RED1, 1, stroke(lw * 0.6))
        roofs = ((0, 66, 24, 52), (12, 52, 32, 40), (20, 40, 36, 28))
        for k, (x0, y0, x1, y1) in enumerate(roofs):
            out += shaded("M%s %s Q%s %s %s %s H%s Q%s %s %s %s Z" % (x0, y0, x1 - 4, y0 - 4, x1, y1, 100 - x1, 100 - x1 + 4, y0 - 4, 100 - x0, y0),
                          RED2, lw)
            out += path("M%s %s H%s" % (x1, y1, 100 - x1), "none", stroke(lw * 1.4, GOLD1))
            if k < 2:
                nxt = roofs[k + 1]
                out += rect(nxt[2] + 2, nxt[3] + (y0 - 4 - nxt[3]) * 0 + (roofs[k + 1][1] - 2), 100 - 2 * nxt[2] - 4,
                            y1 - roofs[k + 1][1] + 2, "#fbf3dc", 0, stroke(lw * 0.8))
        out += rect(48, 8, 4, 20, "url(#gold)", 1, stroke(lw * 0.7))
        for y in (12, 18):
            out += ellipse(50, y, 6, 2, "url(#gold)", stroke(lw * 0.6))
        out += circle(50, 6, 3.5, "url(#gold)", stroke(lw * 0.6))
        for x, y in ((14, 20), (86, 26)):
            out += sparkle(x, y, 7, "#ffffff", stroke(0.7, GOLD2))
    return out


def elixir(lw):
    out = circle(50, 58, 44, "url(#glowB)")
    out += shaded("M40 10 H60 V32 Q84 42 82 64 Q80 90 50 92 Q20 90 18 64 Q16 42 40 32 Z", "#eef4ff", lw, shade_op=0.08)
    out += path("M22 60 Q50 50 78 60 Q78 86 50 88 Q22 86 22 60 Z", "url(#moonLiquid)")
    out += path("M48 62 A10 10 0 1 0 58 76 A8 8 0 1 1 48 62 Z", "#fff6c8", stroke(lw * 0.6, "#c9a36a"))     # crescent
    out += circle(34, 72, 2.5, "#ffffff") + circle(66, 66, 1.8, "#ffffff") + circle(40, 80, 1.4, "#ffffff")
    out += path("M40 10 H60 V32 Q84 42 82 64 Q80 90 50 92 Q20 90 18 64 Q16 42 40 32 Z", "none", stroke(lw))
    out += path("M28 50 Q30 42 40 38", "none", 'stroke="#ffffff" stroke-width="%s" stroke-linecap="round"' % fmt(lw * 1.2))
    out += rect(38, 4, 24, 10, "url(#wood)", 3, stroke(lw))
    out += path("M40 30 H60", "none", stroke(lw * 1.6, RED1))
    out += sparkle(84, 22, 8, "#ffffff", stroke(0.7, "#5a7bff"))
    return out


def golden_shuriken(lw):
    c = 50
    out = circle(c, c, 50, "url(#glowY)")
    for i in range(12):
        a = i * math.pi / 6
        out += poly([polar(c, c, 20, a - 0.1), polar(c, c, 50, a), polar(c, c, 20, a + 0.1)], "#ffffff", 'opacity="0.6"')
    o = shuriken_path(c, c, 4, 44, 13, -math.pi / 4, 0.08, 0.28)
    lit, shade = blade_facets(c, c, 4, 44, 13, -math.pi / 4, 0.08, 0.28)
    out += path(o, INK, stroke(lw * 2)) + path(lit, GOLD0) + path(shade, GOLD2) + path(o, "none", stroke(lw * 0.5))
    out += circle(c, c, 11, "url(#gold)", stroke(lw)) + circle(c, c, 5, RED1, stroke(lw * 0.7))
    out += sparkle(22, 22, 9, "#ffffff", stroke(0.8, GOLD2)) + sparkle(80, 76, 7, "#ffffff", stroke(0.8, GOLD2))
    return out


ITEMS = [
    ("star", star), ("kunai", kunai), ("broth", broth), ("scroll", scroll), ("smokeBomb", smoke_bomb),
    ("poisonBlade", poison_blade), ("tea", tea), ("forge", forge), ("map", secret_map),
    ("dojo1", lambda lw: dojo(1, lw)), ("dojo2", lambda lw: dojo(2, lw)), ("dojo3", lambda lw: dojo(3, lw)),
    ("dojo4", lambda lw: dojo(4, lw)), ("elixir", elixir), ("goldenShuriken", golden_shuriken),
]


def build():
    for name, fn in ITEMS:
        for suffix, s, lw in (("", 56, 3.6), ("Big", 150, 2.4)):
            # The big picture fills the info window: a "@4x" twin keeps it sharp on a phone.
            scales = DRAWN_LARGE if suffix == "Big" else PLAIN_AND_DOUBLE
            add(U + name + suffix + ".png", s, s, doc(s, s, fn(lw), item_defs(), fit_view((0, 0, 100, 100), s, s, 0.03)),
                scales)
