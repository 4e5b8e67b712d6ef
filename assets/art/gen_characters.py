"""The eleven members of the ninja clan, each drawn once and fitted to its list size and big size.

A figure function takes the outline width and returns (svg body, bounding box) in its own design
space (about 100 units tall); the list pictures get thicker outlines so they read at 59 points.
"""
import math

from kz_svg import *  # noqa: F401,F403
from kz_figure import *  # noqa: F401,F403

C = "graphics/characters/"


def base_body(lw, robe, cx=50, top=60, bottom=100, w_top=40, w_bot=50, belt_fill=RED1, knot=True):
    return shaded(body_path(cx, top, bottom, w_top, w_bot, 2), robe, lw) + belt(cx, 84, w_top + 4, lw, belt_fill, knot)


def student(lw):
    """A young student: spiky hair, red headband with flying tails, practice sword."""
    b = [ground_shadow(50, 110, 30)]
    b.append(feet(50, 104, lw, INDIGO2))
    b.append(limb([(70, 68), (80, 80), (78, 90)], 9, "#4f7bd9", lw))
    b.append(shaded(body_path(50, 60, 101, 40, 48, 2), "#4f7bd9", lw))
    b.append(path("M36 60 L50 80 L64 60", "none", stroke(lw * 0.9)))          # gi collar
    b.append(path("M38 60 L50 77 L62 60 Z", "#f2f4ff", stroke(lw * 0.8)))
    b.append(belt(50, 86, 44, lw, "#222244", True))
    # wooden practice sword, held up behind the left shoulder
    b.append(group(rect(-3, -46, 6, 56, "#c98b4a", 3, stroke(lw)) + rect(-5, 6, 10, 4, "#7a4a22", 2, stroke(lw * 0.8)) +
                   rect(-3, 10, 6, 16, "#5b3a1e", 2, stroke(lw * 0.8)), "translate(24 72) rotate(-28)"))
    b.append(limb([(31, 68), (22, 80), (24, 86)], 9, "#4f7bd9", lw))
    b.append(hand(24, 86, 5.5, lw))
    b.append(hand(78, 90, 5.5, lw))
    # hair behind the face, face, spikes on top
    spikes = "M20 40 L16 22 L28 28 L30 10 L40 20 L50 4 L58 19 L70 9 L72 26 L84 22 L80 40 Z"
    b.append(shaded(spikes, "#2b2440", lw))
    b.append(face(50, 40, 27, lw))
    b.append(path("M25 34 Q30 20 50 20 Q70 20 75 34 L70 30 L64 33 L58 27 L52 32 L45 26 L40 32 L33 28 Z", "#2b2440", stroke(lw * 0.8)))
    # headband and tails
    b.append(path("M78 28 q14 -6 22 2 q-10 0 -14 6 Z M78 30 q12 4 16 14 q-8 -6 -16 -6 Z", RED1, stroke(lw * 0.8)))
    b.append(path("M23 30 Q50 20 77 30", "none", stroke(7 + lw * 2)))
    b.append(path("M23 30 Q50 20 77 30", "none", stroke(7, RED1)))
    b.append(rect(44, 21, 12, 7, "url(#steel)", 1.5, stroke(lw * 0.6)))
    b.append(eyes(50, 44, 10, 4.6, lw, "round"))
    b.append(brows(50, 35.5, 10, 8, lw, 0.6))
    b.append(blush(50, 51, 16, 4))
    b.append(mouth(50, 53, 8, lw, "grin"))
    return "".join(b), (0, 2, 102, 114)


