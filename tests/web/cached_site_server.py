#!/usr/bin/env python3
"""A static site server that tells browsers to keep every answer for a while, as a host with
`Cache-Control: max-age` does.
    cached_site_server.py <port> <folder> <cache-control value>"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cache-Control", sys.argv[3])
        super().end_headers()


if __name__ == "__main__":
    handler = functools.partial(Handler, directory=sys.argv[2])
    http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler).serve_forever()
