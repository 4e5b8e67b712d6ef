"""Backdrop pictures of the game scene: the night forest, the back-light and the header bar."""
import math

from kz_svg import *  # noqa: F401,F403 (palette and helpers)


def pine(x, base, height, width, fill, tiers=6, seed=0):
    """A pine silhouette: stacked drooping tiers, narrow at the top."""
    r = rng(seed)
    out = []
    trunk_w = width * 0.08
    out.append(rect(x - trunk_w / 2, base - height * 0.25, trunk_w, height * 0.25 + 2, fill))
    for j in range(tiers):
        t0 = j / tiers
        top = base - height + height * 0.86 * t0 - height * 0.06
        bot = base - height + height * 0.86 * (j + 1.5) / (tiers + 0.5)
        half = width / 2 * (0.25 + 0.75 * (j + 1) / tiers)
        jag = []
        n = 5
        for k in range(n + 1):
            px = x - half + 2 * half * k / n
            droop = (abs(k - n / 2) / (n / 2)) ** 2 * 0.12 * height / tiers
            py = bot + droop + (r.random() - 0.5) * 2.5 + (3 if k % 2 else 0)
            jag.append((px, py))
        shape = [(x, top)] + [(x + half * 0.55, (top + bot) / 2 + 1)] + jag[::-1] + [(x - half * 0.55, (top + bot) / 2 + 1)]
        # the bottom edge runs right to left so the polygon stays simple
        shape = [(x, top), (x + half * 0.45, top + (bot - top) * 0.45)] + jag[::-1] + \
                [(x - half * 0.45, top + (bot - top) * 0.45)]
        out.append(poly(shape, fill))
    return "".join(out)


def ridge(y, amp, seed, fill, step=8, w=320, bottom=480):
    """A rolling hill line filled down to the bottom."""
    r = rng(seed)
    p = [(-10, bottom)]
    phase = r.random() * 6
    for i in range(0, w + 21, step):
        x = i - 10
        p.append((x, y + amp * math.sin(x / 47 + phase) + amp * 0.5 * math.sin(x / 19 + phase * 2)))
    p.append((w + 10, bottom))
    return poly(p, fill)


def bamboo(x, top, bottom, width, fill, node, lean=0.0, seed=0, leaves=True, leaf_fill=None):
    """A bamboo stalk with nodes and a few drooping leaves."""
    r = rng(seed)
    out = []
    y = bottom
    seg = []
    while y > top:
        h = 34 + r.random() * 18
        y0 = max(top, y - h)
        seg.append((y0, y))
        y = y0
    body = []
    for y0, y1 in seg:
        body.append(rect(x - width / 2, y0 + 1.2, width, y1 - y0 - 1.2, fill, rx=width * 0.3))
        body.append(rect(x - width / 2 - 1, y0, width + 2, 2.2, node, rx=1))
    out.append("".join(body))
    if leaves:
        lf = leaf_fill or fill
        for y0, _ in seg[1::2]:
            side = 1 if r.random() > 0.5 else -1
            for k in range(3):
                ang = side * (25 + k * 18 + r.random() * 10)
                length = 26 + r.random() * 12
                out.append(group(path("M0 0 Q%s -4 %s 0 Q%s 4 0 0 Z" % (fmt(length * 0.5), fmt(length), fmt(length * 0.5)),
                                      lf), "translate(%s %s) rotate(%s)" % (fmt(x), fmt(y0 + 2), fmt(90 - ang if side > 0 else 90 - ang))))
    g = "".join(out)
    if lean:
        g = group(g, "rotate(%s %s %s)" % (fmt(lean), fmt(x), fmt(bottom)))
    return g


def pagoda(x, base, s, fill, window):
    """A small three-roofed pagoda with lit windows."""
    out = []
    y = base
    for i, w in enumerate((34, 28, 22)):
        w *= s
        h = 12 * s
        out.append(rect(x - w * 0.32, y - h, w * 0.64, h, fill))
        out.append(rect(x - w * 0.12, y - h * 0.75, w * 0.24, h * 0.5, window, extra='opacity="0.95"'))
        roof = [(x - w * 0.75, y - h + 1), (x - w * 0.45, y - h - 6 * s), (x + w * 0.45, y - h - 6 * s),
                (x + w * 0.75, y - h + 1), (x + w * 0.5, y - h - 2 * s), (x - w * 0.5, y - h - 2 * s)]
        out.append(poly(roof, fill))
        y -= h + 6 * s
    out.append(rect(x - 1.2 * s, y - 14 * s, 2.4 * s, 15 * s, fill))
    return "".join(out)


