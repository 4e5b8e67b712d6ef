"""Pictures of the settings rows: round lacquer badges with a gold rim and a white symbol."""

from kz_svg import *  # noqa: F401,F403

S = "graphics/settings/"


def badge(color0, color1, symbol):
    defs = (rad("face", [(0, color0), (1, color1)], 0.4, 0.3, 0.8) +
            lin("rim", [(0, GOLD0), (0.5, GOLD1), (1, GOLD2)], 0, 0, 1, 1) +
            lin("coin", [(0, GOLD0), (1, GOLD2)]))
    body = (circle(25, 26, 22.5, INK, 'opacity="0.25"') +
            circle(25, 25, 22.5, "url(#rim)", stroke(1.6)) + circle(25, 25, 18.5, "url(#face)", stroke(1.2)) +
            path("M11 19 Q16 9 27 8", "none", 'stroke="#ffffff" stroke-width="2.2" stroke-linecap="round" opacity="0.35"') +
            symbol)
    return doc(50, 50, body, defs)


def white(d, lw=1.4):
    return path(d, "#ffffff", stroke(lw))


def extra_points():
    sym = (rect(12, 17, 22, 16, "#ffffff", 3, stroke(1.4)) + path("M20 21 L28 25 L20 29 Z", RED1) +
           path("M34 22 L39 19 V31 L34 28 Z", "#ffffff", stroke(1.2)) +
           circle(34, 34, 7, "url(#coin)", stroke(1.3)) + path("M34 30.5 V37.5 M30.5 34 H37.5", "none", stroke(1.8, GOLD3)))
    add(S + "extraPoints.png", 50, 50, badge("#ff6b5a", "#a31a22", sym))


def audio():
    sym = (white("M12 21 H18 L26 14 V36 L18 29 H12 Z") +
           path("M30 19 Q34 25 30 31", "none", stroke(4.6)) + path("M30 19 Q34 25 30 31", "none", stroke(2.2, "#ffffff")) +
           path("M34 15 Q41 25 34 35", "none", stroke(4.6)) + path("M34 15 Q41 25 34 35", "none", stroke(2.2, "#ffffff")))
    add(S + "audio.png", 50, 50, badge("#6b74d9", "#23276a", sym))


def blinking():
    sym = (white("M28 9 L15 28 H24 L20 41 L35 20 H26 Z") +
           sparkle(13, 15, 4, "#fff3b0") + sparkle(37, 36, 3.5, "#fff3b0"))
    add(S + "blinking.png", 50, 50, badge("#ffc04a", "#d2561e", sym))


def send_points():
    sym = (white("M10 25 L39 13 L31 38 L25 29 Z") + path("M25 29 L39 13", "none", stroke(1.2)) +
           path("M25 29 L24 36 L28.5 32", "#d8dcef", stroke(1.2)) +
           circle(14, 35, 5.5, "url(#coin)", stroke(1.2)))
    add(S + "sendPoints.png", 50, 50, badge("#3fcab0", "#14686a", sym))


def reset():
    arc = "M33.5 17.5 A11 11 0 1 0 36 27"
    sym = (path(arc, "none", stroke(7.2)) + path(arc, "none", stroke(3.6, "#ffffff")) +
           path("M29 11.5 L38.5 14.5 L33 22.5 Z", "#ffffff", stroke(1.4)))
    add(S + "reset.png", 50, 50, badge("#c8302a", "#5a0d12", sym))


def invite():
    def person(x, y, s, fill):
        return (path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(x - 8 * s), fmt(y + 14 * s), fmt(x - 8 * s), fmt(y + 3 * s), fmt(x), fmt(y + 3 * s),
            fmt(x + 8 * s), fmt(y + 3 * s), fmt(x + 8 * s), fmt(y + 14 * s)), fill, stroke(1.3)) +
            circle(x, y - 2 * s, 5 * s, fill, stroke(1.3)))
    sym = (person(28, 19, 0.85, "#d8dcef") + person(19, 22, 1.0, "#ffffff") +
           circle(35, 33, 6.5, RED1, stroke(1.3)) + path("M35 29.5 V36.5 M31.5 33 H38.5", "none", stroke(2, "#ffffff")))
    add(S + "facebook.png", 50, 50, badge("#6b74d9", "#23276a", sym))


def build():
    extra_points()
    audio()
    blinking()
    send_points()
    reset()
    invite()
