#!/usr/bin/env python3
"""The web build in the other engines a phone may bring: Firefox ESR (over WebDriver BiDi, with real
touch events) or WebKitGTK (over WebDriver), each headed in a virtual display with a null sound
sink. A smoke test of what differs between engines: the game loads, the sound starts at the first
tap under the engine's own autoplay policy, taps earn, a Student is bought, and after a reload the
Student is still there and the first tap starts the sound again; in Firefox, a changed pixel ratio
sizes the canvas again.
    engines_web_test.py <firefox|webkit> <site folder> <devserver> <artefact folder> <scrambler offset>"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Servers, wait_for  # noqa: E402
from engines import Desktop, Firefox, WebKit  # noqa: E402
from phone_web_test import Phone, log  # noqa: E402


def main():
    engine, site, devserver, artifacts, offset = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5])
    os.makedirs(artifacts, exist_ok=True)
    servers = Servers(site, devserver, artifacts)
    desktop = Desktop(artifacts)
    browser = None
    started = time.monotonic()
    try:
        browser = Firefox(desktop, artifacts) if engine == "firefox" else WebKit(desktop, artifacts)
        phone = Phone(browser, servers, artifacts, offset)
        log("%s: 1. the game loads and its first tap starts the sound" % engine)
        phone.load()
        phone.first_tap_starts_the_sound()
        phone.shot("game")
        log("%s: 2. taps earn and a Student is bought" % engine)
        phone.earn_by_tapping()
        phone.buy_student()
        log("%s: 3. a reload keeps the Student; the first tap starts the sound again" % engine)
        phone.load(reload=True)
        assert '\\"Student\\":' in phone.saved().get("buildings5", ""), "the Student was lost in the reload"
        phone.first_tap_starts_the_sound(held_until_then=False)
        if engine == "firefox":
            # Chromium's emulation changes the ratio without telling the page; Firefox tells it as a
            # screen does, and no resize comes with it.
            log("firefox: 4. a changed pixel ratio alone sizes the canvas again")
            browser.set_pixel_ratio(2)
            wait_for(lambda: browser.eval("[Module.canvas.width, Module.canvas.height]") == [780, 1688], 10,
                     "the canvas at ratio 2: 780 x 1688")
        errors = browser.console + [("error", e) for e in getattr(browser, "page_errors", lambda: [])()]
        assert not errors, "console errors: %s" % errors[:5]
        log("%s: PASS in %.0f s" % (engine, time.monotonic() - started))
    except Exception:
        try:
            if browser:
                phone.shot("failure")
        except Exception:
            pass
        raise
    finally:
        if browser:
            browser.close()
        desktop.close()
        servers.stop()


if __name__ == "__main__":
    main()
