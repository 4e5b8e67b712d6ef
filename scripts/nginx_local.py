#!/usr/bin/env python3
"""The game's nginx configuration (deploy/nginx) run on loopback: a certificate authority made for
the run, a server certificate it signs for 127.0.0.1, the configuration rendered with ports that
are free (or the given ones) and nginx started in the foreground. The tests, the load benchmark and
`make run-release-local` all start their nginx through here.

As a command it prints one line once nginx answers,
    site https://127.0.0.1:P time https://127.0.0.1:Q ca /folder/tls/ca.pem
("-" for a server not asked for), and runs until SIGTERM or SIGINT (or until the process that
started it ends, which sends it SIGTERM when it set PR_SET_PDEATHSIG):
    nginx_local.py --folder DIR --salt-file FILE [--site DIR] [--site-port N] [--time-port N]
                   [--workers N] [--cpu N] [--quiet-log]
--site-port and --time-port take 0 for a free port; a site without --time-port answers the time
itself, and with it the time server lets the site's origin in (CORS)."""
import argparse
import base64
import ctypes
import hashlib
import os
import pwd
import signal
import socket
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RENDER = os.path.join(HERE, "..", "deploy", "nginx", "render.sh")
PR_SET_PDEATHSIG = 1


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_test_ca(folder, days=2):
    """A test authority and a certificate for 127.0.0.1 signed by it, in `folder` (kept when
    already there). Returns (ca, cert, key) paths."""
    os.makedirs(folder, exist_ok=True)
    ca, ca_key = os.path.join(folder, "ca.pem"), os.path.join(folder, "ca.key")
    cert, key = os.path.join(folder, "server.pem"), os.path.join(folder, "server.key")
    if all(os.path.exists(p) for p in (ca, cert, key)):
        return ca, cert, key
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    _openssl("req", "-x509", *ec, "-days", str(days), "-subj", "/CN=Kenzuli Test CA",
             "-keyout", ca_key, "-out", ca)
    ext = os.path.join(folder, "server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    csr = os.path.join(folder, "server.csr")
    _openssl("req", *ec, "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", csr)
    _openssl("x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
             "-days", str(days), "-extfile", ext, "-out", cert)
    os.chmod(ca_key, 0o600)
    os.chmod(key, 0o600)
    return ca, cert, key


def spki_hash(cert):
    """The certificate's public key as Chromium's --ignore-certificate-errors-spki-list wants it."""
    pem = subprocess.run(["openssl", "x509", "-pubkey", "-noout", "-in", cert],
                         check=True, capture_output=True).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=pem,
                         check=True, capture_output=True).stdout
    return base64.b64encode(hashlib.sha256(der).digest()).decode()


def _die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Nginx:
    """nginx on 127.0.0.1 with the game's configuration; stop() ends it. Ports of 0 are chosen
    free; a port another process takes in the meantime is chosen again."""

    def __init__(self, folder, salt_file, site=None, site_port=None, time_port=None, workers=1,
                 cpu=None, access_log=True, tls_folder=None):
        self.folder = os.path.abspath(folder)
        self.ca, self.cert, self.key = make_test_ca(tls_folder or os.path.join(self.folder, "tls"))
        self.conf = os.path.join(self.folder, "conf")
        self.logs = os.path.join(self.conf, "logs")
        self.proc = None
        for _ in range(5):
            sp = None if site is None else (site_port or free_port())
            tp = None if time_port is None else (time_port or free_port())
            self._render(salt_file, site, sp, tp, workers, access_log)
            if self._start(cpu):
                self.site_port, self.time_port = sp, tp
                return
            chosen_free = (site is not None and not site_port) or (time_port is not None and not time_port)
            if not chosen_free or "Address already in use" not in self.stderr():
                break
        raise RuntimeError("nginx did not start:\n" + self.stderr())

    def _render(self, salt_file, site, site_port, time_port, workers, access_log):
        args = ["bash", RENDER, "--out", self.conf, "--cert", self.cert, "--key", self.key,
                "--salt-file", os.path.abspath(salt_file), "--address", "127.0.0.1",
                "--workers", str(workers)]
        if os.geteuid() == 0:  # workers of a root nginx would run as nobody, who cannot read the files
            args += ["--user", pwd.getpwuid(0).pw_name]
        if not access_log:
            args += ["--access-log", "off"]
        if site is not None:
            args += ["--site", os.path.abspath(site), "--site-port", str(site_port)]
        if time_port is not None:
            args += ["--time-port", str(time_port)]
            if site is not None:
                args += ["--site-origin", "https://127.0.0.1:%d" % site_port]
        subprocess.run(args, check=True)

    def _start(self, cpu):
        pid_file = os.path.join(self.conf, "nginx.pid")
        if os.path.exists(pid_file):
            os.remove(pid_file)
        command = ["nginx", "-c", os.path.join(self.conf, "nginx.conf"), "-g", "daemon off;"]
        if cpu is not None:
            command = ["taskset", "-c", str(cpu)] + command
        self._stderr = os.path.join(self.folder, "nginx.stderr")
        self.proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=open(self._stderr, "w"), preexec_fn=_die_with_parent)
        # The master writes its pid file once its sockets listen; an nginx that cannot start exits.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                return False
            if os.path.exists(pid_file) and os.path.getsize(pid_file) > 0:
                return True
            time.sleep(0.02)
        self.stop()
        return False

    def stderr(self):
        text = open(self._stderr).read() if os.path.exists(self._stderr) else ""
        error_log = os.path.join(self.logs, "error.log")
        if os.path.exists(error_log):
            text += open(error_log).read()
        return text

    def url(self, which):
        port = self.site_port if which == "site" else self.time_port
        return "-" if port is None else "https://127.0.0.1:%d" % port

    def stop(self):
        """Ends nginx and its workers; their logs are complete afterwards."""
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--folder", required=True)
    parser.add_argument("--salt-file", required=True)
    parser.add_argument("--site")
    parser.add_argument("--site-port", type=int)
    parser.add_argument("--time-port", type=int)
    parser.add_argument("--workers", type=int, default=1)
    parser.add_argument("--cpu", type=int)
    parser.add_argument("--tls-folder")
    parser.add_argument("--quiet-log", action="store_true", help="no access log")
    a = parser.parse_args()
    if a.site is not None and a.site_port is None:
        a.site_port = 0
    if a.site is None and a.time_port is None:
        a.time_port = 0
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    signal.signal(signal.SIGINT, lambda *_: stop.append(1))
    server = Nginx(a.folder, a.salt_file, site=a.site, site_port=a.site_port, time_port=a.time_port,
                   workers=a.workers, cpu=a.cpu, access_log=not a.quiet_log, tls_folder=a.tls_folder)
    try:
        print("site %s time %s ca %s" % (server.url("site"), server.url("time"), server.ca), flush=True)
        while not stop and server.proc.poll() is None:
            time.sleep(0.2)
    finally:
        server.stop()
    return 0 if stop or server.proc.returncode in (0, -signal.SIGTERM) else 1


if __name__ == "__main__":
    sys.exit(main())
