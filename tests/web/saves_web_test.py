#!/usr/bin/env python3
"""Saves in the browser keep every finished save, and no tab writes over newer progress. Headless
Chromium at a phone's size, one case a run (each its own ctest test, so that they run side by side):
  tabs    two tabs of one profile, in both orders and both visible: the second waits and takes over,
          the first stops at once; a stale tab shown again after another saved pays nothing and writes
          nothing; without Web Locks the saved state's generation stops the stale tab
  kill    the browser killed 100 ms after each of 20 purchases, and started again on its profile
  reload  the page reloaded right after each of 20 purchases
  faults  the site's data cleared while the game runs, a quota too small for the save, saves made
          while an earlier one is on its way, storage full when the game starts
  keep    persistent storage and the home-screen advice; a store an older build kept in its synced folder
The store is read from the page's IndexedDB; the game starts from a store written there with the
web build's integrity key (a balance of a million points), so that every try can buy at once.
    saves_web_test.py <case> <web build> <devserver> <artefact folder> <scrambler offset>"""
import base64
import os
import sqlite3
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, Servers, wait_for  # noqa: E402
from phone_web_test import Phone, log  # noqa: E402
from saved_game import SavedGame, Shop, until  # noqa: E402

SEED_BALANCE = 1e6
# An hour away pays thousands of points; the few seconds between two reads of a store pay less than this.
FEW_SECONDS = 100


class Game:
    """One page of the game: its phone, shop and saved state."""

    def __init__(self, page, servers, artifacts, saved):
        self.page, self.servers, self.saved = page, servers, saved
        os.makedirs(artifacts, exist_ok=True)
        self.phone = Phone(page, servers, artifacts, saved.offset)
        self.shop = Shop(self.phone, saved)

    def tab(self):
        """The tab's part: "waiting", "owner" or "lost" ("" while it loads)."""
        try:
            return self.page.eval("typeof Module !== 'undefined' && Module.kzTab ? Module.kzTab.state : ''")
        except AssertionError:  # in the middle of a navigation
            return ""

    def running(self):
        """Whether this tab owns the game and its game scene runs."""
        return self.tab() == "owner" and self.page.eval("!!(Module.kzFrames && Module.kzFrames.mainGame)")

    def start(self, reload=False):
        """Loads the page and waits for the game scene and its first alert, which it closes."""
        self.phone.load(reload=reload)
        self.close_alert("start-alert")

    def close_alert(self, name):
        self.phone.close_alert(name)

    def open(self):
        """Loads the page of a tab that may only wait for the game."""
        self.page.navigate(self.servers.game_url())
        wait_for(lambda: self.tab() in ("waiting", "owner"), 30, "the tab's turn decided")

    def play_here(self):
        """Presses the page's own "Play here" button with a finger."""
        rect = wait_for(lambda: self.page.eval(
            "(function() { var b = document.getElementById('kz-play-here');"
            " if (!b || !b.offsetParent) return null; var r = b.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()"), 10, "the Play here button")
        self.page.tap(rect[0], rect[1])

    def shown_again(self, name):
        """Brings a page that owns the game back to the front; its return's alert is closed."""
        self.page.bring_to_front()
        self.close_alert(name)

    def stored(self):
        return self.saved.stored(self.page)

    def students(self):
        return self.saved.students(self.stored())

    def settled(self):
        wait_for(lambda: self.page.eval("Module.kzSaves.idle()"), 15, "every save landed")


