"""What the processes' output says: a sanitizer's report, or a line the program's log marks as an error.

Errors that the injected faults explain are expected: a request that fails while the gateway is down, stopped
or slow (and any request the gateway refuses: random input sends it wrong codes and half-filled forms), and a
stored value or cache entry that cannot be written while the data folder's disk is full. Every other error is a
fault: a programming fault reported through core::Fault, a list whose data source disagrees with its changes,
a screen the registry cannot make, a damaged file."""

import re
import threading
import time

ERROR_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d+ (error|critical)\s+(\S+?):(\d+) (\S+): (.*)$")
SANITIZER = re.compile(r"ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer|"
                       r"AddressSanitizer:DEADLYSIGNAL")
# Errors of the program that a failed request explains.
NETWORK_ERRORS = ("response error ", "net work error ")
# Errors that a full disk explains, while it is full and a little after.
DISK_ERRORS = ("could not be written",)
LOG_WRITE_ERROR = "[*** LOG ERROR"
DISK_SLACK = 10.0


class Judge:
    def __init__(self):
        self._lock = threading.Lock()
        self.faults = []
        self.expected = {"network": 0, "disk": 0}
        self._disk_full_since = None
        self._disk_free_at = None

    def disk_full(self, full):
        with self._lock:
            if full:
                self._disk_full_since = time.monotonic()
            else:
                self._disk_free_at = time.monotonic()

    def _disk_explains(self):
        if self._disk_full_since is None:
            return False
        return self._disk_free_at is None or self._disk_free_at < self._disk_full_since or \
            time.monotonic() - self._disk_free_at < DISK_SLACK

    def hear(self, source, line):
        with self._lock:
            if SANITIZER.search(line):
                self.faults.append(f"{source}: {line}")
                return
            if LOG_WRITE_ERROR in line and self._disk_explains():
                self.expected["disk"] += 1
                return
            match = ERROR_LINE.match(line)
            if source != "program" or match is None:
                return
            message = match.group(5)
            if message.startswith(NETWORK_ERRORS):
                self.expected["network"] += 1
            elif any(e in message for e in DISK_ERRORS) and self._disk_explains():
                self.expected["disk"] += 1
            else:
                self.faults.append(f"{source}: {line}")

    def fault(self, what):
        with self._lock:
            self.faults.append(what)

    def first_fault(self):
        with self._lock:
            return self.faults[0] if self.faults else None