def chef(lw):
    """The clan's cook: tall white hat, masked face, apron and a big cleaver."""
    b = [ground_shadow(50, 110, 32)]
    b.append(feet(50, 104, lw))
    b.append(shaded(body_path(50, 60, 101, 42, 50, 2), INDIGO, lw))
    b.append(shaded("M36 66 H64 V98 Q50 102 36 98 Z", "#fbfbff", lw, shade_op=0.1))   # apron
    b.append(rect(45, 72, 10, 8, "#f1e6d6", 2, stroke(lw * 0.6)))
    b.append(belt(50, 66, 44, lw, RED1, False))
    # cleaver raised in the right hand
    b.append(limb([(70, 68), (82, 72), (88, 62)], 9, INDIGO, lw))
    b.append(group(rect(-3, 0, 6, 14, "#6b3d1e", 2, stroke(lw * 0.8)) +
                   path("M-10 -30 H10 Q13 -30 13 -27 V0 H-10 Z", "url(#steel)", stroke(lw)) +
                   circle(7, -24, 2.2, "none", stroke(lw * 0.6)) +
                   path("M-7 -27 V-3", "none", 'stroke="#ffffff" stroke-width="1.5" stroke-linecap="round"'),
                   "translate(90 58) rotate(18)"))
    b.append(hand(88, 61, 5.5, lw))
    b.append(limb([(30, 68), (22, 80), (30, 88)], 9, INDIGO, lw))
    b.append(hand(30, 88, 5.5, lw))
    b.append(hooded_head(50, 42, 27, INDIGO, lw, None, "happy", 4.5))
    # chef's hat
    b.append(shaded("M28 22 Q18 6 32 2 Q38 -10 50 -4 Q62 -10 68 2 Q82 6 72 22 Z", "#ffffff", lw, shade_op=0.12))
    b.append(shaded("M28 18 H72 V27 Q50 30 28 27 Z", "#f2f2f8", lw, shade_op=0.1))
    b.append(blush(50, 48, 15, 3.5))
    return "".join(b), (14, -12, 106, 114)


def teacher(lw):
    """The old teacher: grey topknot and moustache, green robe, an open scroll."""
    b = [ground_shadow(46, 108, 30)]
    b.append(feet(46, 102, lw, "#1d3b34"))
    b.append(shaded(body_path(46, 58, 99, 40, 50, 2), "#2f7d6c", lw))
    b.append(path("M33 58 L46 78 L59 58", "none", stroke(lw * 0.9)))
    b.append(path("M35 58 L46 75 L57 58 Z", "#f3ead8", stroke(lw * 0.8)))
    b.append(belt(46, 84, 44, lw, GOLD2, True))
    b.append(limb([(28, 66), (20, 78), (26, 86)], 9, "#2f7d6c", lw))
    b.append(hand(26, 86, 5.5, lw))
    # the scroll held out to the right
    b.append(limb([(64, 66), (76, 74), (84, 70)], 9, "#2f7d6c", lw))
    b.append(shaded("M84 50 H128 V90 H84 Z", "#fbf3dc", lw, shade_op=0.1))
    for i, y in enumerate((58, 66, 74, 82)):
        b.append(path("M%s %s V%s" % (fmt(121 - i * 9), 56, 86 - (i % 2) * 8), "none", stroke(lw * 0.9, "#3a2a1e")))
    b.append(circle(93, 80, 4, RED1, stroke(lw * 0.6)))
    b.append(rect(80, 46, 8, 48, "#a86a32", 3, stroke(lw)))
    b.append(rect(124, 46, 8, 48, "#a86a32", 3, stroke(lw)))
    b.append(hand(84, 70, 5.5, lw))
    # head: bald crown, grey topknot and side hair, glasses, moustache
    b.append(shaded("M38 12 Q46 -2 54 12 Q46 16 38 12 Z", "#c9cbd6", lw))
    b.append(face(46, 38, 26, lw))
    b.append(shaded("M20 36 Q18 22 28 18 Q24 30 28 44 Z", "#c9cbd6", lw))
    b.append(shaded("M72 36 Q74 22 64 18 Q68 30 64 44 Z", "#c9cbd6", lw))
    b.append(eyes(46, 40, 9, 3.2, lw, "closed"))
    b.append(circle(37, 40, 7, "#ffffff", 'fill-opacity="0.3" ' + stroke(lw * 0.7)))
    b.append(circle(55, 40, 7, "#ffffff", 'fill-opacity="0.3" ' + stroke(lw * 0.7)))
    b.append(path("M44 40 H48", "none", stroke(lw * 0.7)))
    b.append(brows(46, 31, 9, 9, lw, -0.6, "#c9cbd6", 1.6))
    b.append(shaded("M46 48 Q36 46 30 56 Q38 52 46 52 Q54 52 62 56 Q56 46 46 48 Z", "#e6e8f0", lw * 0.8))
    return "".join(b), (12, -2, 136, 112)