def tabs(browser, servers, artifacts, saved):
    saved.seed(browser, servers.origin, SEED_BALANCE)
    a = Game(browser, servers, os.path.join(artifacts, "a"), saved)

    log("1. tab A plays and buys a Student")
    a.start()
    a.shop.open_people()
    a.shop.buy_student(1)
    a.settled()

    log("2. tab B opens: it waits and says so; A plays on and its purchase lands")
    b = Game(browser.new_page(), servers, os.path.join(artifacts, "b"), saved)
    b.open()
    assert b.tab() == "waiting", b.tab()
    b.phone.shot("waiting")
    assert not b.page.eval("!!(Module.kzFrames && Module.kzFrames.mainGame)"), "a second game started"
    a.shown_again("a-back-alert")
    a.shop.buy_student(2)
    a.settled()
    assert a.students() == 2

    log("3. B takes the game over: it starts from A's last purchase, A stops at once and says so")
    b.page.bring_to_front()
    b.play_here()
    wait_for(b.running, 60, "B's game")
    b.close_alert("b-start-alert")
    wait_for(lambda: a.tab() == "lost", 10, "A to learn it lost the game")
    b.shop.open_people()
    b.shop.buy_student(3)
    b.settled()
    assert b.students() == 3
    a.page.bring_to_front()
    a.phone.shot("lost")
    a.phone.tap(160, 138)  # A's screen takes no purchase
    assert until(lambda: b.students() == 3, 1) and a.tab() == "lost"

    log("4. A takes it back: it loads B's progress and B stops")
    a.play_here()
    wait_for(a.running, 60, "A's game again")
    a.close_alert("a-again-alert")
    wait_for(lambda: b.tab() == "lost", 10, "B to learn it lost the game")
    a.shop.open_people()
    a.shop.buy_student(4)
    a.settled()
    assert a.students() == 4

    log("5. a tab shown again an hour after another tab took over and saved pays nothing, writes nothing")
    b.page.bring_to_front()  # A hidden: its hide saves
    wait_for(lambda: a.page.eval("document.visibilityState") == "hidden", 10, "A hidden")
    b.play_here()
    wait_for(b.running, 60, "B's game again")
    b.close_alert("b-again-alert")
    b.shop.open_people()
    b.shop.buy_student(5)
    b.settled()
    before = b.stored()
    servers.control("/__control/time?advance=3600")
    a.page.bring_to_front()  # B hidden: its hide saves; A shown
    wait_for(lambda: a.page.eval("document.visibilityState") == "visible", 10, "A shown")
    wait_for(lambda: a.tab() == "lost", 10, "A to find it lost the game")
    assert until(lambda: a.phone.alerts() == 0, 2), "A paid time away on its old state"
    after = a.stored()
    assert saved.students(after) == 5 and saved.balance(after) < saved.balance(before) + FEW_SECONDS, (before, after)

    log("6. the owner closed: the stale tab in view loads the newer state by itself")
    b.page.close_tab()
    wait_for(a.running, 60, "A's game after B closed")
    a.close_alert("a-third-alert")
    assert a.students() == 5

    log("7. both tabs visible, in windows of their own: only the owner plays; closing it hands over")
    c = Game(browser.new_page(new_window=True), servers, os.path.join(artifacts, "c"), saved)
    c.open()
    assert c.tab() == "waiting"
    assert a.page.eval("document.visibilityState") == c.page.eval("document.visibilityState") == "visible"
    a.shop.open_people()
    a.shop.buy_student(6)
    a.settled()
    assert c.tab() == "waiting"
    a.page.close_tab()  # the owner closed: the waiting window starts by itself, from the last save
    wait_for(c.running, 60, "C's game once A closed")
    c.close_alert("c-start-alert")
    assert c.students() == 6
    c.shop.open_people()
    c.shop.buy_student(7)
    c.settled()
    assert c.students() == 7


def without_locks(servers, artifacts, saved):
    log("8. without Web Locks every tab starts; a stale one learns from the saved state's generation")
    browser = Chromium(artifacts)
    no_locks = "Object.defineProperty(navigator, 'locks', {get: function() { return undefined; }});"
    try:
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=no_locks)
        saved.seed(browser, servers.origin, SEED_BALANCE, students=2)
        a = Game(browser, servers, os.path.join(artifacts, "nolocks-a"), saved)
        a.start()

        def another(new_window):
            page = browser.new_page(new_window=new_window)
            page.send("Page.addScriptToEvaluateOnNewDocument", source=no_locks)
            game = Game(page, servers, os.path.join(artifacts, "nolocks-%s" % ("window" if new_window else "tab")), saved)
            game.start()
            return game

        b = another(new_window=False)  # a tab in A's window: A hidden, its hide saved
        assert b.tab() == "owner" and b.students() == 2
        b.shop.open_people()
        b.shop.buy_student(3)
        b.settled()
        before = b.stored()
        servers.control("/__control/time?advance=3600")
        a.page.bring_to_front()  # shown again an hour later: it finds B's generation, pays nothing
        wait_for(lambda: a.tab() == "lost", 10, "A to find B took the game")
        assert until(lambda: a.phone.alerts() == 0, 2), "A paid time away on its old state"
        after = a.stored()
        assert saved.students(after) == 3 and saved.balance(after) < saved.balance(before) + FEW_SECONDS, (before, after)

        b.shown_again("nolocks-b-back")
        c = another(new_window=True)  # takes over while B is in view: B learns at its next save,
        # this purchase, or the game's own save every hundredth tick if that comes first
        b.shop.ask_to_buy_student(unless=lambda: b.tab() == "lost")
        wait_for(lambda: b.tab() == "lost", 20, "B to learn C took the game")
        assert c.students() == 3, "the stale tab's purchase reached the saved state"
        c.shop.open_people()
        c.shop.buy_student(4)
        c.settled()
        assert c.students() == 4
    finally:
        browser.close()


