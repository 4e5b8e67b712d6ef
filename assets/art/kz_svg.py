"""Shared palette and SVG helpers for Kenzuli's art generators.

Every generator module registers its pictures with `add(path, w, h, svgText)`; gen_all.py writes
them under art/out/svg/ together with a manifest that art/build.sh rasterises at 1x, 2x and, for
the pictures shown large, 4x.
Pure standard library, so it runs with any python3.
"""
import math
import random

# Night palette: midnight blues for the world, warm lantern colours for accents.
INK = "#0d0e24"          # the outline colour of every sprite
NIGHT0 = "#060920"
NIGHT1 = "#111845"
NIGHT2 = "#1e2a66"
NIGHT3 = "#34458a"
MIST = "#9fb2e6"
MOON = "#fff3d2"
MOONGLOW = "#ffe7a8"
STEEL0 = "#ffffff"
STEEL1 = "#e6ebf5"
STEEL2 = "#c3cce0"
STEEL3 = "#8d99b8"
GOLD0 = "#fff1b0"
GOLD1 = "#ffd45a"
GOLD2 = "#e8a526"
GOLD3 = "#a86a12"
RED0 = "#ff6b5a"
RED1 = "#e0312b"
RED2 = "#a31a22"
ORANGE = "#ff8c2e"
LANTERN = "#ffb347"
SKIN = "#ffd9b8"
SKIN2 = "#f0b993"
INDIGO = "#2c2f7a"
INDIGO2 = "#1c1e55"
PURPLE = "#6b3fa0"
TEAL = "#2fb59b"
TEAL2 = "#1d7f74"
JADE = "#4fd18b"

PICTURES = []  # (path, w, h, svg, scales)

PLAIN_AND_DOUBLE = (1, 2)  # every picture: drawn below 2 pixels a point, and at 2 or more
DRAWN_LARGE = (1, 2, 4)    # pictures shown large: a "@4x" twin for phones of 3 pixels a CSS pixel
ONLY_PLAIN = (1,)          # the page's icons: one file each at its pixel size


def add(path, w, h, svg, scales=PLAIN_AND_DOUBLE):
    """Registers one picture: its output path (relative to the repository), point size, SVG, and the
    scales it is rasterised at (2 gives the "@2x" twin, 4 the "@4x")."""
    PICTURES.append((path, w, h, svg, scales))


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def doc(w, h, body, defs="", view=None):
    """A complete SVG document of w x h points; view is the viewBox (x, y, w, h), default 0 0 w h."""
    vx, vy, vw, vh = view if view else (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%s" height="%s" viewBox="%s %s %s %s">\n<defs>%s</defs>\n%s\n</svg>\n'
            % (w, h, fmt(vx), fmt(vy), fmt(vw), fmt(vh), defs, body))


def fit_view(bbox, w, h, pad=0.04):
    """viewBox that shows bbox (x0, y0, x1, y1) centred in a w x h picture with a margin."""
    x0, y0, x1, y1 = bbox
    bw, bh = x1 - x0, y1 - y0
    s = max(bw / w, bh / h) * (1 + 2 * pad)
    vw, vh = w * s, h * s
    return (x0 + bw / 2 - vw / 2, y0 + bh / 2 - vh / 2, vw, vh)


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1, user=False, extra=""):
    """A linear gradient; stops are (offset, colour[, opacity])."""
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                % (fmt(o), c, fmt(a[0]) if a else 1) for o, c, *a in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s%s>%s</linearGradient>'
            % (id_, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, extra, s))


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, user=False, fx=None, fy=None):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    focus = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy)) if fx is not None else ""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                % (fmt(o), c, fmt(a[0]) if a else 1) for o, c, *a in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
            % (id_, fmt(cx), fmt(cy), fmt(r), focus, units, s))


def blur(id_, sd, extent=0.5):
    e = fmt(extent * 100)
    return ('<filter id="%s" x="-%s%%" y="-%s%%" width="%s%%" height="%s%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (id_, e, e, fmt(100 + 2 * extent * 100),
                                                             fmt(100 + 2 * extent * 100), fmt(sd)))


def stroke(lw, color=INK):
    return ('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
            % (color, fmt(lw)))


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), fill, extra)


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, extra))


def rect(x, y, w, h, fill, rx=0, extra=""):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s/>'
            % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), fill, extra))


def path(d, fill, extra=""):
    return '<path d="%s" fill="%s" %s/>' % (d, fill, extra)


