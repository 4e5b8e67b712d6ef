"""Throwing stars: the six big tappable stars (each level grander) and the four small falling ones.

Bodies stay pale steel and pale gold so that the rage tint, a multiplication, shows on them.
"""
import math

from kz_svg import *  # noqa: F401,F403


def metal_defs(p):
    """Gradients shared by the stars; p prefixes the ids."""
    return "".join([
        lin(p + "lit", [(0, "#ffffff"), (1, STEEL1)], 0, 0, 1, 1),
        lin(p + "shade", [(0, STEEL2), (1, "#aab4cc")], 0, 0, 1, 1),
        lin(p + "gold", [(0, GOLD0), (0.5, GOLD1), (1, GOLD2)], 0, 0, 1, 1),
        lin(p + "goldShade", [(0, GOLD1), (1, GOLD2)], 0, 0, 1, 1),
        rad(p + "ruby", [(0, "#ffb0a0"), (0.35, RED0), (0.8, RED1), (1, RED2)], 0.35, 0.3, 0.8),
        rad(p + "sapphire", [(0, "#d8ecff"), (0.4, "#5aa8ff"), (1, "#1d4fb8")], 0.35, 0.3, 0.8),
        rad(p + "emerald", [(0, "#d9ffe6"), (0.4, JADE), (1, "#137a48")], 0.35, 0.3, 0.8),
        rad(p + "aura", [(0, "#ffffff", 0.9), (0.45, "#fff1c0", 0.5), (1, "#ffd45a", 0)]),
    ])


def blades(cx, cy, n, r_out, r_in, lw, p, rot=-math.pi / 2, sweep=0.0, concave=0.0, gold=False):
    """A bevelled star: outline, lit and shaded facets, outline again on top for crisp edges."""
    outline = shuriken_path(cx, cy, n, r_out, r_in, rot, sweep, concave)
    lit, shade = blade_facets(cx, cy, n, r_out, r_in, rot, sweep, concave)
    lf, sf = ("url(#%sgold)" % p, "url(#%sgoldShade)" % p) if gold else ("url(#%slit)" % p, "url(#%sshade)" % p)
    return (path(outline, INK, stroke(lw * 2)) + path(lit, lf) + path(shade, sf) +
            path(outline, "none", stroke(lw * 0.6)))


_clip_ids = [0]


def trimmed_blades(cx, cy, n, r_out, r_in, lw, p, rot=-math.pi / 2, sweep=0.0, concave=0.0, trim=6.0):
    """Steel blades with a gold border of width trim along every edge."""
    outline = shuriken_path(cx, cy, n, r_out, r_in, rot, sweep, concave)
    lit, shade = blade_facets(cx, cy, n, r_out, r_in, rot, sweep, concave)
    _clip_ids[0] += 1
    cid = "%sclip%d" % (p, _clip_ids[0])
    return ('<clipPath id="%s">%s</clipPath>' % (cid, path(outline, "#000")) +
            path(outline, INK, stroke(lw * 2)) + path(lit, "url(#%slit)" % p) + path(shade, "url(#%sshade)" % p) +
            group(path(outline, "none", 'stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (GOLD3, fmt(trim * 2 + lw * 0.8))) +
                  path(outline, "none", 'stroke="url(#%sgold)" stroke-width="%s" stroke-linejoin="round"' % (p, fmt(trim * 2))),
                  extra='clip-path="url(#%s)"' % cid) +
            path(outline, "none", stroke(lw * 0.6)))


def gem(cx, cy, r, fill, lw, sides=8):
    """A cut gem: a polygon with a lighter table and a glint."""
    outer = [polar(cx, cy, r, -math.pi / 2 + math.pi / sides + i * 2 * math.pi / sides) for i in range(sides)]
    table = [polar(cx, cy, r * 0.55, -math.pi / 2 + math.pi / sides + i * 2 * math.pi / sides) for i in range(sides)]
    return (poly(outer, fill, stroke(lw)) + poly(table, "#ffffff", 'opacity="0.25"') +
            "".join('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-opacity="0.3" stroke-width="%s"/>'
                    % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1]), fmt(lw * 0.4)) for a, b in zip(outer, table)) +
            sparkle(cx - r * 0.35, cy - r * 0.35, r * 0.45, "#ffffff", 'opacity="0.9"'))


def hub(cx, cy, r, lw, p, gold=False, hole=True, rivets=0):
    """The centre ring of a star, with an optional hole and ring of rivets."""
    ring = "url(#%sgold)" % p if gold else "url(#%slit)" % p
    out = circle(cx, cy, r, ring, stroke(lw))
    out += circle(cx, cy, r * 0.78, "none", 'stroke="%s" stroke-width="%s" opacity="0.35"' % (INK, fmt(lw * 0.5)))
    for i in range(rivets):
        x, y = polar(cx, cy, r * 0.62, -math.pi / 2 + i * 2 * math.pi / rivets)
        out += circle(x, y, r * 0.1, "url(#%sgold)" % p if not gold else "url(#%slit)" % p, stroke(lw * 0.35))
    if hole:
        out += circle(cx, cy, r * 0.36, NIGHT1, stroke(lw * 0.8))
    return out


