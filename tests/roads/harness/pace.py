"""The machine's pace: how many times slower than the quiet developer's machine, for which the roads' limits are
written, it runs a road now. Every limit of a road (its waits, its own stop and ctest's time for it) is counted in
seconds of that quiet machine, which pass slower while the machine is slow: a road on a loaded or a slower
machine gets the time it needs, and one that hangs is still stopped.

The pace is the larger of two readings, each at least 1 and at most SLOWEST:
- how long a fixed piece of work took when the road began, against the time it takes on the quiet machine
  (a slower processor, or cores already busy when the road starts);
- the load: the runnable tasks of the last minute per core this process may use (other work that comes
  while the road runs).
"""

import os
import statistics
import time

# The most the limits stretch: a machine three times slower than the quiet one.
SLOWEST = 3.0
# What the keeper measured when the road began, handed to the road's own process so that both count alike.
PACE_ENVIRONMENT = "QV_ROAD_START_PACE"
# Milliseconds the piece of work takes on the quiet machine (an 8-core machine's core, Python 3.11).
_QUIET_WORK_MS = 19.0
# The load is read again at most this often (seconds).
_READING_INTERVAL = 1.0


def _work():
    """Milliseconds a fixed piece of work takes now, wall time: slower on a slower core or a busy one."""
    started = time.monotonic()
    total = 0
    for i in range(300_000):
        total += i * i % 7
    return (time.monotonic() - started) * 1000.0


def _bounded(slowness):
    return min(SLOWEST, max(1.0, slowness))


def measure_start():
    """How much slower than the quiet machine this one works now (the middle of five tries)."""
    return _bounded(statistics.median(_work() for _ in range(5)) / _QUIET_WORK_MS)


def load_slowness():
    """The last minute's load per core this process may use."""
    return _bounded(os.getloadavg()[0] / max(1, len(os.sched_getaffinity(0))))


class Pace:
    """The pace of this machine and the time of the quiet one as it goes by here."""

    def __init__(self, start=None, load=load_slowness, clock=time.monotonic):
        self._start = start
        self._load = load
        self._clock = clock
        self._reading = None
        self._read_at = None
        self._last = None
        self._quiet = 0.0

    def start_slowness(self):
        if self._start is None:
            handed = os.environ.get(PACE_ENVIRONMENT)
            self._start = _bounded(float(handed)) if handed else measure_start()
        return self._start

    def slowness(self):
        """How many times slower than the quiet machine this one runs now."""
        now = self._clock()
        if self._read_at is None or now - self._read_at >= _READING_INTERVAL:
            self._reading = max(self.start_slowness(), self._load())
            self._read_at = now
        return self._reading

    def quiet_time(self):
        """Seconds of the quiet machine since the first call: each second here counts 1/slowness of one."""
        now = self._clock()
        if self._last is not None:
            self._quiet += (now - self._last) / self.slowness()
        else:
            self.slowness()
        self._last = now
        return self._quiet


# The road's own pace, shared by all its waits.
PACE = Pace()


def quiet_time():
    return PACE.quiet_time()


def slowness():
    return PACE.slowness()


# How long a call over the accessibility bus waits for the program's answer before the object it asked about
# counts as gone: libatspi's own 800 ms, for the slowest machine the pace allows. A busy program answers
# later; Orca took the program's objects for dead and said nothing of a focus change once its calls ran out
# at a load of 30 on two cores.
BUS_CALL_MS = int(800 * SLOWEST)
BUS_STARTUP_MS = int(15000 * SLOWEST)


def patient_bus_calls():
    """Lets this process's calls over the accessibility bus wait as long as the slowest machine needs (for
    the road's own reading of the window, and for Orca's)."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    Atspi.set_timeout(BUS_CALL_MS, BUS_STARTUP_MS)


def longest(seconds):
    """The most real seconds that `seconds` of the quiet machine may take here (ctest's limit for a road)."""
    return seconds * SLOWEST