def lantern(x, y, s, string_top=None):
    """A red paper lantern, glowing."""
    out = []
    if string_top is not None:
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"/>'
                   % (fmt(x), fmt(string_top), fmt(x), fmt(y - 9 * s), NIGHT0, fmt(0.8 * s)))
    out.append(circle(x, y, 26 * s, "url(#lanternGlow)"))
    out.append(rect(x - 4 * s, y - 10 * s, 8 * s, 3 * s, "#2a1208", rx=1))
    out.append(rect(x - 4 * s, y + 7.5 * s, 8 * s, 3 * s, "#2a1208", rx=1))
    out.append(ellipse(x, y, 8.5 * s, 8.5 * s, "url(#lanternBody)", stroke(0.8 * s, "#3a0d0a")))
    for dx in (-4.5, 0, 4.5):
        out.append(path("M%s %s Q%s %s %s %s" % (fmt(x + dx * 0.4 * s), fmt(y - 8 * s), fmt(x + dx * s * 1.25), fmt(y),
                                                 fmt(x + dx * 0.4 * s), fmt(y + 8 * s)), "none",
                        'stroke="#8e1a14" stroke-width="%s" opacity="0.6"' % fmt(0.6 * s)))
    out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffb347" stroke-width="%s"/>'
               % (fmt(x), fmt(y + 10.5 * s), fmt(x), fmt(y + 15 * s), fmt(0.9 * s)))
    return "".join(out)


