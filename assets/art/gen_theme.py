"""The widget theme "theme_7": light paper panels, dark red and indigo strips, red lacquer buttons.

9-slice images keep every detail inside their corner insets and are uniform along the stretched
middle bands, so they scale to any size without smearing.
"""
import json
import os

from kz_svg import *  # noqa: F401,F403

T = "themes/theme_7/"
PAPER = "#fbf8f1"
FRAME = "#2a2350"
LACQUER0 = "#f0533f"
LACQUER1 = "#c62a24"
LACQUER2 = "#8e1519"

# name -> (file, sliceInset). The window's inset is 36 so that its 36 pt title strip lies inside the
# top corners and keeps its height; everything from row 36 down is the plain panel.
IMAGES = {
    "progressTrack": ["progress_track.png", 7],
    "progressFill": ["progress_fill.png", 7],
    "iconBar": ["iconbar.png", 0],
    "iconSelected": ["iconbar_selected.png", 0],
    "listBackground": ["list_bg.png", 12],
    "scrollBar": ["scrollbar.png", 3],
    "window": ["window.png", 36],
    "dialog": ["dialog.png", 20],
    "button": ["button.png", 12],
    "buttonPressed": ["button_pressed.png", 12],
    "closeButton": ["close.png", 0],
    "textInput": ["textinput.png", 8],
    "checkOn": ["check_on.png", 0],
    "checkOff": ["check_off.png", 0],
    "alert": ["alert.png", 20],
    "icon14": ["icon14.png", 0],
    "icon15": ["icon15.png", 0],
    "icon16": ["icon16.png", 0],
}

THEME = {
    "font": "system",
    "titleFont": "CF Samurai Bob",
    "textColor": [0.1, 0.1, 0.12],
    "titleColor": [1, 1, 1],
    "accentColor": [0.85, 0.2, 0.15],
    "dimAlpha": 0.55,
    "progressBarHeight": 14,
    "images": IMAGES,
}


def progress():
    w, h = 250, 14
    defs = lin("track", [(0, "#0b0c26"), (0.5, "#1c1f52"), (1, "#2a2f6e")])
    body = (rect(0.5, 0.5, w - 1, h - 1, "url(#track)", 6.5, stroke(1, "#06071a")) +
            rect(3, h - 3, w - 6, 1, "#6b74c8", 0.5, 'opacity="0.5"'))
    add(T + "progress_track.png", w, h, doc(w, h, body, defs))
    defs = (lin("fill", [(0, "#ffd27a"), (0.45, ORANGE), (1, LACQUER1)]) +
            lin("gloss", [(0, "#ffffff", 0.7), (1, "#ffffff", 0.05)]))
    body = (rect(0.5, 0.5, w - 1, h - 1, "url(#fill)", 6.5, stroke(1, LACQUER2)) +
            rect(4, 2, w - 8, 4.5, "url(#gloss)", 2.2))
    add(T + "progress_fill.png", w, h, doc(w, h, body, defs))


def icon_bar():
    w, h = 320, 60
    defs = (lin("bar", [(0, "#26235a"), (0.45, "#17153d"), (1, "#0a0920")]) +
            lin("edge", [(0, LACQUER2), (0.5, ORANGE), (1, LACQUER2)], 0, 0, 1, 0))
    waves = []
    for row in range(4):
        for i in range(-1, 12):
            cx, cy = i * 30 + (15 if row % 2 else 0), 16 + row * 14
            for rr in (12, 8, 4):
                waves.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#8f9bff" stroke-width="1"/>'
                             % (fmt(cx - rr), fmt(cy), rr, rr, fmt(cx + rr), fmt(cy)))
    body = (rect(0, 0, w, h, "url(#bar)") + group("".join(waves), extra='opacity="0.06"') +
            rect(0, 0, w, 3, "url(#edge)") + rect(0, 3, w, 1, "#05040f", extra='opacity="0.8"'))
    add(T + "iconbar.png", w, h, doc(w, h, body, defs))
    w = 80
    defs = (rad("glow", [(0, "#ffb347", 0.55), (0.6, "#ff6b2e", 0.18), (1, "#ff6b2e", 0)]) +
            lin("plate", [(0, "#ffffff", 0.16), (1, "#ffffff", 0.04)]))
    body = (ellipse(40, 32, 40, 30, "url(#glow)") +
            rect(8, 7, 64, 48, "url(#plate)", 10, 'stroke="#ffb347" stroke-opacity="0.55" stroke-width="1"') +
            rect(22, 54, 36, 3, ORANGE, 1.5) + rect(30, 54, 20, 3, "#ffe0a0", 1.5))
    add(T + "iconbar_selected.png", w, h, doc(w, h, body, defs))