def ninja(lw):
    """A real ninja: dark hood and mask, red scarf, a katana over the shoulder, a star in hand."""
    b = [ground_shadow(50, 110, 30)]
    b.append(sword(88, 10, 22, 96, lw, 5.5, 0.24))      # on the back, hilt over the shoulder
    b.append(path("M62 60 Q86 62 94 74 Q84 70 76 72 Q84 80 80 88 Q72 74 62 70 Z", RED1, stroke(lw * 0.9)))  # scarf tail
    b.append(feet(50, 104, lw))
    b.append(shaded(body_path(50, 60, 101, 40, 48, 2), "#24265a", lw))
    b.append(path("M38 62 L62 94", "none", stroke(5 + lw * 2)))                # sword strap
    b.append(path("M38 62 L62 94", "none", stroke(5, "#5a3a2a")))
    b.append(belt(50, 86, 44, lw, RED1, True))
    b.append(limb([(32, 68), (24, 80), (28, 90)], 9, "#24265a", lw))
    b.append(hand(28, 90, 5.5, lw, "#24265a"))
    b.append(limb([(68, 68), (80, 76), (86, 68)], 9, "#24265a", lw))
    lit, shade = blade_facets(90, 62, 4, 11, 3.4, -math.pi / 4, 0, 0.3)
    b.append(path(shuriken_path(90, 62, 4, 11, 3.4, -math.pi / 4, 0, 0.3), INK, stroke(lw * 1.8)) + path(lit, "#ffffff") +
             path(shade, STEEL2) + circle(90, 62, 1.6, INK))
    b.append(hand(86, 68, 5.5, lw, "#24265a"))
    b.append(hooded_head(50, 40, 28, "#24265a", lw, RED1, "sharp", 5, True, 0.0, 2))
    b.append(path("M29 54 Q50 62 71 54", "none", 'stroke="#3a3d80" stroke-width="%s" stroke-linecap="round"' % fmt(lw * 0.8)))
    return "".join(b), (10, 4, 104, 114)


def assassin(lw):
    """A crouching assassin, one blade held out low, the other raised: the raised one keeps the
    list picture's right side clear of the row's texts."""
    cx = 75
    b = [ground_shadow(cx, 108, 44)]
    b.append(path("M88 54 Q112 54 118 64 Q108 62 100 64 Z", "#6b1a2a", stroke(lw * 0.9)))
    b.append(ellipse(cx - 16, 102, 11, 6, "#1a1030", stroke(lw)))
    b.append(ellipse(cx + 16, 102, 11, 6, "#1a1030", stroke(lw)))
    b.append(limb([(cx - 10, 90), (cx - 20, 96), (cx - 16, 102)], 11, "#2a1845", lw))
    b.append(limb([(cx + 10, 90), (cx + 20, 96), (cx + 16, 102)], 11, "#2a1845", lw))
    b.append(shaded(body_path(cx, 60, 96, 40, 44, 1), "#2a1845", lw))
    b.append(belt(cx, 82, 44, lw, "#b0182b", True))
    # one blade held out wide, the other raised beside the head
    b.append(limb([(cx - 18, 66), (cx - 32, 76), (cx - 42, 74)], 9, "#2a1845", lw))
    b.append(limb([(cx + 18, 66), (cx + 30, 66), (cx + 36, 56)], 9, "#2a1845", lw))
    b.append(sword(cx - 36, 78, cx - 78, 56, lw, 5, 0.22, "#2a1845"))
    b.append(sword(cx + 34, 62, cx + 54, 16, lw, 5, 0.22, "#2a1845"))
    b.append(hand(cx - 42, 75, 5.5, lw, "#2a1845"))
    b.append(hand(cx + 36, 56, 5.5, lw, "#2a1845"))
    b.append(hooded_head(cx, 40, 27, "#2a1845", lw, "#b0182b", "sharp", 4.8, True, 0.5, 0))
    b.append(path("M%s 58 Q%s 63 %s 58" % (fmt(cx - 18), fmt(cx), fmt(cx + 18)), "none", stroke(lw * 0.7, "#5a3a80")))
    for sx, sy in ((cx - 74, 54), (cx + 56, 16)):
        b.append(sparkle(sx, sy, 6, "#ffffff", stroke(0.6, GOLD2)))
    return "".join(b), (-6, 10, 156, 112)


