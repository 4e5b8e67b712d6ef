"""Headless Chromium driven over the DevTools protocol, at a phone's viewport, against a static
site server and the dev server on free ports. Used by the web tests and the web benchmark rows."""
import base64
import json
import os
import shutil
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
    """The site on one port (python's static server) and the dev server on another, which lets the
    site's origin call it (CORS)."""

    def __init__(self, site, devserver, logs):
        self.site_port, self.dev_port = free_port(), free_port()
        self.origin = "http://127.0.0.1:%d" % self.site_port
        self.dev_url = "http://127.0.0.1:%d" % self.dev_port
        self.procs = []
        os.makedirs(logs, exist_ok=True)
        self.procs.append(subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", str(self.site_port), "--bind", "127.0.0.1",
             "--directory", site], stdout=open(os.path.join(logs, "site.log"), "w"), stderr=subprocess.STDOUT))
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
    """One headless browser with a fresh profile and one page, kept off the network; `extra_args`
    are more of its switches (a test authority's key to trust, say)."""

    def __init__(self, logs, viewport=PHONE, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="kenzuli-chromium-")
        self.port = free_port()
        args = ["chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--disable-quic", "--no-default-browser-check", "--mute-audio",
                # The browser's own autoplay policy: the page must start its sound from a tap.
                "--user-data-dir=" + self.profile, "--remote-debugging-port=%d" % self.port,
                "--window-size=%d,%d" % (viewport["width"], viewport["height"]), *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log = open(os.path.join(logs, "chromium.log"), "w")
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        self.console, self.exceptions, self.dialogs = [], [], []
        self.events = []
        target = wait_for(self._page_target, 20, "chromium's DevTools")
        self.session = SocketSession(target["webSocketDebuggerUrl"], self._event)
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride", **viewport)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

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

    def close(self):
        self.session.close()
        stop_process(self.proc)
        shutil.rmtree(self.profile, ignore_errors=True)
