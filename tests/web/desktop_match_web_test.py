#!/usr/bin/env python3
"""The web build draws what the desktop build draws: at 320 x 480 CSS pixels and a device pixel ratio
of 2 (the desktop tests' 640 x 960 window), the first-run alert and the shop's first row match the
desktop end-to-end tests' reference crops within their tolerance (1 % of the pixels off by more
than 10 %). Screenshots go to the artefact folder.
    desktop_match_web_test.py <site folder> <devserver> <artefact folder> <scrambler offset> <reference folder>"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, Servers, wait_for  # noqa: E402
from phone_web_test import Phone, log  # noqa: E402

DESKTOP = {"width": 320, "height": 480, "deviceScaleFactor": 2, "mobile": True}
# Regions of the 640 x 960 screen, as the desktop end-to-end tests crop them.
REGIONS = {"first-run-alert": "560x640+40+160", "student-unowned": "600x120+0+215"}


def differing(shot, reference, region):
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", "-extract", region, shot, reference, "null:"],
                         capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))


def expect_match(phone, name, reference_folder):
    reference = os.path.join(reference_folder, name + ".png")
    crop = os.path.join(phone.artifacts, "%s-web.png" % name)
    subprocess.run(["convert", phone.last_shot, "-crop", REGIONS[name], "+repage", crop], check=True)
    w, h = (int(v) for v in REGIONS[name].split("+")[0].split("x"))
    off = differing(crop, reference, "%dx%d+0+0" % (w, h))
    log("%s: %d of %d pixels differ from the desktop's" % (name, off, w * h))
    assert off <= w * h // 100, "%s differs from the desktop build's in %d pixels" % (name, off)


def main():
    site, devserver, artifacts, offset, reference = sys.argv[1:6]
    os.makedirs(artifacts, exist_ok=True)
    servers = Servers(site, devserver, artifacts)
    browser = Chromium(artifacts, DESKTOP)
    phone = Phone(browser, servers, artifacts, float(offset), DESKTOP)
    try:
        phone.load()
        wait_for(lambda: phone.alerts() >= 1, 20, "the first-run alert")
        time.sleep(1.2)  # its entrance
        phone.shot("first-run-alert")
        expect_match(phone, "first-run-alert", reference)
        phone.tap(160, 364)  # "OK", where the desktop tests tap it
        wait_for(lambda: phone.alerts() == 0, 10, "the alert closed")
        time.sleep(0.5)
        phone.tap(120, 450)  # the people band
        time.sleep(1.2)
        phone.shot("student-unowned")
        expect_match(phone, "student-unowned", reference)
        log("PASS")
    finally:
        browser.close()
        servers.stop()


if __name__ == "__main__":
    main()
