"""Body parts for the chibi ninja-clan figures: big heads, small bodies, bold outlines, cel shading.

All functions return SVG fragments in the figure's design space; lw is the outline width there.
"""
import math

from kz_svg import *  # noqa: F401,F403

_ids = [0]


def uid(prefix):
    _ids[0] += 1
    return "%s%d" % (prefix, _ids[0])


def shaded(d, fill, lw, shade_dx=0.35, shade_op=0.2, light=True):
    """A closed shape with its fill, a cel shadow on the lower right, a rim light and an outline."""
    cid = uid("c")
    out = '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)
    out += path(d, fill)
    # the shadow is the shape minus a copy of itself moved up-left: a crescent on the lower right
    sh = ('<g clip-path="url(#%s)"><rect x="-1000" y="-1000" width="3000" height="3000" fill="#000" opacity="%s" '
          'mask="url(#%sm)"/></g>' % (cid, fmt(shade_op), cid))
    mask = ('<mask id="%sm" maskUnits="userSpaceOnUse" x="-1000" y="-1000" width="3000" height="3000">'
            '<rect x="-1000" y="-1000" width="3000" height="3000" fill="#fff"/>'
            '<path d="%s" fill="#000" transform="translate(%s %s)"/></mask>' % (cid, d, fmt(-lw * 2.4), fmt(-lw * 1.8)))
    out = out.replace("</clipPath>", "</clipPath>" + mask, 1) + sh
    if light:
        out += path(d, "none", 'stroke="#ffffff" stroke-opacity="0.35" stroke-width="%s" transform="translate(%s %s)" '
                    'clip-path="url(#%s)"' % (fmt(lw * 1.2), fmt(lw * 0.5), fmt(lw * 0.5), cid))
    out += path(d, "none", stroke(lw))
    return out


def limb(points, width, fill, lw):
    """An arm or leg as a thick rounded stroke with an outline."""
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return (path(d, "none", 'stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'
                 % (INK, fmt(width + 2 * lw))) +
            path(d, "none", 'stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"'
                 % (fill, fmt(width))))


def hand(x, y, r, lw, fill=SKIN):
    return circle(x, y, r, fill, stroke(lw))


def ground_shadow(cx, y, rx):
    return ellipse(cx, y, rx, rx * 0.18, INK, 'opacity="0.22"')


def body_path(cx, top, bottom, w_top, w_bot, flare=0.0):
    """A rounded robe: narrow shoulders, wider hem."""
    t2, b2 = w_top / 2, w_bot / 2
    return ("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(cx - t2), fmt(top + 6), fmt(cx - t2), fmt(top), fmt(cx - t2 + 6), fmt(top),
        fmt(cx + t2 - 6), fmt(top), fmt(cx + t2), fmt(top), fmt(cx + t2), fmt(top + 6),
        fmt(cx + b2 + flare), fmt(bottom - 2), fmt(cx + b2 - 4), fmt(bottom),
        fmt(cx - b2 + 4), fmt(bottom), fmt(cx - b2 - flare), fmt(bottom - 2), fmt(cx - t2), fmt(top + 6)))


def feet(cx, y, lw, fill=INDIGO2, gap=9):
    return (ellipse(cx - gap, y, 8, 5, fill, stroke(lw)) + ellipse(cx + gap, y, 8, 5, fill, stroke(lw)))


def belt(cx, y, w, lw, fill=RED1, knot=True):
    out = rect(cx - w / 2, y - 3.5, w, 7, fill, 2, stroke(lw * 0.8))
    if knot:
        out += path("M%s %s l-5 9 l4 0 Z M%s %s l3 10 l3 -1 Z" % (fmt(cx + 4), fmt(y + 2), fmt(cx + 6), fmt(y + 2)),
                    fill, stroke(lw * 0.7))
    return out


def eyes(cx, cy, gap, size, lw, style="round", color=INK):
    """Two eyes; styles: round (cute, with highlights), sharp (angled lids), closed, happy, glow."""
    out = []
    for side in (-1, 1):
        x = cx + side * gap
        if style == "round":
            out.append(ellipse(x, cy, size * 0.8, size, color))
            out.append(circle(x - size * 0.25, cy - size * 0.4, size * 0.33, "#ffffff"))
            out.append(circle(x + size * 0.25, cy + size * 0.35, size * 0.14, "#ffffff"))
        elif style == "sharp":
            lid_in = cy - size * 0.15
            lid_out = cy - size * 0.75
            xi, xo = (x + size, x - size) if side < 0 else (x - size, x + size)
            d = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                fmt(xo), fmt(lid_out), fmt(xi), fmt(lid_in), fmt(xi), fmt(cy + size * 0.9), fmt(x), fmt(cy + size * 0.85),
                fmt(xo), fmt(cy + size * 0.8), fmt(xo), fmt(lid_out))
            out.append(path(d, color))
            out.append(circle(x - side * size * 0.1 - size * 0.2, cy + size * 0.05, size * 0.26, "#ffffff"))
        elif style == "closed":
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(x - size), fmt(cy), fmt(x), fmt(cy + size * 0.9),
                                                     fmt(x + size), fmt(cy)), "none", stroke(lw * 0.9, color)))
        elif style == "happy":
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(x - size), fmt(cy + size * 0.3), fmt(x), fmt(cy - size * 1.1),
                                                     fmt(x + size), fmt(cy + size * 0.3)), "none", stroke(lw * 1.1, color)))
        elif style == "glow":
            out.append(ellipse(x, cy, size * 1.1, size * 0.55, "#ffe27a", stroke(lw * 0.6, color)))
            out.append(circle(x, cy, size * 0.3, RED1))
    return "".join(out)