def ronin(lw):
    """A wandering ronin: wide straw hat, shadowed eyes, patched cloak, hand on the hilt."""
    b = [ground_shadow(50, 110, 32)]
    b.append(feet(50, 104, lw, "#2b2620"))
    b.append(shaded(body_path(50, 62, 101, 42, 56, 4), "#5d6a8a", lw))
    b.append(shaded("M30 62 L70 62 L76 84 Q50 92 24 84 Z", "#7a6248", lw))     # straw cape
    for x in (32, 40, 48, 56, 64):
        b.append(path("M%s 66 L%s 86" % (x, x - 2), "none", stroke(lw * 0.5, "#4a3a28")))
    b.append(rect(56, 94, 8, 6, "#c9a36a", 1, stroke(lw * 0.6)))                # patch
    b.append(sword(44, 82, 98, 96, lw, 5, 0.28, "#3a2a3a"))                      # at the hip
    b.append(limb([(34, 70), (30, 84), (44, 84)], 9, "#5d6a8a", lw))
    b.append(hand(44, 83, 5.5, lw))
    b.append(face(50, 44, 24, lw))
    b.append(path("M26 44 Q50 56 74 44 L74 38 H26 Z", "#000000", 'opacity="0.25"'))
    b.append(eyes(50, 47, 9, 3.8, lw, "sharp"))
    b.append(path("M40 58 Q44 60 48 58", "none", stroke(lw * 0.6)))              # stubble and scar
    b.append(path("M61 40 L66 52", "none", stroke(lw * 0.7, RED2)))
    b.append(shaded("M4 36 Q50 -2 96 36 Q50 28 4 36 Z", "#d9b46a", lw))         # hat
    b.append(path("M50 6 L50 33 M28 22 L30 34 M72 22 L70 34", "none", stroke(lw * 0.5, "#8a6a34")))
    b.append(path("M50 8 L50 4", "none", stroke(lw * 1.4)))
    return "".join(b), (2, 0, 100, 114)


def kunoichi(lw):
    """A kunoichi: plum outfit, long ponytail, pink scarf, a kunai ready."""
    b = [ground_shadow(50, 110, 28)]
    b.append(shaded("M66 26 Q96 30 92 62 Q90 82 78 92 Q84 70 76 52 Q72 40 62 36 Z", "#2b1f3f", lw))   # ponytail
    b.append(feet(50, 104, lw, "#3a1f4a"))
    b.append(shaded(body_path(50, 60, 101, 38, 46, 2), "#7a3a8f", lw))
    b.append(path("M38 62 L50 78 L62 62", "none", stroke(lw * 0.9)))
    b.append(belt(50, 84, 42, lw, "#ff6fa8", True))
    b.append(limb([(68, 68), (78, 80), (76, 90)], 8.5, "#7a3a8f", lw))
    b.append(hand(76, 90, 5, lw))
    b.append(limb([(32, 68), (20, 70), (14, 62)], 8.5, "#7a3a8f", lw))
    b.append(group(path("M0 -26 L4 -6 L-4 -6 Z", "url(#steel)", stroke(lw * 0.8)) + rect(-2, -6, 4, 12, "#2b1f3f", 1.5, stroke(lw * 0.7)) +
                   circle(0, 9, 3, "none", stroke(lw * 0.8)), "translate(14 60) rotate(-20)"))
    b.append(hand(14, 62, 5, lw))
    b.append(hooded_head(50, 40, 26, "#7a3a8f", lw, None, "round", 4.6, True, 0))
    b.append(path("M26 30 Q40 12 62 16 Q50 22 46 30 Q38 26 26 30 Z", "#2b1f3f", stroke(lw * 0.8)))    # fringe
    for side in (-1, 1):  # lashes
        b.append(path("M%s 39 l%s -3" % (fmt(50 + side * 13.5), fmt(side * 3)), "none", stroke(lw * 0.7)))
    b.append(path("M28 56 Q50 66 72 56 L72 62 Q50 72 28 62 Z", "#ff6fa8", stroke(lw * 0.8)))          # scarf
    b.append(blush(50, 48, 14, 3))
    return "".join(b), (6, 10, 98, 114)