def kill(servers, artifacts, saved, tries=20):
    profile = tempfile.mkdtemp(prefix="kenzuli-kill-profile-")
    browser = Chromium(artifacts, profile=profile)
    saved.seed(browser, servers.origin, SEED_BALANCE)
    try:
        for level in range(1, tries + 1):
            game = Game(browser, servers, os.path.join(artifacts, "kill"), saved)
            game.start()
            assert game.students() == level - 1, "try %d: %d Students kept" % (level, game.students())
            game.shop.open_people()
            game.shop.buy_student(level)
            time.sleep(0.1)  # the case itself: the browser dies 100 ms after the purchase
            browser.kill()
            log("killed after Student %d" % level)
            browser = Chromium(artifacts, profile=profile)
        game = Game(browser, servers, os.path.join(artifacts, "kill"), saved)
        game.start()
        assert game.students() == tries, "%d Students kept of %d" % (game.students(), tries)
    finally:
        browser.keep_profile = False
        browser.close()


def reload(browser, servers, artifacts, saved, tries=20):
    saved.seed(browser, servers.origin, SEED_BALANCE)
    game = Game(browser, servers, os.path.join(artifacts, "reload"), saved)
    game.start()
    for level in range(1, tries + 1):
        game.shop.open_people()
        game.shop.buy_student(level)
        game.start(reload=True)  # at once
        assert game.students() == level, "try %d: %d Students kept" % (level, game.students())
    log("%d reloads, every purchase kept" % tries)


# Holds a read-write transaction open on the saved entries from another connection of the page, so
# that the game's writes wait behind it, on their way, until kzBlock.on is cleared.
BLOCK = """new Promise(function(resolve) {
    window.kzBlock = {on: true};
    var open = indexedDB.open("kenzuli");
    open.onsuccess = function() {
        var tx = open.result.transaction(["entries"], "readwrite"), entries = tx.objectStore("entries");
        var spin = function() { if (kzBlock.on) entries.get(["spin"]).onsuccess = spin; };
        spin();
        tx.oncomplete = function() { open.result.close(); kzBlock.done = true; };
        resolve(true);
    };
})"""


# A write of the page's own to a database of its own: its error, or "" when it landed.
QUOTA_PROBE = """new Promise(function(resolve) {
    var open = indexedDB.open("kenzuli-quota-probe");
    open.onupgradeneeded = function() { open.result.createObjectStore("probe"); };
    open.onerror = function() { resolve(open.error ? open.error.name : "error"); };
    open.onsuccess = function() {
        var tx = open.result.transaction("probe", "readwrite");
        tx.objectStore("probe").put("x".repeat(4096), Math.random());
        tx.oncomplete = function() { open.result.close(); resolve(""); };
        tx.onabort = function() { open.result.close(); resolve(tx.error ? tx.error.name : "abort"); };
    };
})"""


def alerts_shown(game, title):
    return (game.page.eval("Module.kzAlertsShown || []") or []).count(title)


