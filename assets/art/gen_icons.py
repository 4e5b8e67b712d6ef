"""The four bottom-bar icons: light shapes with dark outlines, readable on the dark bar."""
import math

from kz_svg import *  # noqa: F401,F403

ICE = "#f4f2ff"
ICE2 = "#cfd3ee"


def defs():
    return (lin("ice", [(0, "#ffffff"), (1, ICE2)]) +
            lin("warm", [(0, "#ffd27a"), (0.5, ORANGE), (1, RED1)]))


def menu_star():
    c = 21
    lit, shade = blade_facets(c, c, 4, 19, 5.6, -math.pi / 2, 0, 0.3)
    outline = shuriken_path(c, c, 4, 19, 5.6, -math.pi / 2, 0, 0.3)
    body = (path(outline, INK, stroke(3.4)) + path(lit, "#ffffff") + path(shade, ICE2) +
            path(outline, "none", stroke(1)) + circle(c, c, 4.2, "url(#warm)", stroke(1.4)))
    add("graphics/menuStar.png", 42, 42, doc(42, 42, body, defs()), DRAWN_LARGE)


def hooded_head(cx, cy, r, fill, band):
    """A ninja head in a hood: round hood, eye slit with two eyes."""
    out = circle(cx, cy, r, fill, stroke(1.8))
    out += rect(cx - r * 0.82, cy - r * 0.28, r * 1.64, r * 0.5, SKIN, r * 0.25, stroke(1.2))
    out += circle(cx - r * 0.32, cy - r * 0.03, r * 0.12, INK) + circle(cx + r * 0.32, cy - r * 0.03, r * 0.12, INK)
    out += path("M%s %s Q%s %s %s %s" % (fmt(cx - r * 0.9), fmt(cy - r * 0.42), fmt(cx), fmt(cy - r * 0.62),
                                         fmt(cx + r * 0.9), fmt(cy - r * 0.42)), "none", stroke(r * 0.2, band))
    return out


def menu_people():
    body = (path("M22 40 Q22 27 31 26 Q40 27 40 40 Z", ICE2, stroke(1.8)) +
            hooded_head(31, 17, 8.5, ICE2, RED1) +
            path("M3 40 Q3 25 15 24 Q27 25 27 40 Z", "url(#ice)", stroke(1.8)) +
            hooded_head(15, 14, 10, "url(#ice)", RED1) +
            path("M22.5 14 l6 -2 l-1.5 4 Z", RED1, stroke(1)))
    add("graphics/menuPeople.png", 42, 42, doc(42, 42, body, defs()), DRAWN_LARGE)


def menu_flask():
    neck = "M17 4 H25 V15 L36 33 Q38.5 39 32 39 H10 Q3.5 39 6 33 L17 15 Z"
    liquid = "M11.2 25 Q21 21.5 30.8 25 L34.6 31.5 Q36.4 36 31.5 36 H10.5 Q5.6 36 7.4 31.5 Z"
    body = (path(neck, "url(#ice)", stroke(2)) +
            path(liquid, "url(#warm)") +
            circle(16, 31, 2.2, "#ffe7a0") + circle(23, 28.5, 1.5, "#ffe7a0") + circle(27, 32.5, 1.1, "#ffe7a0") +
            path(neck, "none", stroke(2)) +
            rect(14.5, 2.5, 13, 4, "#ffffff", 2, stroke(1.6)) +
            path("M19.5 9 V16 L12.5 27", "none", 'stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.9"') +
            sparkle(33, 10, 4.5, "#ffe7a0", stroke(0.6)))
    add("graphics/menuFlask.png", 42, 42, doc(42, 42, body, defs()), DRAWN_LARGE)


def gear_path(cx, cy, r_out, r_in, teeth):
    d = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        pts_ = [polar(cx, cy, r_in, a0 - step * 0.5), polar(cx, cy, r_in, a0 - step * 0.22),
                polar(cx, cy, r_out, a0 - step * 0.16), polar(cx, cy, r_out, a0 + step * 0.16),
                polar(cx, cy, r_in, a0 + step * 0.22)]
        for k, (x, y) in enumerate(pts_):
            d.append(("M" if i == 0 and k == 0 else "L") + "%s %s" % (fmt(x), fmt(y)))
    return " ".join(d) + " Z"


def menu_settings():
    c = 21
    body = (path(gear_path(c, c, 18.5, 14, 8), "url(#ice)", stroke(2)) +
            circle(c, c, 8.5, ICE2, stroke(1.6)) + circle(c, c, 4.6, "url(#warm)", stroke(1.6)))
    add("graphics/menuSettings.png", 42, 42, doc(42, 42, body, defs()), DRAWN_LARGE)


def build():
    menu_star()
    menu_people()
    menu_flask()
    menu_settings()
