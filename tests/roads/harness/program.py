"""The real program as ./x run starts it: tools/run.sh with the stand-in gateway and the quilvane binary, in a
fresh data folder, its output kept in the road's folder."""

import glob
import os
import re
import signal
import subprocess
import threading
import time

from .keeper import tied_to_parent
from .log import QT_MESSAGE_PATTERN
from .waiting import RoadFailure, wait_until

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def _children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


def _command(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().split(b"\0")[0].decode(errors="replace")
    except OSError:
        return ""


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


class Program:
    def __init__(self, build_dir, out_dir, environment=None):
        self.build_dir = os.path.abspath(build_dir)
        self.extra_environment = environment or {}
        self.out_dir = out_dir
        self.home = os.path.join(out_dir, "home")
        self.run_dir = os.path.join(out_dir, "run")
        self.process = None
        self.started = None  # when the program and its gateway, which makes its world on starting, began
        self.lines = []
        self._lock = threading.Lock()
        self.env = None

    def start(self):
        self.env = self.environment()
        self.started = time.time()
        self._output = open(os.path.join(self.out_dir, "program.log"), "w")
        self.process = subprocess.Popen([os.path.join(ROOT, "tools", "run.sh"), self.build_dir], env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                        start_new_session=True, preexec_fn=tied_to_parent(signal.SIGTERM))
        threading.Thread(target=self._read, daemon=True).start()

    def environment(self):
        """The run's own home: data, settings, cache and runtime folders, and where tools/run.sh keeps the run."""
        for folder in ("data", "config", "cache", "runtime"):
            os.makedirs(os.path.join(self.home, folder), mode=0o700, exist_ok=True)
        # Not the tests' offscreen default (the program gets the X display), nor the program's and tools/run.sh's
        # switches (QV_*, other than the road harness's own QV_ROAD_*) that whoever runs the road may have set for
        # a run of their own: the road sets its own.
        env = {name: value for name, value in os.environ.items()
               if name != "QT_QPA_PLATFORM" and (not name.startswith("QV_") or name.startswith("QV_ROAD_"))}
        env.update({
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "QV_RUN_DIR": self.run_dir,
            # Qt's messages say their kind, so that the road can tell its warnings (harness/log.py).
            "QT_MESSAGE_PATTERN": QT_MESSAGE_PATTERN,
        })
        env.update(self.extra_environment)
        return env

    def _read(self):
        for raw in self.process.stdout:
            line = raw.decode(errors="replace")
            self._output.write(line)
            self._output.flush()
            with self._lock:
                self.lines.append(line.rstrip("\n"))

    def output(self):
        with self._lock:
            return list(self.lines)

    def sms_code(self, mobile, after=0):
        """The code the gateway printed for `mobile` (the newest after line number `after`)."""
        pattern = re.compile(r"SMS code for " + re.escape(mobile) + r": (\S+)")

        def found():
            for line in reversed(self.output()[after:]):
                match = pattern.search(line)
                if match:
                    return match.group(1)
            return None
        return wait_until(found, 20, f"the gateway to print an SMS code for {mobile}")

    def pids(self):
        """The gateway's and the program's process ids, once both run."""
        def both():
            found = {}
            for pid in _children(self.process.pid):
                name = os.path.basename(_command(pid))
                if name in ("zop_gateway", "quilvane"):
                    found[name] = pid
            return found if len(found) == 2 else None
        return wait_until(both, 60, "the gateway and the program to run")

    def pid(self, name):
        """The process id of the gateway ("zop_gateway") or the program ("quilvane") that tools/run.sh started,
        once it runs, whether or not the other does."""
        def found():
            return next((pid for pid in _children(self.process.pid)
                         if os.path.basename(_command(pid)) == name), None)
        return wait_until(found, 60, f"{name} to run")

    def log_file(self):
        files = glob.glob(os.path.join(self.home, "data", "**", "Quilvane.log"), recursive=True)
        return files[0] if files else None

    def exited(self):
        return self.process is not None and self.process.poll() is not None

    def stop(self):
        if self.process is None:
            return
        if self.process.poll() is None:
            # tools/run.sh alone: it stops the program first and the gateway once the program is gone, so that
            # what the program still asks while it stops is answered. Signalled together (the whole group),
            # the gateway could go first and a request in flight be refused, a line no road expects.
            os.kill(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                pass
        # Whatever of the group is still there (all of it, when run.sh did not stop in time) goes.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self._output.flush()
