#!/usr/bin/env python3
"""The browser build served by nginx with the game's configuration (deploy/nginx) over https, in
headless Chromium at a phone's size that trusts the server's key, the time answer on another
origin: the page loads and installs its service worker, nginx's first time answer is verified (the
explanation of offline farming opens, and the marker a hidden page saves is nginx's time), a Student
is bought, and a page hidden while nginx's clock moves on is paid the time away when shown again.
    nginx_web_test.py <web build folder> <artefact folder>
        starts nginx on free ports for the build's site; the page is pointed at its time server
    nginx_web_test.py --page URL --time URL --cert FILE --offset K <artefact folder>
        a release already served (make run-release-local): its page and time server"""
import argparse
import contextlib
import json
import os
import shutil
import ssl
import sys
import tempfile
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from browser import Chromium, wait_for  # noqa: E402
from nginx_local import Nginx, spki_hash  # noqa: E402
from phone_web_test import Phone, log  # noqa: E402


class Served:
    """What the page is loaded from and its time server, as Phone wants them."""

    def __init__(self, page, time_url, ca):
        self.page, self.time_url = page, time_url
        self.context = ssl.create_default_context(cafile=ca)

    def game_url(self):
        return self.page

    def server_time(self):
        with urllib.request.urlopen(self.time_url + "/zorvix/appTimestamp.php", context=self.context,
                                    timeout=10) as r:
            return json.load(r)["time"]


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.rstrip("\n").split("=", 1)[1]
    raise AssertionError("%s is not in %s" % (name, build))


def decoded(text, offset):
    v = float(text)
    return round((v - offset) * (v - offset) - offset, 2)


def play(browser, served, artifacts, offset):
    phone = Phone(browser, served, artifacts, offset)
    try:
        log("1. the page loads over https and installs its service worker")
        first_time = served.server_time()
        phone.load()
        assert browser.eval("window.isSecureContext"), "the page is not a secure context"
        wait_for(lambda: browser.eval("navigator.serviceWorker.getRegistration()"
                                      ".then(r => !!(r && r.active))"), 30, "the service worker active")
        wait_for(lambda: browser.eval("Module.kzSaves.available"), 5, "saved state storage")

        log("2. nginx's first time answer opens the explanation of offline farming")
        wait_for(lambda: phone.alerts() >= 1, 20, "the first alert")
        title = browser.eval("Module.kzAlerts.title")
        assert title == "Offline Farming", "the first alert is %r" % title
        phone.close_first_alert()

        log("3. taps earn the price of a Student, who is bought")
        phone.earn_by_tapping()
        phone.buy_student()

        log("4. the hidden page keeps nginx's verified time as its marker")
        browser.set_hidden(True)
        wait_for(lambda: browser.eval("document.visibilityState") == "hidden", 10, "the page hidden")
        def saved_marker():
            text = phone.saved().get("runningOffline", "0")
            return None if float(text) == 0 else text
        marker = decoded(wait_for(saved_marker, 10, "the suspension's saved marker"), offset)
        assert first_time <= marker <= served.server_time(), \
            "the marker %s is no time nginx gave (from %s)" % (marker, first_time)
        before = phone.balance()
        wait_for(lambda: served.server_time() >= marker + 3, 20, "nginx's clock three seconds on")

        log("5. shown again, the time away is paid and the marker cleared")
        browser.set_hidden(False)
        wait_for(lambda: browser.eval("document.visibilityState") == "visible", 10, "the page shown again")
        wait_for(lambda: phone.alerts() >= 1 and browser.eval("Module.kzAlerts.title") == "Offline Farming",
                 20, "the farming alert")
        phone.close_alert("farming-alert")
        # Only the grant clears the marker (no tap or row was touched): the autosave, every
        # hundredth tick (14 s), shows it.
        wait_for(lambda: float(phone.saved().get("runningOffline", "1")) == 0, 40, "the marker cleared by the grant")
        after = phone.balance()
        log("balance %s -> %s, the marker %s s old" % (before, after, served.server_time() - marker))
        assert after >= before + 2 * 3, "not paid: %s -> %s" % (before, after)

        errors = [c for c in browser.console if c[0] in ("error", "assert")] + browser.exceptions
        assert not errors, "console errors: %s" % errors[:5]
        log("PASS")
    except Exception:
        with contextlib.suppress(Exception):  # the page as it failed, when it still answers
            phone.shot("failure")
        raise


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("artifacts")
    parser.add_argument("--page")
    parser.add_argument("--time")
    parser.add_argument("--cert")
    parser.add_argument("--ca")
    parser.add_argument("--offset", type=float)
    a = parser.parse_args()
    os.makedirs(a.artifacts, exist_ok=True)
    nginx = None
    work = tempfile.mkdtemp(prefix="kz-nginx-web-")
    try:
        if a.page:
            served, cert, offset = Served(a.page, a.time, a.ca), a.cert, a.offset
        else:
            salt_file = os.path.join(work, "time-salt")
            with open(salt_file, "w") as f:
                f.write(cache_value(a.build, "KZ_TIME_HASH_SALT"))
            os.chmod(salt_file, 0o600)
            nginx = Nginx(os.path.join(work, "nginx"), salt_file, site=os.path.join(a.build, "site"),
                          site_port=0, time_port=0)
            page = "%s/index.html?server=%s" % (nginx.url("site"), nginx.url("time"))
            served, cert = Served(page, nginx.url("time"), nginx.ca), nginx.cert
            offset = float(cache_value(a.build, "KZ_SCRAMBLER_OFFSET"))
        browser = Chromium(a.artifacts, extra_args=["--ignore-certificate-errors-spki-list=" + spki_hash(cert)])
        try:
            play(browser, served, a.artifacts, offset)
        finally:
            browser.close()
    finally:
        if nginx:
            nginx.stop()
            shutil.copytree(nginx.logs, os.path.join(a.artifacts, "nginx-logs"), dirs_exist_ok=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
