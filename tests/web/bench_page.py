#!/usr/bin/env python3
"""The web build's figures on a phone's path: headless Chromium at 390 x 844 CSS pixels, ratio 3,
drawing with WebGL (SwiftShader stands in for a phone's GPU, so read the ratios), each figure beside
a floor page measured in the same run (bench/web/floor.html: an empty animation-frame loop, and one
that only clears a WebGL canvas of the game's size). Prints one JSON object:
- load_ms: page load to the game scene's first frame, less the loading scene's 2 s (median of 3
  cold loads, each in a fresh browser);
- per idle game frame (the first alert closed, the falling stars in full): the page's main-thread
  CPU and the GPU process's CPU, against the floors'; WebGL calls and draw calls; screens filled
  (blended, and all draws);
- the hidden page's CPU (page and audio service) against the hidden clearing floor's, % of a core;
- frames drawn a second when the page is offered 120 animation frames a second, and the floor's.
The game and the floors stay open, each in a browser of its own, and take turns: one shown and
measured while the others are hidden, three rounds, so that the machine's load falls on all alike;
a ratio is the median of the rounds' ratios. Then all are hidden together and measured at once.
    bench_page.py <site folder> <devserver> <log folder> <floor folder>"""
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, Servers, free_port, wait_for  # noqa: E402
from phone_web_test import Phone  # noqa: E402
import process_cpu  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROBE = open(os.path.join(HERE, "page_probe.js")).read()
ROUNDS = 3
WINDOW_S = 3  # each page's visible window per round
SETTLE_S = 1  # after a page is shown or hidden
FILL_S = 11  # a star falls for ten seconds: then as many fall as ever will
HIDDEN_SETTLE_S = 4
HIDDEN_WINDOW_S = 6
HIDDEN_WINDOWS = 3  # the median counts: a browser's own background work comes and goes


def log(text):
    print("[bench %s] %s" % (time.strftime("%H:%M:%S"), text), file=sys.stderr, flush=True)


class FloorServer:
    def __init__(self, folder, logs):
        self.port = free_port()
        self.proc = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", str(self.port), "--bind", "127.0.0.1", "--directory", folder],
            stdout=open(os.path.join(logs, "floor-site.log"), "w"), stderr=subprocess.STDOUT)
        wait_for(lambda: Servers._answers(self.url("")), 10, "the floor's server")

    def url(self, query):
        return "http://127.0.0.1:%d/floor.html%s" % (self.port, query)

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


class Page:
    """One page in a browser of its own, measured by the probe and from /proc."""

    def __init__(self, name, browser):
        self.name, self.b = name, browser
        self.page_pid = None
        self.visible, self.hidden_pct = [], []
        self.fill = None

    def sample(self):
        return process_cpu.Sample(self.b.proc.pid)

    def measure_visible(self, seconds):
        self.b.eval("kzProbe.start(false)")
        before = self.sample()
        time.sleep(seconds)
        after = self.sample()
        counts = self.b.eval("kzProbe.read()")
        main = after.since(before, "renderer", main_thread=True)
        self.page_pid = max(main, key=main.get) if main else None
        counts["main_ms"] = main.get(self.page_pid, 0) / 1e6 / max(counts["frames"], 1)
        counts["gpu_ms"] = sum(after.since(before, "gpu").values()) / 1e6 / max(counts["frames"], 1)
        self.visible.append(counts)

    def hidden_use(self, before, after, seconds):
        """% of a core of the page's process and the audio service between two samples."""
        page = after.since(before, "renderer").get(self.page_pid, 0)
        audio = sum(after.since(before, "audio").values())
        self.hidden_pct.append((page + audio) / (seconds * 1e7))

    def median(self, key):
        return statistics.median(v[key] for v in self.visible)


def load_times(servers, logs):
    times = []
    for _ in range(3):
        browser = Chromium(logs, scripts=[PROBE])
        try:
            browser.navigate(servers.game_url())
            first = wait_for(lambda: browser.eval("window.Module && Module.kzFrames && Module.kzFrames.mainGame"),
                             60, "the game scene's first frame")
            times.append(first - 2000)  # performance.now(): milliseconds since the navigation began
        finally:
            browser.close()
    return statistics.median(times)


def show_only(pages, shown):
    for p in pages:
        if p is not shown:
            p.b.set_hidden(True)
    shown.b.set_hidden(False)


def take_turns(game, phone, floors):
    """ROUNDS rounds of each page shown alone; in the first, the game's pixels as well."""
    pages = [game] + floors
    for r in range(ROUNDS):
        log("round %d" % (r + 1))
        for p in pages:
            show_only(pages, p)
            if p is game and r > 0:
                phone.close_alert("return-%d" % r)  # coming back pays the time away, with an alert
                time.sleep(FILL_S)  # the stars' falls ended while it was away: new ones fall
            time.sleep(SETTLE_S)
            p.measure_visible(WINDOW_S)
            if p is game and r == 0:  # the pixel sums cost the page time: after its CPU window
                game.b.eval("kzProbe.start(true)")
                time.sleep(1)
                game.fill = game.b.eval("kzProbe.read()")


