"""The game's saved state in a page's IndexedDB as the web tests prepare and read it, and purchases
made through the shop as a player makes them."""
import hashlib
import hmac
import json
import math
import time

from browser import wait_for


def until(predicate, seconds, step=0.05):
    """Whether the predicate came true within the time (False instead of an error)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(step)
    return bool(predicate())


class SavedGame:
    """Entries as the store writes them: the value's JSON text and its HMAC-SHA512 digest."""

    def __init__(self, integrity_key, offset):
        self.key, self.offset = integrity_key.encode(), offset

    def digest(self, key, text):
        return hmac.new(self.key, ("%d:%s%s" % (len(key.encode()), key, text)).encode(), hashlib.sha512).hexdigest()

    def encode(self, plain):
        return math.sqrt(plain + self.offset) + self.offset

    def decode(self, scrambled):
        return (scrambled - self.offset) ** 2 - self.offset

    def entries(self, balance, students=0):
        """A game with this balance and level of Students, as [key, text, digest] rows."""
        values = {"version": "1", "pointsX": repr(self.encode(balance)), "adsViewed": "0", "KVGname": '""',
                  "runningOffline": "0",
                  "buildings5": json.dumps(json.dumps({"Student": self.encode(students)} if students else {}))}
        return [[k, v, self.digest(k, v)] for k, v in values.items()]

    def seed(self, page, origin, balance, students=0):
        """Writes the game into the origin's IndexedDB before the game's page first opens."""
        page.navigate(origin + "/manifest.webmanifest")  # any document of the origin can reach its storage
        wait_for(lambda: page.eval("location.href").startswith(origin), 10, "a document of the site")
        page.eval("""new Promise(function(resolve, reject) {
            var rows = %s, open = indexedDB.open("kenzuli", 1);
            open.onupgradeneeded = function() {
                ["entries", "owner", "files"].forEach(function(n) { open.result.createObjectStore(n); });
            };
            open.onerror = function() { reject(String(open.error)); };
            open.onsuccess = function() {
                var db = open.result, tx = db.transaction(["entries", "owner"], "readwrite");
                rows.forEach(function(r) { tx.objectStore("entries").put({text: r[1], digest: r[2]}, [1, r[0]]); });
                tx.objectStore("owner").put(1, "generation");
                tx.oncomplete = function() { db.close(); resolve(true); };
                tx.onabort = function() { db.close(); reject(String(tx.error)); };
            };
        })""" % json.dumps(self.entries(balance, students)))

    def students(self, texts):
        """The level of Students in saved texts (key -> text), 0 when none."""
        holdings = json.loads(json.loads(texts.get("buildings5", '"{}"')))
        return round(self.decode(holdings["Student"])) if "Student" in holdings else 0

    def balance(self, texts):
        return round(self.decode(float(texts["pointsX"])), 2) if "pointsX" in texts else None

    def stored(self, page):
        """What the page's IndexedDB holds for the tab that owns the game."""
        return page.eval("Module.kzSaves.stored()") or {}

    def written(self, page):
        """The text of each entry as the newest write the page started carried it, key -> text."""
        return page.eval("Module.kzSaves.written") or {}


class Shop:
    """Purchases through the game's own screens: the people band, the Student row, "Yes"."""

    def __init__(self, phone, saved):
        self.phone, self.saved = phone, saved

    def asking(self):
        """Whether the purchase dialog is open (its "Yes" shown)."""
        return bool(self.phone.b.eval("!!(window.Module && Module.kzButtons && Module.kzButtons.Yes)"))

    def origin_y(self):
        return self.phone.b.eval("Module.kzScreen.originY")

    def close_open_alerts(self):
        """Closes any alert in the way (one may follow a request's answer, in the place of the one a
        test just closed): while one is open, a tap anywhere else reaches nothing."""
        for _ in range(5):
            if not self.phone.alerts():
                return
            self.phone.close_alert("alert-in-the-way")
        assert not self.phone.alerts(), "alerts keep opening: %s" % self.phone.b.eval("JSON.stringify(Module.kzAlerts)")

    def open_people(self):
        self.close_open_alerts()
        self.phone.tap(120, 450)

    def ask_to_buy_student(self, unless=lambda: False):
        """Taps the Student row of the open band until the purchase dialog asks (the list may still
        be sliding in), then "Yes"; gives up as soon as `unless` comes true."""
        for _ in range(20):
            if unless():
                return
            if self.phone.alerts():  # opened over the band: it takes every tap until closed
                self.close_open_alerts()
            self.phone.tap(160, 138 + self.origin_y())  # the "Student" row, under the open bar
            if until(self.asking, 0.3):
                break
        if not self.asking():
            self.phone.shot("no-purchase-dialog")
        assert self.asking(), "no purchase dialog (alerts: %s, shown: %s; screenshot %s)" % (
            self.phone.b.eval("JSON.stringify(Module.kzAlerts)"),
            self.phone.b.eval("JSON.stringify(Module.kzAlertsShown)"), self.phone.last_shot)
        self.phone.tap_button("Yes")

    def buy_student(self, level, storage_open=True):
        """Buys the Student that makes this level, in the open band; returns once its save is on its way
        (or, with storage closed to the game, once the purchase is made). A tap on the row while the
        list slides in may land on the bar sliding up with it and open another band: then whatever was
        bought there is left, and the people band is opened again from the bar's new place."""
        b = self.phone.b
        for _ in range(3):
            before = self.saved.written(b).get("buildings5")
            self.ask_to_buy_student()
            wait_for(lambda: not self.asking(), 5, "the purchase dialog to close")
            if not storage_open:
                return
            if not until(lambda: self.saved.written(b).get("buildings5") != before, 5):
                raise AssertionError("the save of Student level %d not on its way: %s" % (level, b.eval(
                    "JSON.stringify([Module.kzTab.state, Module.kzSaves.available, !!Module.kzSaves.db, "
                    "Module.kzSaves.pending, Module.kzSaves.writes.size, Module.kzAlertsShown])")))
            if self.saved.students(self.saved.written(b)) == level:
                return
            self.phone.tap(120, 75 + self.origin_y())  # the people icon, on the bar at the top
        raise AssertionError("no Student level %d bought" % level)
