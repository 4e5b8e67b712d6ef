#!/usr/bin/env python3
"""A new version reaches a returning player whole, behind a host that lets browsers keep every file
for an hour (Cache-Control: max-age=3600), and a page never runs files of two builds. Two versions of
the site are made from the built game by the site's own step (cmake/web-site.cmake), each marked; the
host gets the second one as a deploy that uploads changed files: first everything but the packed
assets, then those.
    update_web_test.py <web build> <source folder> <devserver> <artefact folder>"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, Servers, wait_for  # noqa: E402
from phone_web_test import log  # noqa: E402

KEYED = re.compile(r"^kenzuli\.([0-9a-f]{16})\.(js|wasm|data)$")


def make_site(web_build, source, work, mark):
    """The site of a build whose game script sets Module.kzBuildMark; returns its folder and key."""
    game = os.path.join(work, "game-" + mark)
    site = os.path.join(work, "site-" + mark)
    shutil.copytree(os.path.join(web_build, "game"), game)
    with open(os.path.join(game, "kenzuli.js"), "a") as f:
        f.write('\nModule.kzBuildMark = "%s";\n' % mark)
    subprocess.run(["cmake", "-DGAME=" + game, "-DSITE=" + site, "-DPAGE=" + os.path.join(source, "web"), "-P",
                    os.path.join(source, "cmake", "web-site.cmake")], check=True)
    keys = {KEYED.match(n).group(1) for n in os.listdir(site) if KEYED.match(n)}
    assert len(keys) == 1, "keys %s" % keys
    return site, keys.pop()


def digest(folder):
    h = hashlib.sha256()
    for name in sorted(os.listdir(folder)):
        h.update(name.encode())
        with open(os.path.join(folder, name), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def deploy(site, live, names):
    for name in names:
        shutil.copyfile(os.path.join(site, name), os.path.join(live, name))


# Waits for the worker the page's registration finds on the server: "installed" (waiting for the old
# version's pages to close) or "redundant" (it could not fetch every file), or "none" when unchanged.
UPDATE = """navigator.serviceWorker.getRegistration().then(function(registration) {
    return new Promise(function(resolve) {
        var follow = function(worker) {
            var settled = function() {
                if (worker.state === "installed" || worker.state === "activated" || worker.state === "redundant")
                    resolve(worker.state === "redundant" ? "redundant" : "installed");
            };
            worker.addEventListener("statechange", settled);
            settled();
        };
        if (registration.waiting) { resolve("installed"); return; }
        if (registration.installing) { follow(registration.installing); return; }
        registration.onupdatefound = function() { follow(registration.installing); };
        registration.update().then(function() { if (!registration.installing && !registration.waiting) resolve("none"); },
                                   function() { resolve("failed"); });
    });
})"""


def loaded(browser):
    """The build mark of the running page and the keys of every game file it loaded."""
    names = browser.eval("performance.getEntriesByType('resource').map(function(e) { return e.name; })")
    keys = {m.group(1) for m in (KEYED.match(n.rsplit("/", 1)[-1]) for n in names) if m}
    return browser.eval("Module.kzBuildMark || ''"), keys


def start(page, servers):
    """A start of the game, as a player opens it again: the last tab of the site closed, a new one
    opened. Returns the new tab."""
    tab = page.new_page()
    tab.send("ServiceWorker.enable")
    page.close_tab()
    # A worker that waited for the old version's pages takes over once they are closed, a moment later.
    wait_for(lambda: "ServiceWorker.workerVersionUpdated" in tab.events and "installed" not in tab.workers.values(),
             30, "no worker left waiting")
    tab.navigate(servers.game_url())

    def running():
        try:
            return tab.eval("!!(window.Module && Module.kzFrames && Module.kzFrames.mainGame)")
        except AssertionError:
            return False
    wait_for(running, 60, "the game scene's first frame")
    return tab


def main():
    web_build, source, devserver, artifacts = sys.argv[1:5]
    os.makedirs(artifacts, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kenzuli-update-")
    v1, key1 = make_site(web_build, source, work, "v1")
    v2, key2 = make_site(web_build, source, work, "v2")
    os.makedirs(os.path.join(work, "again"))
    again, _ = make_site(web_build, source, os.path.join(work, "again"), "v1")
    log("0. the same game files give the same site, byte for byte; another build another key")
    assert digest(again) == digest(v1), "a rebuild of the same files changed the site"
    assert key1 != key2
    live = os.path.join(work, "live")
    shutil.copytree(v1, live)
    servers = Servers(live, devserver, artifacts, cache_control="public, max-age=3600")
    browser = Chromium(artifacts)  # its first tab stays at about:blank: closed by the first start
    try:
        log("1. the first visit runs the first version and its worker keeps it")
        page = start(browser, servers)
        assert loaded(page) == ("v1", {key1}), loaded(page)
        wait_for(lambda: page.eval("caches.keys().then(function(k) { return k.length === 1; })"), 30,
                 "the first version cached")

        log("2. a deploy half done (the packed assets not uploaded yet): the page runs the first version whole")
        for name in os.listdir(live):
            os.remove(os.path.join(live, name))
        deploy(v2, live, [n for n in os.listdir(v2) if not n.endswith(".data")])
        page = start(page, servers)
        assert loaded(page) == ("v1", {key1}), loaded(page)
        assert page.eval(UPDATE) == "redundant", "a version with a file missing was taken"

        log("3. the deploy done: the next start installs the new version past the browser's HTTP cache")
        deploy(v2, live, [n for n in os.listdir(v2) if n.endswith(".data")])
        page = start(page, servers)
        assert loaded(page) == ("v1", {key1}), "the new version took over a running start"
        assert page.eval(UPDATE) == "installed"

        log("4. the start after it runs the new version, every file of it, and the old cache is gone")
        page = start(page, servers)
        assert loaded(page) == ("v2", {key2}), loaded(page)
        wait_for(lambda: page.eval("Module.kzAlerts && Module.kzAlerts.open") == 1, 20, "the game's first alert")
        page.screenshot(os.path.join(artifacts, "new-version.png"))
        assert not page.exceptions, page.exceptions[:3]
        caches = page.eval("caches.keys()")
        with open(os.path.join(v2, "sw.js")) as f:
            assert caches == [re.search(r'var CACHE = "([^"]+)"', f.read()).group(1)], "caches %s" % caches
        log("PASS")
    finally:
        browser.close()
        servers.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
