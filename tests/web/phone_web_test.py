#!/usr/bin/env python3
"""The web build on a phone: headless Chromium at 390 x 844 CSS pixels, device pixel ratio 3, touch
emulation, against the dev server on another origin. A new game loads without a console error, its
first alert closes with a tap, taps on the star raise the balance, a Student is bought in the shop,
a reload keeps both (read from the page's IndexedDB), hiding and showing the page pays the time away, and the username window takes
typed text. Screenshots go to the artefact folder.
    phone_web_test.py <site folder> <devserver> <artefact folder> <scrambler offset>"""
import json
import os
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import PHONE, Chromium, Servers, wait_for  # noqa: E402

def log(text):
    print("[web %s] %s" % (time.strftime("%H:%M:%S"), text), flush=True)


class Phone:
    """The game's page on a browser at a viewport, tapped in content points (320 x 480, placed as
    the page says: Module.kzScreen) or on a button by its label (Module.kzButtons), read from its
    IndexedDB and its screenshots (kept in `artifacts`)."""

    def __init__(self, browser, servers, artifacts, offset, viewport=PHONE):
        self.b, self.servers, self.artifacts, self.offset, self.step = browser, servers, artifacts, offset, 0
        self.viewport = viewport

    def to_css(self, x, y):
        screen = wait_for(lambda: self.b.eval("window.Module && Module.kzScreen || null"), 10, "the page's screen")
        return screen["x"] + x * screen["scale"], screen["y"] + y * screen["scale"]

    def tap(self, x, y):
        self.b.tap(*self.to_css(x, y))

    def button(self, label):
        """The CSS box [x, y, w, h] of a shown button, once it has stood still for a frame or two."""
        def steady():
            first = self.b.eval("JSON.stringify(window.Module && Module.kzButtons && Module.kzButtons[%r] || null)" % label)
            time.sleep(0.1)
            second = self.b.eval("JSON.stringify(window.Module && Module.kzButtons && Module.kzButtons[%r] || null)" % label)
            return first != "null" and first == second and json.loads(first)
        return wait_for(steady, 20, "the button " + label)

    def tap_button(self, label):
        x, y, w, h = self.button(label)
        self.b.tap(x + w / 2, y + h / 2)

    def audio_state(self):
        return self.b.eval("window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")

    def shot(self, name):
        self.step += 1
        self.last_shot = os.path.join(self.artifacts, "%02d-%s.png" % (self.step, name))
        self.b.screenshot(self.last_shot)

    def load(self, reload=False):
        if reload:
            self.b.eval("window.kzBeforeReload = true")
            self.b.reload()
        else:
            self.b.navigate(self.servers.game_url())
        def started():
            try:  # a page in the middle of its navigation answers nothing
                return self.b.eval("!window.kzBeforeReload && !!(window.Module && Module.kzFrames && Module.kzFrames.mainGame)")
            except AssertionError:
                return False
        wait_for(started, 60, "the game scene's first frame")

    def saved(self):
        """What the page's IndexedDB holds for the tab that owns the game: key -> value text."""
        return self.b.eval("Module.kzSaves.stored()") or {}

    def balance(self):
        value = self.saved().get("pointsX")
        if value is None:
            return None
        v, k = float(value), self.offset
        return round((v - k) * (v - k) - k, 2)

    def synced(self):
        return self.b.eval("Module.kzSaves.idle()")

    def alerts(self):
        return self.b.eval("window.Module && Module.kzAlerts ? Module.kzAlerts.open : 0") or 0

    def close_alert(self, name):
        """Waits for an alert, taps its button, and waits until it is gone."""
        wait_for(lambda: self.alerts() >= 1, 20, "the %s alert" % name)
        before = self.b.eval("JSON.stringify(Module.kzAlerts)")
        self.button("OK")
        self.shot(name)
        self.tap_button("OK")
        # Closed: one alert fewer, or another in its place (an answer that follows a request).
        wait_for(lambda: self.b.eval("JSON.stringify(Module.kzAlerts)") != before, 10, "the %s alert to close" % name)

    def close_first_alert(self):
        self.close_alert("first-alert")

    def first_tap_starts_the_sound(self, held_until_then=True):
        """The first alert's OK is the page's first tap: the sound is held until it (a browser may
        let a page it has seen tapped start at once), and runs after it."""
        state = wait_for(lambda: self.audio_state() != "none" and self.audio_state(), 20, "the page's audio")
        if held_until_then:
            assert state != "running", "the audio ran before any tap (is the autoplay policy off?)"
        self.close_first_alert()
        wait_for(lambda: self.audio_state() == "running", 10, "the audio running after the first tap")

    def earn_by_tapping(self, taps=10):
        """Taps the star until the store holds a balance of 15 (a tap counts while a small star falls)."""
        for _ in range(taps):
            self.tap(160, 240)
            time.sleep(0.3)
        # Saved when the tapping streak runs out, a few seconds after the last tap.
        wait_for(lambda: (self.balance() or 0) >= 15, 30, "a balance of 15 from the taps")
        assert self.balance() <= 2 * taps, "taps counted twice: balance %s after %d taps" % (self.balance(), taps)

    def buy_student(self):
        self.tap(120, 450)  # the people band
        time.sleep(1.0)     # the list slides in
        self.shot("shop")
        self.tap(160, 138 + self.b.eval("Module.kzScreen.originY"))  # the "Student" row, under the open bar
        self.button("Yes")
        self.shot("purchase")
        self.tap_button("Yes")
        wait_for(lambda: '\\"Student\\":' in self.saved().get("buildings5", ""), 10, "the Student saved")
        self.shot("bought")
        wait_for(self.synced, 10, "the store synced to IndexedDB")


