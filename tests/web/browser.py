"""Headless Chromium driven over the DevTools protocol, at a phone's viewport, against a static
site server and the dev server on free ports. Used by the web tests and the web benchmark rows."""
import base64
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(predicate, seconds, what, step=0.05):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(step)


def stop_process(proc):
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class SocketSession:
    """Commands over a websocket, each with an id its answer carries (the DevTools protocol and
    WebDriver BiDi alike); every other message is an event for `on_event(method, params)`."""

    def __init__(self, url, on_event):
        self.on_event = on_event
        self._id, self._replies = 0, {}
        self._lock = threading.Condition()
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        threading.Thread(target=self._reader, daemon=True).start()

    def _reader(self):
        while True:
            try:
                message = json.loads(self.ws.recv())
            except Exception:
                return
            if "id" in message:
                with self._lock:
                    self._replies[message["id"]] = message
                    self._lock.notify_all()
            else:
                self.on_event(message.get("method"), message.get("params", {}))

    def send(self, method, **params):
        """The whole answer; raises when there is none within a minute or it is an error."""
        with self._lock:
            self._id += 1
            mid = self._id
        self.ws.send(json.dumps({"id": mid, "method": method, "params": params}))
        with self._lock:
            if not self._lock.wait_for(lambda: mid in self._replies, timeout=60):
                raise AssertionError("no answer to " + method)
            reply = self._replies.pop(mid)
        if "error" in reply:
            raise AssertionError("%s failed: %s %s" % (method, reply["error"], reply.get("message", "")))
        return reply

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Servers:
    """The site on one port (python's static server; with `cache_control`, one that sends that
    Cache-Control header) and the dev server on another, which lets the site's origin call it (CORS)."""

    def __init__(self, site, devserver, logs, cache_control=None):
        self.site_port, self.dev_port = free_port(), free_port()
        self.origin = "http://127.0.0.1:%d" % self.site_port
        self.dev_url = "http://127.0.0.1:%d" % self.dev_port
        self.procs = []
        os.makedirs(logs, exist_ok=True)
        if cache_control:
            site_server = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "cached_site_server.py"),
                           str(self.site_port), site, cache_control]
        else:
            site_server = ["-m", "http.server", str(self.site_port), "--bind", "127.0.0.1", "--directory", site]
        self.procs.append(subprocess.Popen(["/usr/bin/python3"] + site_server,
                                           stdout=open(os.path.join(logs, "site.log"), "w"), stderr=subprocess.STDOUT))
        dev_log = os.path.join(logs, "devserver.log")
        self.procs.append(subprocess.Popen(
            [devserver, "--port", str(self.dev_port), "--allow-origin", self.origin],
            stdout=open(dev_log, "w"), stderr=subprocess.STDOUT))
        wait_for(lambda: "listening" in open(dev_log).read(), 10, "the dev server")
        wait_for(lambda: self._answers(self.origin + "/index.html"), 10, "the site server")

    @staticmethod
    def _answers(url):
        try:
            urllib.request.urlopen(url, timeout=1).read()
            return True
        except OSError:
            return False

    def control(self, path):
        return urllib.request.urlopen(self.dev_url + path, timeout=5).read().decode()

    def game_url(self):
        return "%s/index.html?server=%s" % (self.origin, self.dev_url)

    def stop(self):
        for p in self.procs:
            p.terminate()
        for p in self.procs:
            p.wait()


