#!/usr/bin/env python3
"""Page load to the game scene's first frame in headless Chromium at a phone's viewport, less the
loading scene's 2 s: the median of three loads, each in a fresh browser (nothing cached).
    bench_page.py <site folder> <devserver> <log folder>     prints the milliseconds"""
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, Servers, wait_for  # noqa: E402

site, devserver, logs = sys.argv[1:4]
servers = Servers(site, devserver, logs)
times = []
try:
    for _ in range(3):
        browser = Chromium(logs)
        try:
            browser.navigate(servers.game_url())
            first = wait_for(lambda: browser.eval("window.Module && Module.kzFrames && Module.kzFrames.mainGame"),
                             60, "the game scene's first frame")
            # kzFrames hold performance.now(): milliseconds since the navigation began.
            times.append(first - 2000)
        finally:
            browser.close()
finally:
    servers.stop()
print("%.1f" % statistics.median(times))
