#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz/corpus/ (real store files made by the game are copied in
beside them by hand). Run from anywhere; reads the development build settings."""
import hashlib, hmac, json, math, os, re, sqlite3, sys, tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
settings = open(os.path.join(root, "config", "dev-settings.cmake")).read()
def setting(name):
    return re.search(r'(?:set|kz_dev_setting)\(%s "([^"]*)"' % name, settings).group(1)
salt, key, K = setting("KZ_TIME_HASH_SALT"), setting("KZ_STORE_INTEGRITY_KEY"), float(setting("KZ_SCRAMBLER_OFFSET"))
enc = lambda x: math.sqrt(x + K) + K

def write(target, name, data):
    folder = os.path.join(root, "fuzz", "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())

sha1 = lambda t: hashlib.sha1(t.encode()).hexdigest()
for t in ["1700000000", "0", "1797978170"]:
    write("server_time", "answer-" + t, '{"time":%s,"hash":"%s"}' % (t, sha1(t + "-" + salt)))
write("server_time", "answer-string", '{"time":"1700000123","hash":"%s"}' % sha1("1700000123-" + salt))
write("server_time", "answer-wrong-digest", '{"time":1700000000,"hash":"%s"}' % sha1("1700000001-" + salt))
write("server_time", "answer-html", "<html>oops</html>")
for i, frag in enumerate(["1700000000", '"1700000000"', "1.7e9", "-5", "1700000000.0", "00017"]):
    write("server_time", "time-%d" % i, frag)

partner = {
    "check-ok": {"status": 1, "bulk": "User found", "cur_reps": 3},
    "check-string-reps": {"status": 1, "bulk": "User found", "cur_reps": "42"},
    "points-ok": {"status": 1, "bulk": "Points received."},
    "refused": {"status": 0, "bulk": "No KVG character named Bob was found."},
    "string-status": {"status": "1", "bulk": "Points received."},
    "float-reps": {"status": 1, "cur_reps": 2.5e15},
    "refused-without-bulk": {"status": 0},
    "string-refusal": {"status": "0", "bulk": "No."},
}
for name, value in partner.items():
    write("partner_answer", name, json.dumps(value))
write("partner_answer", "no-json", "<html>oops</html>")

def store_file(entries, sealed=False):
    fd, path = tempfile.mkstemp()
    os.close(fd)
    os.unlink(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, value TEXT NOT NULL, digest TEXT NOT NULL)")
    # A sealed store's rows are digested with an "s" in front, and one more row names them all.
    form = "s" if sealed else ""
    row_digest = lambda k, text: hmac.new(key.encode(), ("%s%d:%s%s" % (form, len(k), k, text)).encode(),
                                          hashlib.sha512).hexdigest()
    digests = {}
    for k, v in entries.items():
        text = json.dumps(v, separators=(",", ":"))
        digests[k] = row_digest(k, text)
        db.execute("INSERT OR REPLACE INTO entries VALUES(?,?,?)", (k, text, digests[k]))
    if sealed:
        marks = {k: d[:32] for k, d in digests.items()}  # the seal keeps 128 bits of each
        seal = json.dumps({"entries": marks, "save": 1}, separators=(",", ":"))
        db.execute("INSERT OR REPLACE INTO entries VALUES(?,?,?)", ("storeSeal", seal, row_digest("storeSeal", seal)))
    db.commit()
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()
    data = open(path, "rb").read()
    os.unlink(path)
    return data

state = {"version": 1, "pointsX": enc(123.5), "adsViewed": 2, "runningOffline": enc(1700000000),
         "buildings5": json.dumps({"Student": enc(3), "Dojo": enc(1)}), "fbrequests": {"1200345": True},
         "KVGname": "Kenji_99"}
write("store_file", "store-made-by-script", store_file(state))
write("store_file", "store-sealed-by-script", store_file(state, sealed=True))
write("store_file", "store-empty-table", store_file({}))
write("store_file", "not-a-database", "SQLite format 3\0garbage")

sep = "\x1e"
fields = lambda *f: sep.join(f)
write("saved_state", "new-game", fields("", "", "", "", "", "", ""))
write("saved_state", "playing", fields(repr(enc(123.5)), "2", "=" + json.dumps({"Student": enc(3), "Chef": enc(1), "Star": enc(2), "Dojo": enc(1)}),
                                        '{"1200345":true}', '"Kenji_99"', repr(enc(1700000000)), "1"))
write("saved_state", "every-level-50", fields(repr(enc(1e9)), "0",
                                              "=" + json.dumps({n: enc(50) for n in ["Student", "Chef", "Teacher", "Ninja", "Assassin", "Ronin", "Kunoichi", "Shadow Monk", "Samurai Lord", "Dragon Tamer", "Grand Master", "Star", "Sharp Kunai", "Dojo", "Golden Shuriken"]}),
                                              "{}", '""', "0", "1"))
write("saved_state", "transfers-under-way", fields(repr(enc(0)), "", "", "", "", "0", "1",
                                                   json.dumps([{"taken": enc(10.5), "stage": "points sent"},
                                                               {"taken": enc(2.25), "stage": "request shown"}])))
write("saved_state", "transfer-unknown", fields(repr(enc(0)), "", "", "", '"Kage"', "0", "1",
                                                json.dumps(["x", {"taken": enc(4), "stage": "unknown", "name": "Kage",
                                                             "curReps": "7", "sentAt": 1700000000},
                                                            {"taken": enc(1.5), "stage": "request shown", "name": "Kage"}])))
write("saved_state", "wrong-types", fields('"12"', "true", '{"Student":4779.6}', "[1,2]", "7", '"x"', "null"))

write("text_input", "name", "\x00Kenji_99")
write("text_input", "name-erased", "\x00" + "\x08" * 12)
write("text_input", "free-text", b"\x01h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93")
write("text_input", "stray-bytes", b"\x01\x80\xff\xc3 \xe2\x82")
write("text_input", "long", "\x00" + "W" * 40)

for name, text in {
    "request-two-friends": "request=880011&to[0]=1200345&to[1]=1200346",
    "request-repeats": "request=900&to[0]=7&to[1]=345&to[2]=345",
    "ten-and-eleven": "request=1&to[0]=10&to[1]=11&to[2]=011",
    "only-request": "request=880011",
    "already-rewarded": "request=880011&to[0]=1200345&to[1]=1200346\x1e1200345",
    "long-id": "request=5&to[0]=00000000000000000000000000012345678901234567890",
}.items():
    write("invite_answer", name, text)