def check_cors(servers):
    def ask(method, origin):
        request = urllib.request.Request(servers.dev_url + "/zorvix/kenzuli.php", method=method,
                                         headers={"Origin": origin, "Access-Control-Request-Method": "POST",
                                                  "Access-Control-Request-Headers": "content-type"})
        with urllib.request.urlopen(request, timeout=5) as r:
            return r.status, r.headers.get_all("Access-Control-Allow-Origin") or []
    status, allow = ask("OPTIONS", servers.origin)
    assert status == 204 and allow == [servers.origin], "preflight answered %s with %s" % (status, allow)
    assert ask("OPTIONS", "http://127.0.0.1:1")[1] == [], "a foreign origin was let in"


def main():
    site, devserver, artifacts, offset = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    os.makedirs(artifacts, exist_ok=True)
    servers = Servers(site, devserver, artifacts)
    browser = Chromium(artifacts)
    phone = Phone(browser, servers, artifacts, offset)
    try:
        log("0. the dev server answers the site's origin, and only it")
        check_cors(servers)
        log("1. a new game loads at the phone's size without a console error, its canvas as sharp as its pictures")
        phone.load()
        ratio = min(3, 4 * 480 / 844)  # the pictures' "@4x" at 844 / 480 CSS pixels a point
        canvas = browser.eval("[Module.canvas.width, Module.canvas.height]")
        assert abs(canvas[0] - 390 * ratio) <= 1 and abs(canvas[1] - 844 * ratio) <= 1, \
            "canvas %s is not drawn at the pixel ratio %.3f" % (canvas, ratio)
        wait_for(lambda: browser.eval("Module.kzSaves.available"), 5, "saved state storage")
        log("1b. the browser's own autoplay policy: the sound starts at the first finger tap")
        phone.first_tap_starts_the_sound()
        phone.shot("game")
        log("1c. after an interruption (a call takes the audio) the next tap starts the sound again")
        browser.eval("Module.SDL2.audioContext.suspend()")
        wait_for(lambda: phone.audio_state() == "suspended", 5, "the audio interrupted")
        phone.tap(160, 20)  # on the header: a tap that does nothing else
        wait_for(lambda: phone.audio_state() == "running", 5, "the audio running after the next tap")

        log("2. taps on the star raise the balance")
        phone.earn_by_tapping()
        log("balance %s" % phone.balance())
        phone.shot("balance")

        log("3. the shop opens and a Student is bought")
        phone.buy_student()
        before = phone.balance()

        log("4. a reload keeps the balance and the Student")
        phone.load(reload=True)
        after = phone.balance()
        assert after is not None and after >= before, "balance %s after the reload, %s before" % (after, before)
        assert '\\"Student\\":' in phone.saved().get("buildings5", ""), "the Student was lost in the reload"
        phone.first_tap_starts_the_sound(held_until_then=False)

        log("5. hiding and showing the page pays the time away")
        wait_for(lambda: browser.eval("document.visibilityState") == "visible", 5, "a visible page")
        time.sleep(1.5)  # the time server's answer after the start
        start = phone.balance()
        browser.set_hidden(True)
        wait_for(lambda: browser.eval("document.visibilityState") == "hidden", 10, "the page hidden")
        marker = wait_for(lambda: float(phone.saved().get("runningOffline", "0")) != 0, 10,
                          "the suspension's saved marker")
        assert marker
        wait_for(phone.synced, 5, "the suspension's save in IndexedDB while the page is hidden")
        servers.control("/__control/time?advance=3600")
        browser.set_hidden(False)
        wait_for(lambda: browser.eval("document.visibilityState") == "visible", 10, "the page shown again")
        phone.close_alert("farming-alert")
        # Saved by the autosave, every hundredth tick (14 s).
        wait_for(lambda: (phone.balance() or 0) >= start + 7200, 30, "an hour of 2 PPS paid")
        log("balance %s -> %s across an hour away" % (start, phone.balance()))
        assert phone.balance() < start + 7200 + 1200, "paid too much: %s" % phone.balance()

        log("6. the username window takes typed text from the phone's keyboard")
        wait_for(lambda: phone.alerts() == 0, 10, "every alert closed: %s" % browser.eval("JSON.stringify(Module.kzAlerts)"))
        time.sleep(1.0)
        phone.tap(242, 450)  # the settings band
        time.sleep(1.2)
        phone.shot("settings")
        phone.tap(160, 336)  # "Send Points"
        time.sleep(1.2)
        phone.shot("username-window")
        phone.tap(160, 340)  # the input
        wait_for(lambda: browser.eval("document.activeElement && document.activeElement.id") == "kz-text", 5,
                 "the keyboard's input focused by the tap")
        for _ in range(8):
            browser.backspace()
        browser.insert_text("Kage Maru&-7")  # the space and "&" cannot be typed
        time.sleep(0.5)
        phone.shot("username")
        browser.enter()  # the keyboard's Enter ends the text input, as a tap outside does
        phone.close_alert("kvg-request")  # its "OK" sends the request
        wait_for(lambda: '"received":0' not in servers.control("/__control/received?user=KageMaru-7"), 15,
                 "points received by KageMaru-7")
        assert browser.eval("document.activeElement && document.activeElement.id") != "kz-text", \
            "the keyboard stayed up after the editing ended"
        phone.shot("sent")

        log("6b. turned, the game shows whole between bands; turned back, the canvas is as before")
        browser.send("Emulation.setDeviceMetricsOverride", **dict(PHONE, width=PHONE["height"], height=PHONE["width"]))
        wait_for(lambda: browser.eval("[Module.canvas.width, Module.canvas.height]") == [2532, 1170], 10,
                 "the canvas turned to 2532 x 1170 (the game small enough for the screen's own ratio)")
        wait_for(lambda: browser.eval("Module.kzScreen.x") > 100, 10, "bands beside the game")
        phone.shot("landscape")
        browser.send("Emulation.setDeviceMetricsOverride", **PHONE)
        wait_for(lambda: browser.eval("[Module.canvas.width, Module.canvas.height]") == canvas, 10,
                 "the canvas back at %s" % canvas)


        errors = [c for c in browser.console if c[0] in ("error", "assert")] + browser.exceptions
        assert not errors, "console errors: %s" % errors[:5]

        log("7. without storage (a private window) the game plays and says so once")
        hide_storage = browser.send("Page.addScriptToEvaluateOnNewDocument",
                                    source="Object.defineProperty(window, 'indexedDB', {get: () => undefined});")
        phone.load()
        assert not browser.eval("Module.kzSaves.available"), "storage should be unavailable"
        wait_for(lambda: len(browser.dialogs) == 1, 10, "one alert about the progress not being kept")
        phone.close_first_alert()
        phone.tap(160, 240)
        time.sleep(1.0)
        phone.shot("no-storage")
        assert len(browser.dialogs) == 1 and not browser.exceptions, "dialogs %s, exceptions %s" % (
            browser.dialogs, browser.exceptions[:2])
        browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=hide_storage["identifier"])

        log("8. without WebAssembly the page says so")
        browser.send("Page.addScriptToEvaluateOnNewDocument", source="delete window.WebAssembly;")
        browser.navigate(servers.game_url())
        wait_for(lambda: "WebAssembly" in (browser.eval("document.getElementById('kz-status') && "
                                                       "document.getElementById('kz-status').textContent") or ""),
                 10, "the message about WebAssembly")
        phone.shot("no-webassembly")
        log("PASS")
    except Exception:
        try:
            phone.shot("failure")
        except Exception:
            pass
        raise
    finally:
        browser.close()
        servers.stop()


if __name__ == "__main__":
    main()