def monk(lw):
    """A shadow monk: shaved head, serene closed eyes, saffron robe, beads, violet shadow aura."""
    b = [circle(50, 58, 56, "url(#shadowAura)")]
    b.append(ground_shadow(50, 110, 34))
    b.append(shaded("M14 104 Q12 88 26 84 H74 Q88 88 86 104 Q50 112 14 104 Z", "#d9781e", lw))     # crossed legs
    b.append(shaded(body_path(50, 58, 92, 42, 52, 2), "#f39a2a", lw))
    b.append(shaded("M30 58 L56 58 L70 92 L48 92 Z", "#c4471f", lw))                                # sash
    for i in range(9):  # prayer beads
        a = math.pi * (0.15 + 0.7 * i / 8)
        b.append(circle(50 + 20 * math.cos(a), 56 + 18 * math.sin(a), 3.2, "#6b3a1e", stroke(lw * 0.6)))
    b.append(limb([(32, 66), (36, 80), (48, 82)], 9, "#f39a2a", lw))
    b.append(limb([(68, 66), (64, 80), (52, 82)], 9, "#f39a2a", lw))
    b.append(path("M46 84 Q50 62 54 84 Z", SKIN, stroke(lw)))                                      # praying hands
    b.append(face(50, 36, 26, lw, "#f5cfa8"))
    b.append(path("M34 20 Q50 12 66 20", "none", 'stroke="#ffffff" stroke-width="%s" stroke-linecap="round" opacity="0.6"' % fmt(lw)))
    b.append(eyes(50, 40, 9, 4.2, lw, "closed"))
    b.append(circle(50, 27, 2.2, RED1))
    b.append(mouth(50, 50, 7, lw, "smile"))
    b.append(blush(50, 46, 15, 3))
    for x, y, r in ((16, 22, 3), (86, 30, 2.5), (80, 8, 2), (20, 64, 2)):
        b.append(circle(x, y, r, "#b9a0ff", 'opacity="0.8"'))
    return "".join(b), (-4, 2, 104, 114)


def samurai_lord(lw):
    """A samurai lord: horned helmet with a gold crest, red lacquer armour, war fan."""
    b = [ground_shadow(50, 110, 36)]
    b.append(feet(50, 104, lw, "#3a1418"))
    b.append(shaded(body_path(50, 60, 101, 46, 58, 3), "#b3262b", lw))
    for y in (70, 80, 90):  # lamellar rows
        b.append(path("M%s %s Q50 %s %s %s" % (fmt(28 + (y - 70) * 0.15), y, y + 4, fmt(72 - (y - 70) * 0.15), y), "none",
                      stroke(lw * 0.7, "#6a1014")))
        for x in range(32, 70, 8):
            b.append(circle(x + 2, y + 3.5, 1, GOLD1))
    b.append(shaded("M22 60 Q30 54 40 60 L38 74 Q28 74 20 70 Z", "#8e1a1f", lw))     # shoulder plates
    b.append(shaded("M78 60 Q70 54 60 60 L62 74 Q72 74 80 70 Z", "#8e1a1f", lw))
    b.append(belt(50, 96, 52, lw, GOLD2, False))
    # war fan in the right hand
    fan = "".join(poly([(0, 0), polar(0, 0, 26, math.radians(a)), polar(0, 0, 26, math.radians(a + 18))],
                       "url(#gold)" if i % 2 == 0 else "#fff3d2", stroke(lw * 0.6)) for i, a in enumerate(range(-150, -40, 18)))
    b.append(group(fan + circle(0, -15, 4.5, RED1), "translate(86 72)"))
    b.append(limb([(72, 70), (84, 74)], 9, "#8e1a1f", lw))
    b.append(hand(86, 72, 5.5, lw))
    b.append(limb([(28, 70), (22, 84), (30, 90)], 9, "#8e1a1f", lw))
    b.append(hand(30, 90, 5.5, lw))
    b.append(face(50, 42, 24, lw))
    b.append(eyes(50, 44, 9, 4, lw, "sharp"))
    b.append(brows(50, 36, 9, 10, lw, 0.9, INK, 1.4))
    b.append(path("M38 54 Q44 49 50 53 Q56 49 62 54 Q56 52 50 56 Q44 52 38 54 Z", INK))           # moustache
    # helmet: bowl, neck guard, horns and crest
    b.append(shaded("M18 46 Q16 60 28 62 L30 46 Z", "#2a2a3a", lw))
    b.append(shaded("M82 46 Q84 60 72 62 L70 46 Z", "#2a2a3a", lw))
    b.append(shaded("M22 36 Q24 10 50 10 Q76 10 78 36 Z", "#2a2a3a", lw))
    b.append(rect(20, 32, 60, 7, "url(#gold)", 3, stroke(lw)))
    b.append(shaded("M50 12 Q30 0 20 -14 Q38 -8 50 4 Q62 -8 80 -14 Q70 0 50 12 Z", "url(#gold)", lw))
    b.append(circle(50, 18, 5, RED1, stroke(lw * 0.8)))
    return "".join(b), (10, -16, 116, 114)


