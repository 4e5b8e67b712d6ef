"""The page's icons: the site's icon (a steel throwing star on a midnight tile, rounded) at 192 and
512 pixels, and the maskable one for home screens that cut icons to their own shape: the tile fills
the square and the star keeps inside the middle 80 % that every mask leaves whole."""

from kz_svg import *  # noqa: F401,F403
from gen_stars import blades, hub, metal_defs


def star_on_tile(size, rounded, star_fraction):
    c = size / 2.0
    r_out = size * star_fraction / 2
    lw = size / 110.0
    p = "i"
    defs = metal_defs(p) + rad("iglow", [(0, "#4a5ba8", 0.9), (0.6, "#2c325b", 0.3), (1, "#2c325b", 0)])
    b = [rect(0, 0, size, size, "#2c325b", size * 0.18 if rounded else 0)]
    b.append(circle(c, c, size * 0.46, "url(#iglow)"))
    b.append(blades(c, c, 4, r_out, r_out * 0.27, lw, p, concave=0.3))
    b.append(hub(c, c, r_out * 0.2, lw, p, rivets=0))
    return doc(size, size, "".join(b), defs)


def build():
    for size in (192, 512):
        add("../web/icon-%d.png" % size, size, size, star_on_tile(size, True, 0.8), ONLY_PLAIN)
    # The mask's safe zone is a circle of 40 % of the side around the middle: the star's tips stay in it.
    add("../web/icon-maskable-512.png", 512, 512, star_on_tile(512, False, 0.8 * 0.9), ONLY_PLAIN)