def poly(points, fill, extra=""):
    return '<polygon points="%s" fill="%s" %s/>' % (pts(points), fill, extra)


def group(body, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, body)


def polar(cx, cy, r, a):
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def star_points(cx, cy, n, r_out, r_in, rot=-math.pi / 2):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, rot + i * math.pi / n))
    return out


def shuriken_path(cx, cy, n, r_out, r_in, rot=-math.pi / 2, sweep=0.0, concave=0.0):
    """Outline of an n-bladed throwing star as one path.

    sweep bends each blade sideways (a fraction of the blade's length), concave pulls the edges
    in towards the centre, so one helper draws straight, curved and hooked stars.
    """
    d = []
    half = math.pi / n
    for i in range(n):
        a = rot + i * 2 * half
        tip = polar(cx, cy, r_out, a)
        left = polar(cx, cy, r_in, a - half)
        right = polar(cx, cy, r_in, a + half)
        # control points: the midpoint of each edge, moved towards the centre and sideways
        mid_l = ((left[0] + tip[0]) / 2, (left[1] + tip[1]) / 2)
        mid_r = ((right[0] + tip[0]) / 2, (right[1] + tip[1]) / 2)
        side = (math.cos(a + math.pi / 2), math.sin(a + math.pi / 2))
        inward = (-math.cos(a), -math.sin(a))
        k = r_out * concave
        s = r_out * sweep
        cl = (mid_l[0] + inward[0] * k * 0.5 + side[0] * s, mid_l[1] + inward[1] * k * 0.5 + side[1] * s)
        cr = (mid_r[0] + inward[0] * k * 0.5 + side[0] * s, mid_r[1] + inward[1] * k * 0.5 + side[1] * s)
        if i == 0:
            d.append("M%s %s" % (fmt(left[0]), fmt(left[1])))
        d.append("Q%s %s %s %s" % (fmt(cl[0]), fmt(cl[1]), fmt(tip[0]), fmt(tip[1])))
        d.append("Q%s %s %s %s" % (fmt(cr[0]), fmt(cr[1]), fmt(right[0]), fmt(right[1])))
    d.append("Z")
    return " ".join(d)


def blade_facets(cx, cy, n, r_out, r_in, rot=-math.pi / 2, sweep=0.0, concave=0.0):
    """The lit and the shaded half of every blade, as two path strings (a bevelled metal look)."""
    lit, shade = [], []
    half = math.pi / n
    for i in range(n):
        a = rot + i * 2 * half
        tip = polar(cx, cy, r_out, a)
        left = polar(cx, cy, r_in, a - half)
        right = polar(cx, cy, r_in, a + half)
        side = (math.cos(a + math.pi / 2), math.sin(a + math.pi / 2))
        inward = (-math.cos(a), -math.sin(a))
        k, s = r_out * concave, r_out * sweep
        mid_l = ((left[0] + tip[0]) / 2, (left[1] + tip[1]) / 2)
        mid_r = ((right[0] + tip[0]) / 2, (right[1] + tip[1]) / 2)
        cl = (mid_l[0] + inward[0] * k * 0.5 + side[0] * s, mid_l[1] + inward[1] * k * 0.5 + side[1] * s)
        cr = (mid_r[0] + inward[0] * k * 0.5 + side[0] * s, mid_r[1] + inward[1] * k * 0.5 + side[1] * s)
        lit.append("M%s %s L%s %s Q%s %s %s %s Z" % (fmt(cx), fmt(cy), fmt(left[0]), fmt(left[1]),
                                                     fmt(cl[0]), fmt(cl[1]), fmt(tip[0]), fmt(tip[1])))
        shade.append("M%s %s L%s %s Q%s %s %s %s Z" % (fmt(cx), fmt(cy), fmt(tip[0]), fmt(tip[1]),
                                                       fmt(cr[0]), fmt(cr[1]), fmt(right[0]), fmt(right[1])))
    return " ".join(lit), " ".join(shade)


def sparkle(cx, cy, r, fill="#ffffff", extra=""):
    """A four-pointed glint."""
    k = r * 0.18
    d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx), fmt(cy - r), fmt(cx + k), fmt(cy - k), fmt(cx + r), fmt(cy),
        fmt(cx + k), fmt(cy + k), fmt(cx), fmt(cy + r), fmt(cx - k), fmt(cy + k),
        fmt(cx - r), fmt(cy), fmt(cx - k), fmt(cy - k), fmt(cx), fmt(cy - r)))
    return path(d, fill, extra)


def rng(seed):
    return random.Random(seed)