def dragon(cx, cy, lw, s=1.0):
    """A small jade dragon breathing a puff of fire, in its own group."""
    g = []
    g.append(path("M-6 18 Q-30 26 -26 4 Q-22 -6 -14 0", "none", stroke(7 + lw * 2)))     # tail
    g.append(path("M-6 18 Q-30 26 -26 4 Q-22 -6 -14 0", "none", stroke(7, TEAL)))
    g.append(poly([(-16, -4), (-10, -2), (-14, 4)], GOLD1, stroke(lw * 0.6)))
    g.append(shaded("M-2 -10 Q-26 -28 -30 -12 Q-18 -16 -8 -2 Z", JADE, lw))           # wing
    g.append(shaded("M-12 20 Q-16 0 -2 -8 Q14 -12 16 6 Q16 22 -12 20 Z", TEAL, lw))     # body
    g.append(path("M-6 16 Q0 4 10 8", "none", stroke(lw * 0.6, "#a8f0d0")))
    g.append(shaded("M6 -10 Q10 -26 26 -22 Q36 -18 34 -8 Q30 0 18 -2 Q8 -2 6 -10 Z", TEAL, lw))   # head
    g.append(poly([(12, -22), (8, -32), (18, -24)], GOLD1, stroke(lw * 0.7)))
    g.append(poly([(20, -24), (22, -34), (26, -23)], GOLD1, stroke(lw * 0.7)))
    g.append(circle(22, -14, 3.4, "#ffffff", stroke(lw * 0.6)) + circle(23, -14, 1.7, INK))
    g.append(path("M30 -6 Q34 -6 35 -9", "none", stroke(lw * 0.6)))
    g.append(path("M36 -10 Q48 -18 54 -8 Q48 -10 50 -2 Q44 -6 40 0 Q40 -6 36 -6 Z", "url(#fire)", stroke(lw * 0.7, "#a31a22")))
    return group("".join(g), "translate(%s %s) scale(%s)" % (fmt(cx), fmt(cy), fmt(s)))


def dragon_tamer(lw):
    """A dragon tamer in teal with a small dragon perched on the raised arm."""
    b = [ground_shadow(46, 110, 30)]
    b.append(feet(46, 104, lw, "#173a3a"))
    b.append(shaded(body_path(46, 60, 101, 40, 48, 2), "#1f6f73", lw))
    b.append(path("M34 62 L46 78 L58 62", "none", stroke(lw * 0.9)))
    b.append(belt(46, 86, 44, lw, GOLD2, True))
    b.append(limb([(28, 68), (20, 80), (26, 90)], 9, "#1f6f73", lw))
    b.append(hand(26, 90, 5.5, lw, "#173a3a"))
    b.append(limb([(64, 68), (80, 64), (90, 56)], 9, "#1f6f73", lw))
    b.append(rect(82, 50, 16, 10, "#7a4a22", 3, stroke(lw)))                          # leather glove
    b.append(dragon(104, 36, lw, 1.0))
    b.append(hooded_head(46, 40, 27, "#1f6f73", lw, GOLD1, "round", 4.8, True, 0.3, 2))
    return "".join(b), (14, 0, 162, 114)