def list_bg():
    # The list's top edge always meets the icon bar above it, and the rows cover the panel but for a
    # sliver at the right: square top corners and no edge line there, so nothing of a frame shows
    # beside the rows under the bar. The rounded frame is for the sides and the bottom.
    w, h = 326, 373
    r, e = 8, 0.75
    outline = "M%s 0 V%s Q%s %s %s %s H%s Q%s %s %s %s V0" % tuple(
        fmt(v) for v in (e, h - e - r, e, h - e, e + r, h - e, w - e - r, w - e, h - e, w - e, h - e - r))
    body = (path(outline + " Z", "#ffffff") + path(outline, "none", stroke(1.5, "#a9a2c4")))
    add(T + "list_bg.png", w, h, doc(w, h, body))
    w, h = 6, 40
    defs = lin("bar", [(0, "#ef5a45"), (1, "#c8302a")], 0, 0, 1, 0)
    add(T + "scrollbar.png", w, h, doc(w, h, rect(0.5, 0.5, w - 1, h - 1, "url(#bar)", 2.5, stroke(0.6, LACQUER2)), defs))


def window():
    s = 96
    defs = (lin("strip", [(0, "#b52a2a"), (0.55, "#8e1a1f"), (1, "#6a1118")]) +
            lin("stripShine", [(0, "#ffffff", 0.28), (1, "#ffffff", 0)]))
    r = 10
    strip = "M%s 1 H%s Q%s 1 %s %s V34 H1 V%s Q1 1 %s 1 Z" % (
        r + 1, s - r - 1, s - 1, s - 1, r + 1, r + 1, r + 1)
    body = (rect(1, 1, s - 2, s - 2, PAPER, r, stroke(2, FRAME)) +
            path(strip, "url(#strip)") + rect(3, 3, s - 6, 12, "url(#stripShine)", 5) +
            rect(1, 33, s - 2, 2, GOLD1) + rect(1, 35, s - 2, 1, FRAME, extra='opacity="0.6"') +
            rect(1, 1, s - 2, s - 2, "none", r, stroke(2, FRAME)))
    add(T + "window.png", s, s, doc(s, s, body, defs))


def panel(name, top_band):
    s = 80
    body = rect(1, 1, s - 2, s - 2, PAPER, 12, stroke(2, FRAME))
    if top_band:
        body += path("M13 1 H67 Q79 1 79 13 V7 H1 V13 Q1 1 13 1 Z", "#8e1a1f")
    body += rect(6, 6 + (3 if top_band else 0), s - 12, s - 12 - (3 if top_band else 0), "none", 7,
                 'stroke="%s" stroke-width="1" stroke-opacity="0.55"' % LACQUER1)
    for x, y in ((10, 10 + (2 if top_band else 0)), (s - 10, 10 + (2 if top_band else 0)), (10, s - 10), (s - 10, s - 10)):
        body += poly([(x, y - 3), (x + 3, y), (x, y + 3), (x - 3, y)], GOLD2)
    add(T + name, s, s, doc(s, s, body))


def buttons():
    w, h = 120, 44
    defs = (lin("lac", [(0, LACQUER0), (0.5, LACQUER1), (1, LACQUER2)]) +
            lin("gloss", [(0, "#ffffff", 0.45), (1, "#ffffff", 0.05)]) +
            lin("lacDown", [(0, LACQUER2), (1, "#b3241f")]))
    body = (rect(1, 2, w - 2, h - 3, "#3d0a0c", 10) +
            rect(1, 1, w - 2, h - 4, "url(#lac)", 10, stroke(1.4, "#4a0c0e")) +
            rect(5, 3, w - 10, 9, "url(#gloss)", 4.5) +
            rect(10, h - 7, w - 20, 1, "#ffb0a0", 0.5, 'opacity="0.35"'))
    add(T + "button.png", w, h, doc(w, h, body, defs))
    body = (rect(1, 2, w - 2, h - 3, "url(#lacDown)", 10, stroke(1.4, "#4a0c0e")) +
            rect(4, 4, w - 8, 3, "#000000", 1.5, 'opacity="0.18"'))
    add(T + "button_pressed.png", w, h, doc(w, h, body, defs))


