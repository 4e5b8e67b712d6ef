#!/usr/bin/env python3
"""The game's nginx configuration (deploy/nginx) over https on loopback, with a small site of both
kinds of names (keyed and plain) and a test authority made for the run: content types, cache
headers, pre-compressed files, the time answer on the site and on its own origin with CORS for the
site alone, the methods it refuses, a salt that never reaches a log or the configuration, and
settings that cannot add a directive.
    nginx_site_test.py <artefact folder>"""
import gzip
import hashlib
import json
import os
import random
import shutil
import ssl
import string
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
from nginx_local import Nginx  # noqa: E402

RENDER = os.path.join(HERE, "..", "..", "deploy", "nginx", "render.sh")
KEY = "0123456789abcdef"
YEAR = "public, max-age=31536000, immutable"
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def make_site(folder):
    """Today's plain names beside keyed ones; one keyed file with a pre-compressed copy."""
    files = {
        "index.html": b"<!doctype html><title>Kenzuli</title>",
        "sw.js": b"self.addEventListener('fetch', () => {});",
        "manifest.webmanifest": b'{"name": "Kenzuli"}',
        "icon-192.png": b"\x89PNG\r\n\x1a\n",
        "kenzuli.js": b"var Module = {};" * 50,
        "kenzuli.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 8,
        "kenzuli.%s.js" % KEY: b"var Module = {};" * 50,
        "kenzuli.%s.wasm" % KEY: b"\0asm\1\0\0\0" + bytes(range(256)) * 8,
        "kenzuli.%s.data" % KEY: b"packed assets" * 40,
        "kenzuli.0123456789abcde.js": b"// fifteen digits: no key",
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    # The copy as the build made it: sent as it is, with its length, where one compressed on the fly
    # goes out in chunks.
    with open(os.path.join(folder, "kenzuli.%s.wasm.gz" % KEY), "wb") as f:
        f.write(gzip.compress(files["kenzuli.%s.wasm" % KEY], compresslevel=1, mtime=0))
    return files


class Client:
    def __init__(self, ca):
        self.context = ssl.create_default_context(cafile=ca)

    def ask(self, url, method="GET", headers=None):
        """(status, headers with lowercase names, body) of one request."""
        request = urllib.request.Request(url, method=method, headers=headers or {})
        try:
            with urllib.request.urlopen(request, context=self.context, timeout=10) as r:
                return r.status, {k.lower(): v for k, v in r.headers.items()}, r.read()
        except urllib.error.HTTPError as e:
            return e.code, {k.lower(): v for k, v in e.headers.items()}, e.read()


def check_site(client, site_url, files, folder):
    gz = open(os.path.join(folder, "kenzuli.%s.wasm.gz" % KEY), "rb").read()
    cases = [  # path, request headers, status, expected headers (None: absent), body
        ("/", {}, 200, {"cache-control": "no-cache", "content-type": "text/html"}, files["index.html"]),
        ("/index.html", {}, 200, {"cache-control": "no-cache"}, files["index.html"]),
        ("/sw.js", {}, 200, {"cache-control": "no-cache", "content-type": "application/javascript"}, None),
        ("/manifest.webmanifest", {}, 200, {"cache-control": "no-cache",
                                            "content-type": "application/manifest+json"}, None),
        ("/icon-192.png", {}, 200, {"cache-control": "no-cache", "content-type": "image/png"}, None),
        ("/kenzuli.wasm", {}, 200, {"cache-control": "no-cache", "content-type": "application/wasm"},
         files["kenzuli.wasm"]),
        ("/kenzuli.js", {}, 200, {"cache-control": "no-cache"}, files["kenzuli.js"]),
        ("/kenzuli.%s.wasm" % KEY, {}, 200, {"cache-control": YEAR, "content-type": "application/wasm",
                                             "content-encoding": None}, files["kenzuli.%s.wasm" % KEY]),
        ("/kenzuli.%s.wasm" % KEY, {"Accept-Encoding": "gzip"}, 200,
         {"cache-control": YEAR, "content-type": "application/wasm", "content-encoding": "gzip",
          "vary": "Accept-Encoding", "content-length": str(len(gz))}, gz),  # sent whole, not compressed again
        ("/kenzuli.%s.js" % KEY, {"Accept-Encoding": "gzip"}, 200,
         {"cache-control": YEAR, "content-encoding": "gzip"}, None),
        ("/kenzuli.%s.data" % KEY, {}, 200, {"cache-control": YEAR}, files["kenzuli.%s.data" % KEY]),
        ("/kenzuli.0123456789abcde.js", {}, 200, {"cache-control": "no-cache"}, None),
        ("/missing.js", {}, 404, {}, None),
    ]
    for path, headers, status, expected, body in cases:
        got_status, got, got_body = client.ask(site_url + path, headers=headers)
        what = "site %s %s" % (path, headers or "")
        check(got_status == status, "%s: status %s" % (what, got_status))
        for name, value in expected.items():
            check(got.get(name) == value, "%s: %s is %r" % (what, name, got.get(name)))
        if body is not None:
            check(got_body == body, "%s: the file's bytes" % what)
    # A revalidation of the page costs no body.
    _, first, _ = client.ask(site_url + "/index.html")
    status, _, _ = client.ask(site_url + "/index.html", headers={"If-None-Match": first.get("etag", "")})
    check(status == 304, "the page revalidates with its ETag: %s" % status)


def verified(body, salt):
    answer = json.loads(body)
    expected = hashlib.sha1(("%d-%s" % (answer["time"], salt)).encode()).hexdigest()
    return answer["hash"] == expected and set(answer) == {"hash", "time"}


def check_time(client, site_url, time_url, salt):
    path = "/zorvix/appTimestamp.php"
    origin, foreign = site_url, "https://127.0.0.1:1"
    cases = [  # what, url, method, request headers, status, expected headers (None: absent)
        ("the time on the site itself", site_url, "GET", {}, 200,
         {"cache-control": "no-store", "content-type": "application/json", "access-control-allow-origin": None}),
        ("the time server to the site's page", time_url, "GET", {"Origin": origin}, 200,
         {"cache-control": "no-store", "access-control-allow-origin": origin, "vary": "Origin"}),
        ("the time server to another page", time_url, "GET", {"Origin": foreign}, 200,
         {"cache-control": "no-store", "access-control-allow-origin": None}),
        ("a preflight from the site", time_url, "OPTIONS",
         {"Origin": origin, "Access-Control-Request-Method": "GET"}, 204,
         {"access-control-allow-origin": origin, "access-control-allow-methods": "GET, OPTIONS"}),
        ("a preflight from another page", time_url, "OPTIONS",
         {"Origin": foreign, "Access-Control-Request-Method": "GET"}, 204,
         {"access-control-allow-origin": None, "access-control-allow-methods": None}),
        ("a POST", time_url, "POST", {"Content-Type": "text/plain"}, 405, {"allow": "GET, HEAD, OPTIONS"}),
        ("a HEAD", time_url, "HEAD", {}, 200, {"cache-control": "no-store"}),
    ]
    for what, base, method, headers, status, expected in cases:
        got_status, got, body = client.ask(base + path, method=method, headers=headers)
        check(got_status == status, "%s: status %s" % (what, got_status))
        for name, value in expected.items():
            check(got.get(name) == value, "%s: %s is %r" % (what, name, got.get(name)))
        if method == "GET":
            check(verified(body, salt), "%s: verified with the salt: %s" % (what, body[:80]))
    status, _, _ = client.ask(time_url + "/index.html")
    check(status == 404, "the time server serves nothing else: %s" % status)


def check_render_refuses(work):
    base = ["--out", os.path.join(work, "refused"), "--cert", "/c.pem", "--key", "/k.pem",
            "--salt-file", "/s", "--time-port", "8444"]
    cases = [
        ("an origin with a directive", ["--site-origin", "https://a.example; return 200 x"]),
        ("a salt path with a semicolon", ["--salt-file", "/tmp/salt;error_log /tmp/x"]),
        ("a site path with a space", ["--site", "/srv/site root /etc", "--site-port", "8443"]),
        ("a relative certificate", ["--cert", "../c.pem"]),
        ("a port out of range", ["--time-port", "70000"]),
        ("a server name with a brace", ["--time-name", "a}b"]),
    ]
    for what, extra in cases:
        r = subprocess.run(["bash", RENDER] + base + extra, capture_output=True, text=True)
        written = os.path.exists(os.path.join(work, "refused", "nginx.conf"))
        check(r.returncode == 2 and not written, "render.sh refuses %s (%s)" % (what, r.returncode))


def salt_of(n=23):
    return "".join(random.SystemRandom().choice(string.ascii_letters + string.digits) for _ in range(n))


def main():
    artifacts = sys.argv[1]
    os.makedirs(artifacts, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kz-nginx-site-")
    servers = []
    try:
        site = os.path.join(work, "site")
        os.makedirs(site)
        files = make_site(site)
        salt = salt_of()
        salt_file = os.path.join(work, "time-salt")
        with open(salt_file, "w") as f:
            f.write(salt + "\n")
        os.chmod(salt_file, 0o600)
        server = Nginx(os.path.join(work, "nginx"), salt_file, site=site, site_port=0, time_port=0)
        servers.append(server)
        client = Client(server.ca)
        check_site(client, server.url("site"), files, site)
        check_time(client, server.url("site"), server.url("time"), salt)

        # A salt file nginx cannot use: an error answer, logged without the file's content.
        bad = os.path.join(work, "bad-salt")
        bad_text = "notASalt " + salt_of(12)
        with open(bad, "w") as f:
            f.write(bad_text)
        broken = Nginx(os.path.join(work, "broken"), bad, time_port=0, tls_folder=os.path.join(work, "nginx", "tls"))
        servers.append(broken)
        status, headers, _ = client.ask(broken.url("time") + "/zorvix/appTimestamp.php")
        check(status == 500 and headers.get("cache-control") == "no-store", "an unusable salt file: %s" % status)

        for s in servers:
            s.stop()
        logs = ""
        for s in servers:
            for root, _, names in os.walk(s.conf):
                for name in names:
                    logs += open(os.path.join(root, name), errors="replace").read()
        check("salt file holds other characters" in logs, "the unusable salt file is logged")
        check(salt not in logs and bad_text.split()[1] not in logs,
              "neither salt is in a log or the configuration")
        check_render_refuses(work)
    finally:
        for s in servers:
            s.stop()
        for s in servers:
            shutil.copytree(s.conf, os.path.join(artifacts, os.path.basename(s.folder)), dirs_exist_ok=True)
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
