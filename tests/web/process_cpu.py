"""CPU time of a browser's processes, read from /proc: which of the browser's descendants is a page
(renderer), the GPU process or the audio service, and the nanoseconds each has run (all its
threads, or its main thread alone). schedstat counts in nanoseconds, not in clock ticks."""
import os


def _ppid(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return int(f.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def _cmdline(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            # A child rewrites its command line as one text (its process title): split it again.
            return " ".join(f.read().decode(errors="replace").split("\0")).split()
    except OSError:
        return []


def kind_of(args):
    """"renderer", "gpu", "audio", "utility", "browser" or the process type Chromium gave it."""
    kind = next((a.split("=", 1)[1] for a in args if a.startswith("--type=")), "browser")
    if kind == "gpu-process":
        return "gpu"
    if kind == "utility":
        sub = next((a.split("=", 1)[1] for a in args if a.startswith("--utility-sub-type=")), "")
        return "audio" if "audio" in sub.lower() else "utility"
    if kind == "renderer" and any(a.startswith("--extension-process") for a in args):
        return "extension"
    return kind


def descendants(root):
    """pid -> kind for `root` and every process below it."""
    parents = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            parent = _ppid(int(name))
            if parent is not None:
                parents[int(name)] = parent
    found = {root: kind_of(_cmdline(root))}
    changed = True
    while changed:
        changed = False
        for pid, parent in parents.items():
            if parent in found and pid not in found:
                found[pid] = kind_of(_cmdline(pid))
                changed = True
    return found


def _schedstat(path):
    try:
        with open(path) as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 0


def process_ns(pid):
    """Nanoseconds on a CPU of all the process's threads, living ones (a thread that ended takes
    its time with it: compare over a window in which the process keeps its threads)."""
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return 0
    return sum(_schedstat("/proc/%d/task/%s/schedstat" % (pid, t)) for t in tasks)


def main_thread_ns(pid):
    """Nanoseconds on a CPU of the process's first thread (a page's main thread)."""
    return _schedstat("/proc/%d/task/%d/schedstat" % (pid, pid))


class Sample:
    """CPU of every process of a browser at one moment; two samples give a window's use."""

    def __init__(self, browser_pid):
        self.kinds = descendants(browser_pid)
        self.total = {pid: process_ns(pid) for pid in self.kinds}
        self.main = {pid: main_thread_ns(pid) for pid in self.kinds}

    def since(self, earlier, kind, main_thread=False):
        """pid -> nanoseconds used between `earlier` and this sample by the processes of `kind`."""
        now, then = (self.main, earlier.main) if main_thread else (self.total, earlier.total)
        return {pid: now[pid] - then.get(pid, 0) for pid, k in self.kinds.items() if k == kind and pid in then}
