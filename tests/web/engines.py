"""Firefox ESR and WebKitGTK (both from Debian) driving the game's page the way browser.Chromium does
(eval, navigate, reload, tap, screenshot, close), each in a virtual display of its own (Xvfb: headless
Firefox has no WebGL here) with a PulseAudio server whose only sink is a null one (without a sound
server Firefox never runs its audio). Firefox is driven over WebDriver BiDi, which it serves itself;
WebKitGTK over W3C WebDriver (WebKitWebDriver and its MiniBrowser)."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import urllib.error
import urllib.request

from browser import SocketSession, free_port, stop_process, wait_for

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class Desktop:
    """An X display (Xvfb on a display number it picks itself) and a PulseAudio server with a null
    sink, both private to one test; env() is what a browser needs to use them."""

    def __init__(self, logs):
        self.home = tempfile.mkdtemp(prefix="kenzuli-desktop-")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1400x24", "-nolisten", "tcp"],
                                     pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(logs, "xvfb.log"), "w"))
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        self.socket = os.path.join(self.home, "pulse-native")
        self.pulse = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=true", "--log-target=stderr",
             "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
             "--load=module-null-sink sink_name=kenzuli_null"],
            env=dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.home), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(logs, "pulseaudio.log"), "w"))
        wait_for(lambda: os.path.exists(self.socket), 20, "the sound server")

    def env(self):
        return dict(os.environ, DISPLAY=self.display, PULSE_SERVER="unix:" + self.socket, HOME=self.home,
                    XDG_RUNTIME_DIR=self.home)

    def close(self):
        for p in (self.pulse, self.xvfb):
            stop_process(p)
        shutil.rmtree(self.home, ignore_errors=True)


class Firefox:
    """Firefox ESR, headed in the desktop's display, one page at a phone's viewport, over BiDi."""

    name = "firefox"
    # Touch events on (Firefox leaves them off on a desktop), and the autoplay policy as shipped,
    # written down so that a changed default cannot hide a missing resume.
    PREFS = {"dom.w3c_touch_events.enabled": 1, "media.autoplay.default": 1, "media.autoplay.block-webaudio": True,
             "browser.shell.checkDefaultBrowser": False, "browser.startup.homepage_override.mstone": "ignore",
             "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False}

    def __init__(self, desktop, logs, width=390, height=844, ratio=3):
        self.profile = tempfile.mkdtemp(prefix="kenzuli-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in self.PREFS.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        self.port = free_port()
        self.log_path = os.path.join(logs, "firefox.log")
        self.proc = subprocess.Popen(
            ["firefox-esr", "--remote-debugging-port=%d" % self.port, "--profile", self.profile, "--no-remote",
             "--new-instance", "--width=600", "--height=1000", "about:blank"],
            env=desktop.env(), stdout=subprocess.DEVNULL, stderr=open(self.log_path, "w"))
        self.console = []
        wait_for(lambda: "WebDriver BiDi listening" in open(self.log_path).read(), 60, "Firefox's WebDriver BiDi")
        self.session = SocketSession("ws://127.0.0.1:%d/session" % self.port, self._event)
        self.send("session.new", capabilities={})
        self.send("session.subscribe", events=["log.entryAdded"])
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
        self.viewport = {"width": width, "height": height}
        self.set_pixel_ratio(ratio)

    def set_pixel_ratio(self, ratio):
        """The screen's pixel ratio, the viewport's size kept (a zoom, another monitor)."""
        self.send("browsingContext.setViewport", context=self.context, viewport=self.viewport, devicePixelRatio=ratio)

    def _event(self, method, params):
        if method == "log.entryAdded" and params.get("level") == "error":
            self.console.append(("error", params.get("text", "")))

    def send(self, method, **params):
        return self.session.send(method, **params).get("result", {})

    def eval(self, expression):
        # A promise the expression gives is waited for (the saved state is read from IndexedDB so).
        result = self.send("script.evaluate",
                           expression="Promise.resolve((%s)).then(function(v) { return JSON.stringify(v); })"
                                      % expression, target={"context": self.context}, awaitPromise=True)
        if result.get("type") == "exception":
            raise AssertionError("page script failed: %s" % result.get("exceptionDetails"))
        value = result.get("result", {})
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="none")

    def reload(self):
        self.send("browsingContext.reload", context=self.context, wait="none")

    def tap(self, x, y):
        """A finger at CSS pixel (x, y), down and up: real touch events."""
        self.send("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)}, {"type": "pointerDown", "button": 0},
                        {"type": "pause", "duration": 50}, {"type": "pointerUp", "button": 0}]}])
        self.send("input.releaseActions", context=self.context)

    def screenshot(self, path):
        data = self.send("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.session.close()
        stop_process(self.proc)
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit:
    """WebKitGTK's MiniBrowser in the desktop's display, driven by WebKitWebDriver. Its pointer
    actions arrive as mouse events, which the game takes as touches and the browser counts as the
    gestures that start the sound. Console messages do not reach the driver: the page's errors are
    collected by a hook."""

    name = "webkit"
    HOOK = ("window.kzErrors = window.kzErrors || []; if (!window.kzHooked) { window.kzHooked = true;"
            " window.addEventListener('error', function(e) { kzErrors.push(String(e.message)); });"
            " var err = console.error; console.error = function() { kzErrors.push([].join.call(arguments, ' '));"
            " return err.apply(console, arguments); }; }")

    def __init__(self, desktop, logs, width=450, height=900):
        self.port = free_port()
        self.proc = subprocess.Popen(["WebKitWebDriver", "--port=%d" % self.port], env=desktop.env(),
                                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(logs, "webkit.log"), "w"))
        self.base = "http://127.0.0.1:%d" % self.port
        wait_for(self._ready, 30, "WebKitWebDriver")
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {"binary": MINIBROWSER,
                                                                             "args": ["--automation"]}}}}
        self.session = self._call("POST", "/session", caps)["sessionId"]
        self._call("POST", "/session/%s/window/rect" % self.session, {"width": width, "height": height})
        self.console = []

    def _ready(self):
        try:
            return json.load(urllib.request.urlopen(self.base + "/status", timeout=2))["value"]["ready"]
        except (OSError, ValueError, KeyError):
            return False

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as r:
                return json.load(r).get("value")
        except urllib.error.HTTPError as e:
            raise AssertionError("%s %s failed: %s" % (method, path, e.read()[:500]))

    def eval(self, expression):
        # A promise the expression gives is waited for (the saved state is read from IndexedDB so).
        text = self._call("POST", "/session/%s/execute/sync" % self.session,
                          {"script": "%s; return Promise.resolve((%s)).then(function(v) { return JSON.stringify(v); });"
                                     % (self.HOOK, expression), "args": []})
        return json.loads(text) if isinstance(text, str) else None

    def navigate(self, url):
        self._call("POST", "/session/%s/url" % self.session, {"url": url})

    def reload(self):
        self._call("POST", "/session/%s/refresh" % self.session, {})

    def tap(self, x, y):
        self._call("POST", "/session/%s/actions" % self.session, {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 50},
                        {"type": "pointerUp", "button": 0}]}]})
        self._call("DELETE", "/session/%s/actions" % self.session)

    def screenshot(self, path):
        data = self._call("GET", "/session/%s/screenshot" % self.session)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def page_errors(self):
        return self.eval("window.kzErrors || []") or []

    def close(self):
        try:
            self._call("DELETE", "/session/%s" % self.session)
        except Exception:
            pass
        stop_process(self.proc)