def forest():
    w, h = 320, 480
    defs = [
        lin("sky", [(0, "#04061a"), (0.35, "#0e1542"), (0.7, "#1f2b6b"), (1, "#3a4c92")]),
        rad("moonHalo", [(0, MOONGLOW, 0.55), (0.3, "#c9d4ff", 0.18), (1, "#8fa2ff", 0)], 228, 96, 150, user=True),
        rad("moonFace", [(0, "#fffbea"), (0.7, MOON), (1, "#f2d99a")], 0.42, 0.4, 0.65),
        lin("mist", [(0, MIST, 0), (0.5, MIST, 0.28), (1, MIST, 0)]),
        lin("mistLow", [(0, "#b9c6f2", 0), (0.6, "#b9c6f2", 0.22), (1, "#b9c6f2", 0.05)]),
        lin("mountain", [(0, "#4a5ba3"), (1, "#26336f")]),
        lin("snow", [(0, "#e9eeff"), (1, "#9eacdf")]),
        rad("lanternGlow", [(0, "#ffb347", 0.55), (0.45, "#ff7a2e", 0.18), (1, "#ff5a1e", 0)]),
        rad("lanternBody", [(0, "#ffd27a"), (0.45, "#ff7b2e"), (1, "#c62a1c")], 0.45, 0.4, 0.6),
        rad("firefly", [(0, "#fff1b0", 1), (0.4, "#ffc04a", 0.6), (1, "#ff8c2e", 0)]),
        blur("soft", 2.2),
        lin("lake", [(0, "#33448a"), (1, "#141b4a")]),
    ]
    body = [rect(0, 0, w, h, "url(#sky)")]
    r = rng(7)
    # stars, brighter near the top
    for _ in range(110):
        x, y = r.random() * w, (r.random() ** 1.6) * 300
        if (x - 228) ** 2 + (y - 96) ** 2 < 70 ** 2:
            continue
        s = r.random()
        body.append(circle(x, y, 0.35 + s * 0.8, "#ffffff", 'opacity="%s"' % fmt(0.35 + s * 0.6)))
    for x, y, s in ((40, 60, 5), (120, 30, 4), (300, 190, 4), (70, 170, 3.5)):
        body.append(sparkle(x, y, s, "#ffffff", 'opacity="0.8"'))
    # moon with halo, craters and a thin cloud across it
    body.append(circle(228, 96, 150, "url(#moonHalo)"))
    body.append(circle(228, 96, 44, "url(#moonFace)"))
    for cx, cy, cr in ((214, 84, 7), (240, 108, 9), (236, 78, 4), (218, 112, 5), (252, 92, 3.5)):
        body.append(circle(cx, cy, cr, "#e8cf92", 'opacity="0.45"'))
    for y0, x0, ln, op in ((104, 150, 150, 0.6), (120, 196, 110, 0.5), (62, 176, 84, 0.35)):
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(x0), fmt(y0 + 3), fmt(x0 + ln * 0.3), fmt(y0 - 3), fmt(x0 + ln * 0.55), fmt(y0 - 1),
            fmt(x0 + ln * 0.8), fmt(y0 - 6), fmt(x0 + ln), fmt(y0 + 2),
            fmt(x0 + ln * 0.5), fmt(y0 + 7), fmt(x0), fmt(y0 + 3))
        body.append(path(d, "#2a3577", 'opacity="%s"' % fmt(op)))
    # distant mountains with moonlit snow caps
    body.append(poly([(-20, 330), (60, 250), (96, 222), (118, 236), (160, 200), (190, 222), (228, 246),
                      (270, 230), (340, 300), (340, 340), (-20, 340)], "url(#mountain)", 'opacity="0.85"'))
    body.append(poly([(140, 218), (160, 200), (180, 214), (172, 222), (164, 216), (156, 226), (148, 220)],
                     "url(#snow)", 'opacity="0.9"'))
    body.append(poly([(82, 236), (96, 222), (108, 230), (100, 236), (92, 232)], "url(#snow)", 'opacity="0.8"'))
    body.append(rect(0, 240, w, 90, "url(#mist)"))
    # far ridge of pines and a pagoda on its hill
    body.append(ridge(322, 6, 3, "#25316e"))
    body.append(pagoda(252, 318, 1.0, "#25316e", LANTERN))
    for i in range(16):
        x = i * 22 + r.random() * 10 - 8
        if 228 < x < 276:
            continue
        body.append(pine(x, 330 + r.random() * 8, 34 + r.random() * 26, 18 + r.random() * 8, "#25316e", 5, i))
    body.append(rect(0, 300, w, 80, "url(#mist)"))
    # middle ridge
    body.append(ridge(372, 8, 11, "#172050", bottom=392))
    for i in range(12):
        x = i * 30 + r.random() * 14 - 10
        if 200 < x < 250:
            continue
        body.append(pine(x, 390 + r.random() * 4, 60 + r.random() * 40, 28 + r.random() * 12, "#172050", 6, 40 + i))
    # a still lake that mirrors the moon
    body.append(rect(0, 388, w, 60, "url(#lake)"))
    for k in range(9):
        yy = 394 + k * 5.2
        ww = 34 - k * 2.6 + (4 if k % 2 else 0)
        body.append(rect(228 - ww / 2 + (k % 3 - 1) * 3, yy, ww, 1.8, MOONGLOW, rx=0.9,
                         extra='opacity="%s"' % fmt(0.7 - k * 0.06)))
    body.append(rect(0, 360, w, 60, "url(#mistLow)", extra='opacity="0.7"'))
    # near ground, big pines and bamboo framing the sides
    body.append(ridge(440, 5, 21, "#0b0e2a"))
    body.append(pine(18, 470, 210, 96, "#0b0e2a", 8, 90))
    body.append(pine(306, 476, 180, 84, "#0b0e2a", 7, 91))
    for i, (x, lean, wd) in enumerate(((22, -2, 7), (38, 2, 6), (300, 2, 7), (286, -1.5, 6), (312, 1, 8))):
        body.append(bamboo(x, -20, 486, wd, "#0c1030", "#05071a", lean, 100 + i, leaf_fill="#0c1030"))
    # a branch with two hanging lanterns on the left, fireflies in the grass
    body.append(path("M0 196 Q40 186 84 200", "none", 'stroke="#0b0e2a" stroke-width="4" stroke-linecap="round"'))
    body.append(lantern(34, 228, 1.0, 190))
    body.append(lantern(70, 242, 0.8, 196))
    for _ in range(14):
        x, y = r.random() * w, 380 + r.random() * 90
        body.append(circle(x, y, 5 + r.random() * 3, "url(#firefly)", 'opacity="%s"' % fmt(0.5 + r.random() * 0.5)))
    body.append(rect(0, 450, w, 30, "url(#mistLow)", extra='opacity="0.6"'))
    add("graphics/bg_forest.png", w, h, doc(w, h, "".join(body), "".join(defs)))