def all_hidden(pages):
    """Every page hidden at once, long enough for a hidden page's last work (the save and its
    sync) to be over; then each one's CPU over the same windows, one after the other."""
    for p in pages:
        p.b.set_hidden(True)
    time.sleep(HIDDEN_SETTLE_S)
    for _ in range(HIDDEN_WINDOWS):
        before = [p.sample() for p in pages]
        time.sleep(HIDDEN_WINDOW_S)
        for p, b in zip(pages, before):
            p.hidden_use(b, p.sample(), HIDDEN_WINDOW_S)


def offered_120(url, ready, logs, seconds=3):
    """Animation frames a second offered and drawn in, the probe handing out 120 a second."""
    browser = Chromium(logs, scripts=["window.kzProbeRefreshHz = 120;", PROBE])
    try:
        browser.navigate(url)
        wait_for(lambda: browser.eval(ready), 60, "the page at 120 Hz")
        time.sleep(1)
        browser.eval("kzProbe.start(false)")
        time.sleep(seconds)
        return browser.eval("kzProbe.read()")
    finally:
        browser.close()


def main():
    site, devserver, logs, floor_folder = sys.argv[1:5]
    os.makedirs(logs, exist_ok=True)
    servers = Servers(site, devserver, logs)
    floors = FloorServer(floor_folder, logs)
    browsers = []
    try:
        log("page loads")
        load = load_times(servers, logs)
        log("the game, its stars falling")
        gb = Chromium(logs, scripts=[PROBE])
        browsers.append(gb)
        game = Page("game", gb)
        phone = Phone(gb, servers, logs, 0.0)
        phone.load()
        phone.close_first_alert()
        canvas = gb.eval("[Module.canvas.width, Module.canvas.height]")
        floor_pages = []
        for mode in ("clear", "empty"):
            fb = Chromium(logs, scripts=[PROBE])
            browsers.append(fb)
            fb.navigate(floors.url("?mode=%s&w=%d&h=%d" % (mode, canvas[0], canvas[1])))
            wait_for(lambda: fb.eval("!!window.kzFloorReady"), 20, "the %s floor" % mode)
            floor_pages.append(Page(mode, fb))
        clear, empty = floor_pages
        show_only([game] + floor_pages, game)
        time.sleep(FILL_S)
        take_turns(game, phone, floor_pages)
        log("all hidden")
        all_hidden([game, clear])
        fill = game.fill
        for b in browsers:
            b.close()
        browsers = []
        log("120 Hz")
        game120 = offered_120(servers.game_url(), "!!(window.Module && Module.kzFrames && Module.kzFrames.mainGame)", logs)
        floor120 = offered_120(floors.url("?mode=empty"), "!!window.kzFloorReady", logs)
    finally:
        for b in browsers:
            b.close()
        floors.stop()
        servers.stop()
    ratios = [g["main_ms"] / max(c["main_ms"], 1e-9) for g, c in zip(game.visible, clear.visible)]
    gpu_ratios = [g["gpu_ms"] / max(c["gpu_ms"], 1e-9) for g, c in zip(game.visible, clear.visible)]
    out = {
        "load_ms": load,
        "canvas": canvas,
        "frame_main_ms": game.median("main_ms"),
        "floor_clear_main_ms": clear.median("main_ms"),
        "floor_empty_main_ms": empty.median("main_ms"),
        "frame_main_ratio": statistics.median(ratios),
        "frame_gpu_ms": game.median("gpu_ms"),
        "floor_clear_gpu_ms": clear.median("gpu_ms"),
        "frame_gpu_ratio": statistics.median(gpu_ratios),
        "frames_per_second": game.median("framesPerSecond"),
        "webgl_calls": game.median("callsPerFrame"),
        "floor_webgl_calls": clear.median("callsPerFrame"),
        "draw_calls": game.median("drawsPerFrame"),
        "calls_by_name": game.visible[-1]["byName"],
        "blended_screens": fill["blendedScreens"],
        "screens_filled": fill["screensFilled"],
        "hidden_pct": statistics.median(game.hidden_pct),
        "floor_hidden_pct": statistics.median(clear.hidden_pct),
        "hidden_windows": {"game": game.hidden_pct, "clear": clear.hidden_pct},
        "drawn_at_120": game120["drawnPerSecond"],
        "offered_at_120": floor120["framesPerSecond"],
        "rounds": {p.name: p.visible for p in (game, clear, empty)},
    }
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