def brows(cx, cy, gap, w, lw, angry=0.4, color=INK, thick=1.0):
    out = []
    for side in (-1, 1):
        x = cx + side * gap
        xi, xo = x - side * w / 2, x + side * w / 2
        out.append(path("M%s %s L%s %s" % (fmt(xo), fmt(cy - w * angry * 0.3), fmt(xi), fmt(cy + w * angry * 0.3)),
                        "none", stroke(lw * thick, color)))
    return "".join(out)


def hooded_head(cx, cy, r, hood, lw, band=None, eye_style="round", eye_size=None, mask=True, brow=0.0, tails=0):
    """A hooded ninja head: hood, skin slit, eyes, optional coloured band with tails, mask."""
    es = eye_size or r * 0.17
    out = []
    if band and tails:
        for k in range(tails):
            out.append(path("M%s %s q%s %s %s %s q%s %s %s %s" % (
                fmt(cx + r * 0.8), fmt(cy - r * 0.35), fmt(r * 0.5), fmt(-r * 0.1 + k * r * 0.15), fmt(r * 0.9),
                fmt(r * 0.25 + k * r * 0.25), fmt(-r * 0.25), fmt(-r * 0.05), fmt(-r * 0.75), fmt(-r * 0.1 - k * r * 0.15 + r * 0.35)),
                band, stroke(lw * 0.8)))
    head = "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(cx + r), fmt(cy), fmt(r), fmt(r), fmt(cx - r), fmt(cy))
    out.append(shaded(head, hood, lw))
    slit_y = cy - r * 0.12
    slit = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx - r * 0.78), fmt(slit_y), fmt(cx - r * 0.8), fmt(slit_y - r * 0.3), fmt(cx - r * 0.3), fmt(slit_y - r * 0.32),
        fmt(cx + r * 0.8), fmt(slit_y - r * 0.32), fmt(cx + r * 0.78), fmt(slit_y), fmt(cx + r * 0.76), fmt(slit_y + r * 0.34),
        fmt(cx), fmt(slit_y + r * 0.36), fmt(cx - r * 0.76), fmt(slit_y + r * 0.34), fmt(cx - r * 0.78), fmt(slit_y))
    if mask:
        out.append(path(slit, SKIN, stroke(lw * 0.9)))
    else:
        out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(cx - r * 0.8), fmt(slit_y), fmt(cx - r * 0.78), fmt(slit_y - r * 0.34), fmt(cx), fmt(slit_y - r * 0.34),
            fmt(cx + r * 0.78), fmt(slit_y - r * 0.34), fmt(cx + r * 0.8), fmt(slit_y), fmt(cx), fmt(cy + r * 0.95),
            fmt(cx - r * 0.8), fmt(slit_y)), SKIN, stroke(lw * 0.9)))
    out.append(eyes(cx, slit_y + r * 0.03, r * 0.36, es, lw, eye_style))
    if brow:
        out.append(brows(cx, slit_y - r * 0.2, r * 0.36, r * 0.32, lw, brow))
    if band:
        out.append(path("M%s %s Q%s %s %s %s" % (fmt(cx - r * 0.97), fmt(cy - r * 0.38), fmt(cx), fmt(cy - r * 0.62),
                                                 fmt(cx + r * 0.97), fmt(cy - r * 0.38)), "none", stroke(r * 0.22 + lw * 2)))
        out.append(path("M%s %s Q%s %s %s %s" % (fmt(cx - r * 0.97), fmt(cy - r * 0.38), fmt(cx), fmt(cy - r * 0.62),
                                                 fmt(cx + r * 0.97), fmt(cy - r * 0.38)), "none", stroke(r * 0.22, band)))
    return "".join(out)


def face(cx, cy, r, lw, skin=SKIN):
    """A bare round face, for figures without a hood."""
    head = "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(cx + r), fmt(cy), fmt(r), fmt(r), fmt(cx - r), fmt(cy))
    return shaded(head, skin, lw, shade_op=0.12)


