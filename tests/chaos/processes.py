"""The gateway and the program as separate processes, each started, stopped, killed and started again on the
same data, with their output kept (every start appends to the same file) and read line by line as it comes."""

import os
import signal
import socket
import subprocess
import threading
import time

from harness.waiting import RoadFailure, wait_until


class Child:
    """One long-lived process of the run: started again and again with the same command, its output appended
    to one file and handed, line by line, to a listener."""

    def __init__(self, name, command, env, log_path, on_line):
        self.name = name
        self.command = command
        self.env = env
        self.log_path = log_path
        self.on_line = on_line
        self.process = None
        self.starts = 0
        # The ways it was asked to end this time: an exit it was not asked for is a crash.
        self.asked = None

    def start(self):
        self.asked = None
        self.starts += 1
        log = open(self.log_path, "a")
        log.write(f"---- start {self.starts} at {time.strftime('%H:%M:%S')}\n")
        log.flush()
        self.process = subprocess.Popen(self.command, env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, start_new_session=True)
        threading.Thread(target=self._read, args=(self.process, log), daemon=True).start()

    def _read(self, process, log):
        for raw in process.stdout:
            line = raw.decode(errors="replace").rstrip("\n")
            log.write(line + "\n")
            log.flush()
            self.on_line(self.name, line)
        log.close()

    @property
    def pid(self):
        return self.process.pid if self.process else None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def signal(self, number):
        if self.running():
            os.kill(self.process.pid, number)

    def end(self, number, timeout=60):
        """Sends `number` (asking it to end) and waits until it has; its status is then expected."""
        if not self.running():
            return
        self.asked = number
        os.kill(self.process.pid, signal.SIGCONT)  # a stopped process hears nothing else
        os.kill(self.process.pid, number)
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()
            raise RoadFailure(f"the {self.name} did not end within {timeout} s of signal {number}")

    def unasked_end(self):
        """How it ended, when it ended without being asked to (a crash, a sanitizer's report, an exit of its
        own); None while it runs or when it was asked to end."""
        if self.process is None or self.process.poll() is None:
            return None
        code = self.process.returncode
        if self.asked is not None:
            return None
        return f"signal {-code}" if code < 0 else f"status {code}"

    def clean_end(self):
        """Whether the last end that was asked for by SIGTERM (or a closed window) came with status 0."""
        return self.process is not None and self.process.returncode == 0


def wait_for_port(port, timeout=60):
    def accepts():
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return True
        except OSError:
            return False
    wait_until(accepts, timeout, f"the gateway to listen on port {port}", 0.1)