def faults(browser, servers, artifacts, saved):
    saved.seed(browser, servers.origin, SEED_BALANCE)
    game = Game(browser, servers, os.path.join(artifacts, "faults"), saved)
    game.start()
    game.shop.open_people()
    game.shop.buy_student(1)
    game.settled()

    log("1. the site's data cleared while the game runs: the running game writes it all back")
    browser.send("Storage.clearDataForOrigin", origin=servers.origin, storageTypes="all")
    wait_for(lambda: game.students() == 1 and (saved.balance(game.stored()) or 0) > SEED_BALANCE - 100, 20,
             "the running game's state back in IndexedDB")
    assert game.stored().get("version") == "1", "not written back whole: %s" % game.stored()
    game.shop.buy_student(2)
    game.settled()
    game.start(reload=True)
    assert game.students() == 2, "the next start lost the game: %s" % game.stored()
    assert alerts_shown(game, "Saving") == 0

    log("2. a quota too small for the save: said once with the game's Saving alert, saved once there is room")
    game.shop.open_people()
    # The browser holds to the quota it last looked up for a database (for up to 30 s) until the
    # database is opened anew: cleared with it, the running game's state no longer fits at all.
    browser.send("Storage.overrideQuotaForOrigin", origin=servers.origin, quotaSize=1)
    browser.send("Storage.clearDataForOrigin", origin=servers.origin, storageTypes="indexeddb")
    wait_for(lambda: browser.eval(QUOTA_PROBE) == "QuotaExceededError", 10, "the quota in force")
    game.shop.buy_student(3, storage_open=False)
    wait_for(lambda: alerts_shown(game, "Saving") == 1, 15, "the Saving alert")  # three failures: about 3 s
    game.close_alert("saving")
    game.shop.buy_student(4, storage_open=False)
    # The retries go on failing, and nothing more is said.
    assert not until(lambda: alerts_shown(game, "Saving") > 1, 5), "said more than once"
    assert game.students() == 0, "%d Students stored past the quota" % game.students()
    browser.send("Storage.overrideQuotaForOrigin", origin=servers.origin)
    game.shop.buy_student(5)  # a save tries at once: all of the game lands with it
    game.settled()
    assert game.students() == 5 and game.stored().get("version") == "1", game.stored()
    assert alerts_shown(game, "Saving") == 1

    log("3. saves made while an earlier one is still on its way all land")
    game.page.eval(BLOCK)
    game.shop.buy_student(6)
    game.shop.buy_student(7)
    on_their_way = game.page.eval("Module.kzSaves.writes.size")
    game.page.eval("kzBlock.on = false")
    assert on_their_way >= 2, "%s writes were on their way" % on_their_way
    game.settled()
    assert game.students() == 7, "%d Students landed" % game.students()
    game.start(reload=True)
    assert game.students() == 7


def full_at_start(servers, artifacts, saved):
    log("4. storage full when the game starts: the saved progress plays on, saving is said once, then lands")
    profile = tempfile.mkdtemp(prefix="kenzuli-full-profile-")
    browser = Chromium(artifacts, profile=profile)
    saved.seed(browser, servers.origin, SEED_BALANCE, students=2)
    browser.close()
    browser = Chromium(artifacts, profile=profile)
    try:
        # Set before this browser first looks the quota up, so that it holds from the first write.
        browser.send("Storage.overrideQuotaForOrigin", origin=servers.origin, quotaSize=1)
        game = Game(browser, servers, os.path.join(artifacts, "full"), saved)
        game.start()
        game.shop.open_people()
        game.shop.buy_student(3)  # its save is on its way from the state the store read
        wait_for(lambda: alerts_shown(game, "Saving") == 1, 15, "the Saving alert")
        assert game.students() == 2
        game.close_alert("full-saving")
        browser.send("Storage.overrideQuotaForOrigin", origin=servers.origin)
        game.shop.buy_student(4)
        game.settled()
        assert game.students() == 4 and alerts_shown(game, "Saving") == 1
    finally:
        browser.keep_profile = False
        browser.close()


IPHONE = ("Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
          "Version/17.4 Mobile/15E148 Safari/604.1")
MAC = ("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
       "Version/17.4 Safari/605.1.15")
HOME_SCREEN = "Keep your progress"


def keep(servers, artifacts, saved):
    """Persistent storage is asked for at the first purchase; Safari on an iPhone or iPad (an iPad tells
    a Mac's user agent, with touch points) is told once about the home screen; a Mac is not."""
    no_touch = "Object.defineProperty(Navigator.prototype, 'maxTouchPoints', {get: function() { return 0; }});"
    count_persist = ("window.kzPersistAsked = 0; var kzPersist = StorageManager.prototype.persist;"
                     "StorageManager.prototype.persist = function() { kzPersistAsked++; return kzPersist.call(this); };")
    for name, agent, touch, advised in (("iphone", IPHONE, True, True), ("ipad", MAC, True, True),
                                        ("mac", MAC, False, False)):
        log("the first purchase on %s: persistent storage asked for, %s" % (name, "advised" if advised else "no advice"))
        browser = Chromium(artifacts)
        try:
            browser.send("Emulation.setUserAgentOverride", userAgent=agent)
            browser.send("Page.addScriptToEvaluateOnNewDocument", source=count_persist)
            if not touch:
                browser.send("Page.addScriptToEvaluateOnNewDocument", source=no_touch)
            saved.seed(browser, servers.origin, SEED_BALANCE)
            game = Game(browser, servers, os.path.join(artifacts, "keep-" + name), saved)
            game.start()
            assert browser.eval("kzPersistAsked") == 0, "asked before the player showed interest"
            game.shop.open_people()
            game.shop.buy_student(1)
            wait_for(lambda: browser.eval("kzPersistAsked") == 1, 5, "persistent storage asked for")
            assert until(lambda: alerts_shown(game, HOME_SCREEN) == 1, 3) == advised
            if name != "iphone":
                continue
            game.close_alert("home-screen")
            game.shop.buy_student(2)
            game.start(reload=True)
            game.shop.open_people()
            game.shop.buy_student(3)
            assert not until(lambda: alerts_shown(game, HOME_SCREEN), 2), "advised twice"
        finally:
            browser.close()