def blush(cx, cy, gap, r):
    return (ellipse(cx - gap, cy, r, r * 0.6, "#ff8a8a", 'opacity="0.45"') +
            ellipse(cx + gap, cy, r, r * 0.6, "#ff8a8a", 'opacity="0.45"'))


def mouth(cx, cy, w, lw, kind="smile"):
    if kind == "smile":
        return path("M%s %s Q%s %s %s %s" % (fmt(cx - w / 2), fmt(cy), fmt(cx), fmt(cy + w * 0.5), fmt(cx + w / 2), fmt(cy)),
                    "none", stroke(lw * 0.9))
    if kind == "grin":
        return path("M%s %s Q%s %s %s %s Z" % (fmt(cx - w / 2), fmt(cy), fmt(cx), fmt(cy + w * 0.7), fmt(cx + w / 2), fmt(cy)),
                    "#7a1f1f", stroke(lw * 0.8))
    if kind == "flat":
        return path("M%s %s L%s %s" % (fmt(cx - w / 2), fmt(cy), fmt(cx + w / 2), fmt(cy)), "none", stroke(lw * 0.9))
    return ""


def blade(x0, y0, x1, y1, width, lw, fill="url(#steel)", curve=0.08):
    """A straight-edged, slightly curved blade from the hilt (x0, y0) to the tip (x1, y1)."""
    ln = math.hypot(x1 - x0, y1 - y0)
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    w2 = width / 2
    d = "M0 %s L%s %s Q%s %s %s 0 Q%s %s %s %s L0 %s Z" % (
        fmt(-w2), fmt(ln * 0.75), fmt(-w2 - ln * curve * 0.5), fmt(ln * 0.95), fmt(-w2 - ln * curve * 0.6), fmt(ln),
        fmt(ln * 0.9), fmt(w2 - ln * curve * 0.2), fmt(ln * 0.7), fmt(w2 - ln * curve * 0.1), fmt(w2))
    out = path(d, fill, stroke(lw))
    out += path("M%s %s L%s %s" % (fmt(ln * 0.08), fmt(-w2 * 0.2), fmt(ln * 0.8), fmt(-w2 * 0.3 - ln * curve * 0.45)), "none",
                'stroke="#ffffff" stroke-width="%s" stroke-linecap="round" opacity="0.9"' % fmt(max(0.6, width * 0.18)))
    return group(out, "translate(%s %s) rotate(%s)" % (fmt(x0), fmt(y0), fmt(ang)))


def sword(x0, y0, x1, y1, lw, blade_w=5, grip_frac=0.27, grip=RED2, guard="url(#gold)", curve=0.08):
    """A katana: wrapped grip from (x0, y0), round guard, blade to (x1, y1)."""
    ln = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / ln, (y1 - y0) / ln
    gx, gy = x0 + ux * ln * grip_frac, y0 + uy * ln * grip_frac
    ang = math.degrees(math.atan2(uy, ux))
    out = blade(gx, gy, x1, y1, blade_w, lw, curve=curve)
    grip_len = ln * grip_frac
    g = rect(0, -blade_w * 0.6, grip_len, blade_w * 1.2, grip, blade_w * 0.4, stroke(lw))
    for i in range(max(2, int(grip_len / (blade_w * 1.3)))):
        gxx = blade_w * 0.8 + i * blade_w * 1.3
        if gxx + blade_w * 0.9 > grip_len:
            break
        g += poly([(gxx, 0), (gxx + blade_w * 0.45, -blade_w * 0.45), (gxx + blade_w * 0.9, 0),
                   (gxx + blade_w * 0.45, blade_w * 0.45)], "#f3e2c0")
    out = group(g, "translate(%s %s) rotate(%s)" % (fmt(x0), fmt(y0), fmt(ang))) + out
    out += group(ellipse(0, 0, blade_w * 0.55, blade_w * 1.5, guard, stroke(lw * 0.8)),
                 "translate(%s %s) rotate(%s)" % (fmt(gx), fmt(gy), fmt(ang)))
    return out


def figure_defs():
    """Gradients every figure may use."""
    return "".join([
        lin("steel", [(0, "#ffffff"), (0.5, STEEL1), (1, STEEL3)]),
        lin("gold", [(0, GOLD0), (0.5, GOLD1), (1, GOLD2)], 0, 0, 1, 1),
        lin("goldV", [(0, GOLD0), (1, GOLD2)]),
        rad("shadowAura", [(0, "#7c4dff", 0.6), (0.6, "#3b1f8a", 0.35), (1, "#1a0d4a", 0)]),
        rad("goldAura", [(0, "#fff3c0", 0.9), (0.55, "#ffd45a", 0.35), (1, "#ffb347", 0)]),
        rad("fire", [(0, "#fff3b0"), (0.4, "#ffb347"), (1, RED1)], 0.3, 0.5, 0.8),
    ])