class Chromium:
    """One headless browser with a fresh profile (or the one given, kept) and one page, kept off the
    network; `extra_args` are more of its switches (a test authority's key to trust, say). More pages
    of the same profile: new_page()."""

    def __init__(self, logs, viewport=PHONE, extra_args=(), profile=None):
        self.keep_profile = profile is not None
        self.profile = profile or tempfile.mkdtemp(prefix="kenzuli-chromium-")
        self.port = free_port()
        args = ["chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--no-default-browser-check", "--mute-audio",
                # The browser's own autoplay policy: the page must start its sound from a tap.
                "--user-data-dir=" + self.profile, "--remote-debugging-port=%d" % self.port,
                "--window-size=%d,%d" % (viewport["width"], viewport["height"]), *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log = open(os.path.join(logs, "chromium.log"), "a")
        # A session of its own, so that kill() takes every process of the browser at once.
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        self.viewport = viewport
        target = wait_for(self._page_target, 20, "chromium's DevTools")
        self.target = target["id"]
        self._attach(target["webSocketDebuggerUrl"])

    def _attach(self, ws_url):
        self.console, self.exceptions, self.dialogs = [], [], []
        self.events = []
        self.workers = {}  # service worker version -> its status, once ServiceWorker.enable was sent
        self.session = SocketSession(ws_url, self._event)
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride", **self.viewport)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def new_page(self, new_window=False):
        """Another page of this browser and profile, at about:blank: a tab of the same window, or a
        window of its own (both visible at once). Works after this page was closed, too."""
        browser = self.browser if isinstance(self, Page) else self
        if new_window:
            target = self.send("Target.createTarget", url="about:blank", newWindow=True)["targetId"]
        else:
            request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % browser.port, method="PUT")
            with urllib.request.urlopen(request, timeout=10) as r:
                target = json.load(r)["id"]
        return Page(browser, "ws://127.0.0.1:%d/devtools/page/%s" % (browser.port, target), target)

    def _page_target(self):
        try:
            with urllib.request.urlopen("http://127.0.0.1:%d/json" % self.port, timeout=1) as r:
                pages = [t for t in json.load(r) if t.get("type") == "page"]
                return pages[0] if pages else None
        except OSError:
            return None

    def _event(self, method, params):
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            self.exceptions.append(json.dumps(params.get("exceptionDetails", {}))[:2000])
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            if entry.get("level") == "error":
                self.console.append(("error", entry.get("text", "") + " " + entry.get("url", "")))
        elif method == "ServiceWorker.workerVersionUpdated":
            for version in params.get("versions", []):
                self.workers[version["versionId"]] = version["status"]
        elif method == "Page.javascriptDialogOpening":
            self.dialogs.append(params.get("message"))
            threading.Thread(target=lambda: self.send("Page.handleJavaScriptDialog", accept=True),
                             daemon=True).start()
        self.events.append(method)

    def send(self, method, **params):
        return self.session.send(method, **params).get("result", {})

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise AssertionError("page script failed: %s" % result["exceptionDetails"])
        return result.get("result", {}).get("value")

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def reload(self):
        self.send("Page.reload", ignoreCache=False)

    def tap(self, x, y):
        """A finger at CSS pixel (x, y), down and up."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 1, "radiusY": 1, "force": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.05)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def backspace(self):
        for kind in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace",
                      windowsVirtualKeyCode=8, nativeVirtualKeyCode=8)

    def enter(self):
        """The keyboard's Enter (a phone keyboard's "done") on the focused element."""
        for kind in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter",
                      windowsVirtualKeyCode=13, nativeVirtualKeyCode=13)

    def insert_text(self, text):
        self.send("Input.insertText", text=text)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def set_hidden(self, hidden):
        """The page hidden or shown, as when the phone goes to its home screen and back: the
        browser's window minimised and restored."""
        window = self.send("Browser.getWindowForTarget")["windowId"]
        self.send("Browser.setWindowBounds", windowId=window,
                  bounds={"windowState": "minimized" if hidden else "normal"})

    def close_tab(self):
        """Closes this page alone, as a player closes a tab; the browser goes on."""
        port = self.browser.port if isinstance(self, Page) else self.port
        urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (port, self.target), timeout=10).read()
        self.session.close()

    def bring_to_front(self):
        """This page becomes its window's shown tab (the others of the window are hidden)."""
        self.send("Page.bringToFront")

    def kill(self):
        """The browser killed at once, as the system kills it: every process, no chance to save."""
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.proc.wait()
        self.session.close()

    def close(self):
        self.session.close()
        stop_process(self.proc)
        if not self.keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page(Chromium):
    """One more page of a running browser, driven as the first one is."""

    def __init__(self, browser, ws_url, target):
        self.browser, self.target, self.viewport = browser, target, browser.viewport
        self._attach(ws_url)

    def close(self):
        self.close_tab()