def grand_master(lw):
    """The grand master: long white beard and brows, golden robe, staff crowned with a star."""
    b = [circle(50, 52, 58, "url(#goldAura)")]
    b.append(ground_shadow(50, 112, 32))
    # staff
    b.append(rect(78, 8, 6, 104, "#8a5a2e", 3, stroke(lw)))
    lit, shade = blade_facets(81, 6, 4, 12, 4, -math.pi / 2, 0, 0.3)
    b.append(path(shuriken_path(81, 6, 4, 12, 4, -math.pi / 2, 0, 0.3), INK, stroke(lw * 1.8)) + path(lit, GOLD0) +
             path(shade, GOLD2) + circle(81, 6, 2.4, RED1, stroke(lw * 0.5)))
    b.append(feet(48, 106, lw, "#5a3a1e"))
    b.append(shaded(body_path(48, 62, 104, 42, 58, 5), "#f4e6c4", lw))
    b.append(path("M30 64 Q34 84 28 102 M66 64 Q62 84 68 102", "none", stroke(lw * 1.6, GOLD2)))
    b.append(shaded("M34 62 L48 84 L62 62 Z", "#b3262b", lw))
    b.append(limb([(66, 70), (76, 76), (80, 68)], 10, "#f4e6c4", lw))
    b.append(hand(80, 68, 5.5, lw))
    b.append(limb([(30, 70), (24, 84), (32, 90)], 10, "#f4e6c4", lw))
    b.append(hand(32, 90, 5.5, lw))
    b.append(face(48, 40, 25, lw))
    # long beard, brows and a topknot with a gold pin
    b.append(shaded("M30 48 Q28 78 48 98 Q68 78 66 48 Q58 58 48 56 Q38 58 30 48 Z", "#ffffff", lw, shade_op=0.12))
    b.append(path("M40 52 Q48 46 56 52", "none", stroke(lw * 1.2, "#dfe3ee")))
    b.append(eyes(48, 40, 9, 3.4, lw, "closed"))
    b.append(shaded("M22 34 Q30 26 42 34 Q32 34 26 42 Z", "#ffffff", lw * 0.8, shade_op=0.1))
    b.append(shaded("M74 34 Q66 26 54 34 Q64 34 70 42 Z", "#ffffff", lw * 0.8, shade_op=0.1))
    b.append(shaded("M40 16 Q48 2 56 16 Q48 20 40 16 Z", "#ffffff", lw, shade_op=0.1))
    b.append(path("M34 10 L62 18", "none", stroke(lw * 1.6, GOLD2)))
    b.append(circle(48, 50, 2.5, "#f0a090"))
    for x, y, r in ((12, 30, 5), (90, 40, 4), (16, 80, 4)):
        b.append(sparkle(x, y, r, "#ffffff", stroke(0.5, GOLD2)))
    return "".join(b), (4, -8, 100, 116)


FIGURES = [
    (student, "itemSamurai", (50, 59), (150, 177)),
    (chef, "chef", (65, 59), (150, 137)),
    (teacher, "teacher", (66, 54), (150, 123)),
    (ninja, "ninja", (61, 59), (150, 145)),
    (assassin, "assassin", (98, 59), (200, 136)),
    (ronin, "ronin", (62, 59), (150, 150)),
    (kunoichi, "kunoichi", (56, 59), (150, 160)),
    (monk, "monk", (60, 59), (150, 150)),
    (samurai_lord, "samuraiLord", (64, 59), (160, 150)),
    (dragon_tamer, "dragonTamer", (80, 59), (200, 150)),
    (grand_master, "grandMaster", (60, 59), (150, 170)),
]


def build():
    for fn, name, small, big in FIGURES:
        for (w, h), suffix, lw, pad in ((small, "", 3.4, 0.02), (big, "Big", 2.4, 0.04)):
            body, bbox = fn(lw)
            scales = DRAWN_LARGE if suffix == "Big" else PLAIN_AND_DOUBLE  # the info window's is drawn large
            add(C + name + suffix + ".png", w, h, doc(w, h, body, figure_defs(), fit_view(bbox, w, h, pad)), scales)