def legacy(servers, artifacts, saved):
    """A store an older build kept as a SQLite file in its synced folder comes over whole, and the
    device's id with it."""
    log("a store an older build kept in its synced folder")
    folder = tempfile.mkdtemp(prefix="kenzuli-legacy-")
    path = os.path.join(folder, "settings-2")
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE entries(key TEXT PRIMARY KEY, value TEXT NOT NULL, digest TEXT NOT NULL)")
        db.executemany("INSERT INTO entries VALUES (?, ?, ?)", saved.entries(SEED_BALANCE, students=3))
    with open(path, "rb") as f:
        store = base64.b64encode(f.read()).decode()
    device = "0123456789abcdef0123456789abcdef"
    browser = Chromium(artifacts)
    try:
        browser.navigate(servers.origin + "/manifest.webmanifest")
        wait_for(lambda: browser.eval("location.href").startswith(servers.origin), 10, "a document of the site")
        browser.eval("""new Promise(function(resolve, reject) {
            var open = indexedDB.open("/kenzuli", 21);
            open.onupgradeneeded = function() { open.result.createObjectStore("FILE_DATA"); };
            open.onsuccess = function() {
                var db = open.result, tx = db.transaction("FILE_DATA", "readwrite"), files = tx.objectStore("FILE_DATA");
                var bytes = function(text) { return Uint8Array.from(text, function(c) { return c.charCodeAt(0); }); };
                files.put({timestamp: new Date(), mode: 33188, contents: bytes(atob(%r))}, "/kenzuli/settings-2");
                files.put({timestamp: new Date(), mode: 33188, contents: bytes(%r + "\\n")}, "/kenzuli/device-id");
                tx.oncomplete = function() { db.close(); resolve(true); };
                tx.onabort = function() { reject(String(tx.error)); };
            };
        })""" % (store, device))
        game = Game(browser, servers, os.path.join(artifacts, "legacy"), saved)
        game.start()
        game.settled()
        assert game.students() == 3 and saved.balance(game.stored()) > SEED_BALANCE - 100, game.stored()
        kept = browser.eval("""new Promise(function(resolve) {
            var open = indexedDB.open("kenzuli");
            open.onsuccess = function() {
                var got = open.result.transaction("files").objectStore("files").get("device-id");
                got.onsuccess = function() { resolve(new TextDecoder().decode(got.result)); };
            };
        })""")
        assert kept.strip() == device, "device id %r" % kept
        game.start(reload=True)
        assert game.students() == 3
    finally:
        browser.close()


def build_setting(build, name):
    """A setting of the build, from its CMake cache (never printed)."""
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.rstrip("\n").split("=", 1)[1]
    raise SystemExit("no %s in %s" % (name, build))


def main():
    case, web_build, devserver, artifacts = sys.argv[1:5]
    site = os.path.join(web_build, "site")
    saved = SavedGame(build_setting(web_build, "KZ_STORE_INTEGRITY_KEY"), float(sys.argv[5]))
    os.makedirs(artifacts, exist_ok=True)
    servers = Servers(site, devserver, artifacts)
    browser = None
    try:
        if case == "kill":
            kill(servers, artifacts, saved)
        else:
            browser = Chromium(artifacts)
            if case == "tabs":
                tabs(browser, servers, artifacts, saved)
                without_locks(servers, artifacts, saved)
            elif case == "reload":
                reload(browser, servers, artifacts, saved)
            elif case == "faults":
                faults(browser, servers, artifacts, saved)
                full_at_start(servers, artifacts, saved)
            elif case == "keep":
                keep(servers, artifacts, saved)
                legacy(servers, artifacts, saved)
            else:
                raise SystemExit("unknown case " + case)
        log("PASS")
    finally:
        if browser:
            browser.close()
        servers.stop()


if __name__ == "__main__":
    main()