def close_button():
    s = 28
    defs = rad("red", [(0, LACQUER0), (0.7, LACQUER1), (1, LACQUER2)], 0.4, 0.35, 0.7)
    body = (circle(14, 14, 12.5, "url(#red)", stroke(1.8, "#ffffff")) +
            circle(14, 14, 13.4, "none", stroke(0.9, "#3d0a0c")) +
            path("M9.5 9.5 L18.5 18.5 M18.5 9.5 L9.5 18.5", "none", stroke(3, "#ffffff")))
    add(T + "close.png", s, s, doc(s, s, body, defs))


def text_input():
    w, h = 200, 36
    defs = lin("inner", [(0, "#e9e6f0"), (0.25, "#ffffff"), (1, "#ffffff")])
    body = rect(1, 1, w - 2, h - 2, "url(#inner)", 6, stroke(1.5, "#6f6890"))
    add(T + "textinput.png", w, h, doc(w, h, body, defs))


def checks():
    s = 24
    defs = lin("on", [(0, LACQUER0), (1, LACQUER2)])
    body = (rect(2, 2, 20, 20, "url(#on)", 5, stroke(1.5, "#4a0c0e")) +
            path("M6.5 12.5 L10.5 16.5 L17.5 7.5", "none", stroke(3, "#ffffff")))
    add(T + "check_on.png", s, s, doc(s, s, body, defs))
    body = rect(2, 2, 20, 20, "#ffffff", 5, stroke(1.5, "#6f6890")) + rect(4, 4, 16, 3, "#000000", 1.5, 'opacity="0.07"')
    add(T + "check_off.png", s, s, doc(s, s, body))


def icons():
    s = 32
    defs = (rad("ind", [(0, "#5a62c9"), (0.7, INDIGO), (1, INDIGO2)], 0.4, 0.35, 0.7) +
            lin("ring", [(0, GOLD0), (1, GOLD2)]))
    body = (circle(16, 16, 14, "url(#ring)", stroke(1.4)) + circle(16, 16, 11, "url(#ind)", stroke(0.8)) +
            circle(16, 10.2, 2.1, "#ffffff") + rect(14.2, 13.6, 3.6, 9.6, "#ffffff", 1.6))
    add(T + "icon14.png", s, s, doc(s, s, body, defs))
    body = (circle(16, 16, 13.5, "#ffffff", stroke(1.6)) +
            path("M9 16.5 L14 21.5 L23.5 10.5", "none", stroke(6.4)) +
            path("M9 16.5 L14 21.5 L23.5 10.5", "none", stroke(3.6, "#2fae5f")))
    add(T + "icon15.png", s, s, doc(s, s, body, defs))
    body = (circle(16, 16, 13.5, "#ffffff", stroke(1.6)) +
            path("M10.5 10.5 L21.5 21.5 M21.5 10.5 L10.5 21.5", "none", stroke(6.4)) +
            path("M10.5 10.5 L21.5 21.5 M21.5 10.5 L10.5 21.5", "none", stroke(3.6, LACQUER1)))
    add(T + "icon16.png", s, s, doc(s, s, body, defs))


def theme_text():
    """theme.json laid out one key per line, as a person would write it."""
    lines = ["{"]
    for k, v in THEME.items():
        if k != "images":
            lines.append("  %s: %s," % (json.dumps(k), json.dumps(v)))
    lines.append('  "images": {')
    items = list(IMAGES.items())
    for i, (k, v) in enumerate(items):
        lines.append("    %s %s%s" % ((json.dumps(k) + ":").ljust(17), json.dumps(v), "," if i + 1 < len(items) else ""))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def write_theme_json():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, T)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "theme.json"), "w") as f:
        f.write(theme_text())


def build():
    progress()
    icon_bar()
    list_bg()
    window()
    panel("dialog.png", False)
    panel("alert.png", True)
    buttons()
    close_button()
    text_input()
    checks()
    icons()
    write_theme_json()