def back_light():
    w = h = 550
    c = 275
    defs = [
        rad("rays", [(0, "#ffffff", 0.95), (0.2, "#fff6dc", 0.75), (0.5, "#ffedc0", 0.3), (0.78, "#ffe9b0", 0.06), (0.86, "#ffe9b0", 0)], c, c, c, user=True),
        rad("core", [(0, "#ffffff", 1), (0.2, "#fffaf0", 0.85), (0.5, "#fff0c8", 0.35), (1, "#ffe9b0", 0)], c, c, 200, user=True),
        blur("raySoft", 3),
    ]
    rays = []
    n = 24
    for i in range(n):
        a = 2 * math.pi * i / n
        wdt = math.radians(5.5 if i % 2 == 0 else 3)
        ln = c if i % 2 == 0 else c * 0.78
        p0 = polar(c, c, ln, a - wdt)
        p1 = polar(c, c, ln, a + wdt)
        rays.append(poly([(c, c), p0, p1], "url(#rays)"))
    body = group("".join(rays), extra='filter="url(#raySoft)"') + circle(c, c, 200, "url(#core)")
    # Soft rays, blurred by design: a finer twin would carry no detail, only bytes to download.
    add("graphics/backLight.png", w, h, doc(w, h, body, "".join(defs)), ONLY_PLAIN)


def nav_bar():
    w, h = 320, 54
    defs = [
        lin("bar", [(0, "#2a2660"), (0.5, "#17153d"), (1, "#0b0a24")]),
        lin("edge", [(0, RED2), (0.5, ORANGE), (1, RED2)], 0, 0, 1, 0),
        lin("shine", [(0, "#ffffff", 0.18), (1, "#ffffff", 0)]),
    ]
    body = [rect(0, 0, w, h, "url(#bar)")]
    # faint wave pattern across the bar
    waves = []
    for row in range(3):
        for i in range(-1, 12):
            cx = i * 30 + (15 if row % 2 else 0)
            cy = 14 + row * 14
            for rr in (12, 8, 4):
                waves.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#8f9bff" stroke-width="1"/>'
                             % (fmt(cx - rr), fmt(cy), rr, rr, fmt(cx + rr), fmt(cy)))
    body.append(group("".join(waves), extra='opacity="0.07"'))
    body.append(rect(0, 0, w, 20, "url(#shine)"))
    body.append(rect(0, 0, w, 1, "#6a6fc0", extra='opacity="0.6"'))
    body.append(rect(0, h - 4, w, 3, "url(#edge)"))
    body.append(rect(0, h - 1, w, 1, "#05040f"))
    for x in (108, 212):  # small diamonds that frame the balance
        body.append(poly([(x, h - 2.5 - 4), (x + 4, h - 2.5), (x, h - 2.5 + 4), (x - 4, h - 2.5)], GOLD1, stroke(0.8)))
    add("graphics/navbar/4-dark-menu-bar.png", w, h, doc(w, h, "".join(body), "".join(defs)), DRAWN_LARGE)


def list_element():
    w, h = 340, 67
    defs = [
        lin("row", [(0, "#ffffff"), (0.8, "#f6f4fb"), (1, "#ece8f4")]),
        lin("sep", [(0, "#c7c2d8", 0), (0.15, "#c7c2d8", 1), (0.85, "#c7c2d8", 1), (1, "#c7c2d8", 0)], 0, 0, 1, 0),
        rad("halo", [(0, "#fbe3d2", 1), (1, "#fbe3d2", 0)], 0.5, 0.5, 0.5),
    ]
    body = [rect(0, 0, w, h, "url(#row)"),
            ellipse(50, 33, 40, 30, "url(#halo)", 'opacity="0.9"'),   # a warm spot behind the picture
            rect(0, h - 2, w, 1, "url(#sep)"), rect(0, h - 1, w, 1, "#ffffff"),
            ]
    add("graphics/list-element.png", w, h, doc(w, h, "".join(body), "".join(defs)))


def build():
    forest()
    back_light()
    nav_bar()
    list_element()