def big_star(level):
    s, c = 300, 150
    p = "s"
    defs = metal_defs(p)
    lw = 3.2
    b = []
    if level == 1:  # plain four-bladed steel star
        b.append(blades(c, c, 4, 134, 36, lw, p, concave=0.3))
        b.append(hub(c, c, 30, lw, p))
    elif level == 2:  # six curved blades and a riveted hub
        b.append(blades(c, c, 6, 136, 46, lw, p, sweep=0.1, concave=0.15))
        b.append(hub(c, c, 36, lw, p, rivets=6))
    elif level == 3:  # eight blades, long and short, with a gold hub and a ruby
        b.append(blades(c, c, 4, 104, 36, lw, p, rot=-math.pi / 4, concave=0.25))
        b.append(blades(c, c, 4, 138, 40, lw, p, concave=0.25))
        b.append(hub(c, c, 40, lw, p, gold=True, hole=False, rivets=8))
        b.append(gem(c, c, 16, "url(#%sruby)" % p, lw * 0.8))
    elif level == 4:  # gold-trimmed blades, long and short, over a row of gold spikes
        b.append(blades(c, c, 8, 96, 40, lw, p, rot=-math.pi / 2 + math.pi / 8, gold=True))
        b.append(trimmed_blades(c, c, 4, 112, 40, lw, p, rot=-math.pi / 4, concave=0.22, trim=5))
        b.append(trimmed_blades(c, c, 4, 140, 44, lw, p, concave=0.22, trim=6))
        b.append(hub(c, c, 42, lw, p, gold=True, hole=False, rivets=8))
        b.append(gem(c, c, 18, "url(#%sruby)" % p, lw * 0.8))
    elif level == 5:  # ten trimmed points, gold spikes, a sapphire on every long blade, a soft glow
        b.append(circle(c, c, 146, "url(#%saura)" % p, 'opacity="0.6"'))
        b.append(blades(c, c, 10, 104, 50, lw, p, rot=-math.pi / 2 + math.pi / 10, gold=True))
        b.append(trimmed_blades(c, c, 5, 114, 46, lw, p, rot=-math.pi / 2 + math.pi / 5, concave=0.18, sweep=0.04, trim=5))
        b.append(trimmed_blades(c, c, 5, 142, 50, lw, p, concave=0.18, sweep=0.04, trim=6))
        for i in range(5):
            x, y = polar(c, c, 96, -math.pi / 2 + i * 2 * math.pi / 5)
            b.append(gem(x, y, 8, "url(#%ssapphire)" % p, lw * 0.6, 6))
        b.append(hub(c, c, 46, lw, p, gold=True, hole=False, rivets=10))
        b.append(gem(c, c, 21, "url(#%sruby)" % p, lw * 0.8))
    else:  # twelve points in two layers, a jewelled gold ring, rays, a great ruby and glints
        b.append(circle(c, c, 149, "url(#%saura)" % p))
        for i in range(24):  # rays behind the blades
            a = -math.pi / 2 + math.pi / 24 + i * 2 * math.pi / 24
            ln = 146 if i % 2 else 120
            b.append(poly([polar(c, c, 40, a - 0.06), polar(c, c, ln, a), polar(c, c, 40, a + 0.06)], "#ffffff",
                          'opacity="0.75"'))
        b.append(trimmed_blades(c, c, 6, 116, 52, lw, p, rot=-math.pi / 2 + math.pi / 6, concave=0.16, trim=5))
        b.append(trimmed_blades(c, c, 6, 144, 56, lw, p, concave=0.16, trim=6))
        b.append(circle(c, c, 58, "none", 'stroke="%s" stroke-width="%s"' % (INK, fmt(lw * 2 + 10))))
        b.append(circle(c, c, 58, "none", 'stroke="url(#%sgold)" stroke-width="10"' % p))
        for i in range(12):
            x, y = polar(c, c, 58, -math.pi / 2 + i * 2 * math.pi / 12)
            b.append(gem(x, y, 6, "url(#%semerald)" % p if i % 2 else "url(#%ssapphire)" % p, lw * 0.5, 6))
        b.append(hub(c, c, 42, lw, p, gold=True, hole=False, rivets=0))
        b.append(gem(c, c, 27, "url(#%sruby)" % p, lw * 0.9, 10))
        for x, y, r in ((52, 62, 15), (240, 232, 13), (250, 58, 10), (64, 240, 9), (196, 16, 8)):
            b.append(sparkle(x, y, r, "#ffffff", stroke(0.8, GOLD2)))
    add("graphics/stars/star%d_big.png" % level, s, s, doc(s, s, "".join(b), defs), DRAWN_LARGE)


def small_star(n):
    s, c = 50, 25
    p = "m"
    defs = metal_defs(p)
    lw = 1.5
    b = []
    if n == 1:  # classic four blades
        b.append(blades(c, c, 4, 22, 6.5, lw, p, rot=-math.pi / 4, concave=0.35))
        b.append(circle(c, c, 3.2, NIGHT1, stroke(lw * 0.8)))
    elif n == 2:  # six-pointed star with a red centre
        b.append(blades(c, c, 6, 22, 10, lw, p))
        b.append(circle(c, c, 5, RED1, stroke(lw * 0.8)))
        b.append(circle(c - 1.5, c - 1.5, 1.6, "#ffffff", 'opacity="0.7"'))
    elif n == 3:  # eight swept points
        b.append(blades(c, c, 8, 22, 11, lw, p, sweep=0.12))
        b.append(circle(c, c, 5.5, "url(#%sgold)" % p, stroke(lw * 0.8)))
        b.append(circle(c, c, 2.2, NIGHT1))
    else:  # three hooked blades
        b.append(blades(c, c, 3, 22, 9, lw, p, sweep=0.32, concave=0.1))
        b.append(circle(c, c, 6, "url(#%sgold)" % p, stroke(lw * 0.8)))
        b.append(circle(c, c, 2.4, NIGHT1))
    add("graphics/stars/star%d_small.png" % n, s, s, doc(s, s, "".join(b), defs))


def build():
    for level in range(1, 7):
        big_star(level)
    for n in range(1, 5):
        small_star(n)
