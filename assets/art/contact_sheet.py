"""Builds the contact sheet: every picture at 1x on a dark and on a light tile, labelled, the theme's
9-slice images stretched to the sizes the widgets use, and mock-ups of the loading screen, the game
screen and the shop list, so the whole look can be judged at a glance.

Usage: python3 art/contact_sheet.py <repository root> <output svg>
"""
import base64
import os
import struct
import sys
from xml.sax.saxutils import escape

DARK, LIGHT = "#141a45", "#f3efe6"
MAXW = 1500


def png_size(p):
    with open(p, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def uri(p):
    with open(p, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


class Sheet:
    def __init__(self, root):
        self.root = root
        self.parts = []
        self.y = 10
        self.cache = {}

    def img(self, rel, x, y, w, h, extra=""):
        if rel not in self.cache:
            self.cache[rel] = uri(os.path.join(self.root, rel))
            self.parts.append('<defs><image id="i%d" href="%s" width="1" height="1" preserveAspectRatio="none"/></defs>'
                              % (len(self.cache), self.cache[rel]))
            self.cache[rel + "#id"] = "i%d" % len(self.cache)
        ref = self.cache[rel + "#id"]
        return ('<use href="#%s" transform="translate(%.2f %.2f) scale(%.2f %.2f)" %s/>' % (ref, x, y, w, h, extra))

    def text(self, x, y, s, size=11, fill="#dddddd", family="DejaVu Sans", anchor="start", weight="normal"):
        return ('<text x="%.1f" y="%.1f" font-family="%s" font-size="%s" fill="%s" text-anchor="%s" font-weight="%s">%s</text>'
                % (x, y, family, size, fill, anchor, weight, escape(s)))

    def heading(self, s):
        self.y += 14
        self.parts.append(self.text(10, self.y + 16, s, 18, "#ffffff", weight="bold"))
        self.y += 28

    def grid(self, rels):
        x, row_h = 10, 0
        for rel in rels:
            w, h = png_size(os.path.join(self.root, rel))
            cw = max(2 * w + 12, 150)
            if x + cw > MAXW:
                x, self.y = 10, self.y + row_h + 8
                row_h = 0
            tw = w + 8
            for k, bg in enumerate((DARK, LIGHT)):
                tx = x + k * (tw + 4)
                self.parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (tx, self.y, tw, h + 8, bg))
                self.parts.append(self.img(rel, tx + 4, self.y + 4, w, h))
            self.parts.append(self.text(x, self.y + h + 22, "%s  %dx%d" % (rel.replace("graphics/", "").replace("themes/", ""), w, h), 10))
            row_h = max(row_h, h + 30)
            x += cw + 14
        self.y += row_h + 8

    def sliced(self, rel, inset, x, y, w, h):
        """Draws rel as a 9-slice of corner inset (points) at w x h."""
        iw, ih = png_size(os.path.join(self.root, rel))
        xs, us = [0, inset, w - inset, w], [0, inset, iw - inset, iw]
        ys, vs = [0, inset, h - inset, h], [0, inset, ih - inset, ih]
        out = []
        for r in range(3):
            for c in range(3):
                pw, ph = xs[c + 1] - xs[c], ys[r + 1] - ys[r]
                if pw <= 0 or ph <= 0:
                    continue
                out.append('<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%d %d %d %d" preserveAspectRatio="none">%s</svg>'
                           % (x + xs[c], y + ys[r], pw, ph, us[c], vs[r], us[c + 1] - us[c], vs[r + 1] - vs[r],
                              self.img(rel, 0, 0, iw, ih)))
        return "".join(out)


def main():
    root, out = sys.argv[1], sys.argv[2]
    s = Sheet(root)
    s.parts.append(s.text(10, 30, "Kenzuli art contact sheet (1x, dark and light tiles)", 24, "#ffffff", weight="bold"))
    s.y = 40

    def pngs(folder):
        d = os.path.join(root, folder)
        return sorted(os.path.join(folder, f) for f in os.listdir(d) if f.endswith(".png") and "@2x" not in f)

    mock_y = s.y + 10
    s.y = mock_y + 500
    mocks(s, mock_y)
    for title, folder in (("Scene", "graphics"), ("Stars", "graphics/stars"), ("Characters", "graphics/characters"),
                          ("Upgrades", "graphics/upgrades"), ("Settings rows", "graphics/settings"),
                          ("Header bar", "graphics/navbar"), ("Theme theme_7", "themes/theme_7")):
        if os.path.isdir(os.path.join(root, folder)):
            s.heading(title)
            s.grid(pngs(folder))
    s.heading("Theme 9-slices at widget sizes")
    y = s.y
    t = "themes/theme_7/"
    s.parts.append('<rect x="10" y="%d" width="1000" height="480" fill="#444a70"/>' % y)
    s.parts.append(s.sliced(t + "window.png", 36, 20, y + 10, 300, 460))
    s.parts.append(s.text(170, y + 10 + 24, "Ninja", 20, "#ffffff", "Bebas Neue", "middle"))
    s.parts.append(s.img(t + "close.png", 20 + 300 - 4 - 28 - 2, y + 10 + 4, 28, 28))
    s.parts.append(s.sliced(t + "dialog.png", 20, 340, y + 10, 300, 170))
    s.parts.append(s.text(490, y + 40, "Purchase Item?", 20, "#1a1a1f", "Bebas Neue", "middle"))
    for i, (lab, ic) in enumerate((("Yes", "icon15.png"), ("No", "icon16.png"))):
        bx = 356 + i * 138
        s.parts.append(s.sliced(t + ("button.png" if i == 0 else "button_pressed.png"), 12, bx, y + 120, 130, 44))
        s.parts.append(s.img(t + ic, bx + 14, y + 126, 32, 32))
        s.parts.append(s.text(bx + 80, y + 148, lab, 15, "#ffffff", anchor="middle"))
    s.parts.append(s.sliced(t + "alert.png", 20, 340, y + 200, 300, 130))
    s.parts.append(s.text(490, y + 234, "Not Enough Points", 18, "#1a1a1f", "Bebas Neue", "middle"))
    s.parts.append(s.sliced(t + "textinput.png", 8, 356, y + 260, 268, 36))
    s.parts.append(s.sliced(t + "progress_track.png", 7, 340, y + 350, 250, 14))
    s.parts.append(s.sliced(t + "progress_fill.png", 7, 340, y + 350, 150, 14))
    s.parts.append(s.img(t + "check_on.png", 340, y + 380, 24, 24) + s.img(t + "check_off.png", 370, y + 380, 24, 24))
    s.parts.append(s.img(t + "icon14.png", 400, y + 376, 32, 32))
    s.parts.append(s.sliced(t + "scrollbar.png", 3, 450, y + 370, 6, 90))
    s.parts.append(s.sliced(t + "button.png", 12, 680, y + 10, 200, 60))
    s.parts.append(s.sliced(t + "button.png", 12, 680, y + 80, 90, 34))
    s.y = y + 500
    body = "".join(s.parts)
    H = s.y + 20
    with open(out, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
                '<rect width="100%%" height="100%%" fill="#262a45"/>%s</svg>' % (MAXW + 20, H, body))


def mocks(s, y):
    """Loading screen, game screen with the shop open, and the game screen playing."""
    g, t = "graphics/", "themes/theme_7/"
    p = s.parts
    # loading screen
    x = 10
    p.append(s.img(g + "bg_forest.png", x, y, 320, 480))
    p.append(s.img(g + "title.png", x + 20, y + 172, 280, 136, 'opacity="0.9"'))
    p.append(s.sliced(t + "progress_track.png", 7, x + 35, y + 430, 250, 14))
    p.append(s.sliced(t + "progress_fill.png", 7, x + 35, y + 430, 250, 14))
    # game screen, playing, rage tint on the back-light
    x = 350
    p.append('<svg x="%d" y="%d" width="320" height="480"><rect width="320" height="480" fill="#000"/>' % (x, y))
    p.append(s.img(g + "bg_forest.png", 0, 0, 320, 480, 'opacity="0.3"'))
    for k, (sx, sy, n, rot) in enumerate(((40, 120, 1, 20), (260, 80, 2, 70), (120, 400, 3, 10), (290, 330, 4, 40), (70, 300, 2, 0))):
        p.append('<g transform="rotate(%d %d %d)">%s</g>' % (rot, sx, sy, s.img(g + "stars/star%d_small.png" % n, sx - 25, sy - 25, 50, 50)))
    p.append('<filter id="tint"><feColorMatrix type="matrix" values="1 0 0 0 0  0 0.55 0 0 0  0 0 0.3 0 0  0 0 0 1 0"/></filter>')
    p.append('<g filter="url(#tint)" opacity="0.3">%s</g>' % s.img(g + "backLight.png", -115, -35, 550, 550))
    p.append(s.img(g + "stars/star1_big.png", 10, 90, 300, 300))
    p.append(s.img(g + "navbar/4-dark-menu-bar.png", 0, 0, 320, 54))
    p.append(s.text(160, 30, "1234.56", 35, "#ffffff", "Bebas Neue", "middle"))
    p.append(s.text(10, 20, "20X", 16, "#ffffff", "Bebas Neue").replace("<text", '<text opacity="0.5"'))
    p.append(s.text(10, 42, "RAGE 3", 20, "#ffaa80", "Bebas Neue"))
    p.append(s.text(310, 20, "V.1.1.6", 16, "#ffffff", "Bebas Neue", "end").replace("<text", '<text opacity="0.5"'))
    p.append(s.text(310, 42, "47 PPS", 20, "#ffffff", "Bebas Neue", "end"))
    p.append(s.text(185, 210, "+2.4", 20, "#ffffff", "Kaushan Script", "middle"))
    p.append(s.sliced(t + "iconbar.png", 0, 0, 420, 320, 60))
    p.append(s.img(t + "iconbar_selected.png", 0, 420, 80, 60))
    for i, ic in enumerate(("menuStar", "menuPeople", "menuFlask", "menuSettings")):
        if os.path.exists(os.path.join(s.root, g + ic + ".png")):
            p.append(s.img(g + ic + ".png", 19 + 80 * i, 429, 42, 42))
    p.append("</svg>")
    # shop list open
    x = 690
    p.append('<svg x="%d" y="%d" width="320" height="480"><rect width="320" height="480" fill="#000"/>' % (x, y))
    p.append(s.img(g + "bg_forest.png", 0, 0, 320, 480, 'opacity="0.3"'))
    p.append(s.img(g + "stars/star3_big.png", 10, 90, 300, 300))
    p.append(s.sliced(t + "iconbar.png", 0, 0, 45, 320, 60))
    p.append(s.img(t + "iconbar_selected.png", 80, 45, 80, 60))
    for i, ic in enumerate(("menuStar", "menuPeople", "menuFlask", "menuSettings")):
        if os.path.exists(os.path.join(s.root, g + ic + ".png")):
            p.append(s.img(g + ic + ".png", 19 + 80 * i, 54, 42, 42))
    p.append('<svg x="-3" y="105" width="326" height="373">')
    p.append(s.sliced(t + "list_bg.png", 12, 0, 0, 326, 373))
    rows = (("Student", "COMPLETES MISSIONS FOR YOU", "characters/itemSamurai.png", 50, 59, 0.5),
            ("Chef", "COOKS FOOD FOR YOUR NINJAS", "characters/chef.png", 65, 59, 0.5),
            ("Teacher", "TRAINS YOUR STUDENTS", "characters/teacher.png", 66, 54, 0.5),
            ("Ninja", "A REAL LIFE NINJA!?", "characters/ninja.png", 61, 59, 0.5),
            ("Assassin", "MASTER OF SECRET MISSIONS", "characters/assassin.png", 98, 59, 0.45),
            ("Ronin", "A MASTERLESS BLADE FOR HIRE", "characters/ronin.png", 62, 59, 0.5))
    for i, (name, desc, pic, pw, ph, ax) in enumerate(rows):
        ry = i * 67
        p.append('<g transform="translate(3 %d)">' % ry)
        p.append(s.img(g + "list-element.png", -20, 0, 340, 67))
        if os.path.exists(os.path.join(s.root, g + pic)):
            p.append(s.img(g + pic, 30 - pw * ax, 33 - ph / 2, pw, ph))
        p.append(s.text(75, 10 + 13, name, 15, "#000000"))
        p.append(s.text(75, 30 + 9, desc, 10, "#000000"))
        p.append(s.text(75, 45 + 9, "Price: 15, Owned: 0", 10, "#000000"))
        p.append(s.img(t + "icon14.png", 286, 17, 32, 32))
        p.append("</g>")
    p.append("</svg>")
    p.append(s.img(g + "navbar/4-dark-menu-bar.png", 0, 0, 320, 54))
    p.append(s.text(160, 30, "1234.56", 35, "#ffffff", "Bebas Neue", "middle"))
    p.append("</svg>")
    # settings band
    x = 1030
    p.append('<svg x="%d" y="%d" width="320" height="480"><rect width="320" height="480" fill="#000"/>' % (x, y))
    p.append(s.img(g + "bg_forest.png", 0, 0, 320, 480, 'opacity="0.3"'))
    p.append(s.sliced(t + "iconbar.png", 0, 0, 45, 320, 60))
    p.append(s.img(t + "iconbar_selected.png", 240, 45, 80, 60))
    for i, ic in enumerate(("menuStar", "menuPeople", "menuFlask", "menuSettings")):
        if os.path.exists(os.path.join(s.root, g + ic + ".png")):
            p.append(s.img(g + ic + ".png", 19 + 80 * i, 54, 42, 42))
    p.append('<svg x="-3" y="105" width="326" height="373">')
    p.append(s.sliced(t + "list_bg.png", 12, 0, 0, 326, 373))
    rows = (("Extra Points", "WATCH A VIDEO FOR POINTS", "settings/extraPoints.png"),
            ("Audio", "SOUND ON OR OFF", "settings/audio.png"),
            ("Blinking", "SCREEN FLASH ON TAPS", "settings/blinking.png"),
            ("Send Points", "SEND POINTS TO YOUR HERO", "settings/sendPoints.png"),
            ("Reset game", "START AGAIN FROM ZERO", "settings/reset.png"),
            ("Facebook", "INVITE FRIENDS FOR POINTS", "settings/facebook.png"))
    for i, (name, desc, pic) in enumerate(rows):
        p.append('<g transform="translate(3 %d)">' % (i * 67))
        p.append(s.img(g + "list-element.png", -20, 0, 340, 67))
        if os.path.exists(os.path.join(s.root, g + pic)):
            p.append(s.img(g + pic, 5, 8, 50, 50))
        p.append(s.text(75, 23, name, 15, "#000000"))
        p.append(s.text(75, 39, desc, 10, "#000000"))
        p.append("</g>")
    p.append("</svg>")
    p.append(s.img(g + "navbar/4-dark-menu-bar.png", 0, 0, 320, 54))
    p.append("</svg>")


if __name__ == "__main__":
    main()
