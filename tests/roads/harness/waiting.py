"""Waiting for conditions, never for a fixed time. A wait's limit is in seconds of the quiet machine
(harness/pace.py): on a slower or busier machine it waits as much longer."""

import time

from . import pace


class RoadFailure(AssertionError):
    pass


class RoadStopped(BaseException):
    """The road is stopped from outside its steps: its time ran out or it was told to stop (a signal). Not an
    Exception, so that no step that tries again after an error takes it for one."""


# What the road waits for now, outermost first: (what, time.monotonic() when the wait began). A road stopped
# from outside says what it was waiting for (harness/report.py).
WAITING = []


def waiting_for():
    """What the road waits for now (the innermost wait), and for how many real seconds; None when it waits
    for nothing."""
    if not WAITING:
        return None
    what, since = WAITING[-1]
    return what, time.monotonic() - since


def wait_until(condition, timeout, what, interval=0.1):
    """Calls condition until it returns something true and returns that; fails after timeout seconds of the
    quiet machine."""
    WAITING.append((what, time.monotonic()))
    try:
        return _wait(condition, timeout, what, interval)
    finally:
        WAITING.pop()


def _wait(condition, timeout, what, interval):
    deadline = pace.quiet_time() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except RoadFailure:
            raise
        except Exception as error:  # the bus or the tree changing under the call: try again
            last_error = error
        if pace.quiet_time() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise RoadFailure(f"timed out after {timeout:g}s waiting for {what}{_here()}{detail}")
        time.sleep(interval)


def _here():
    slowness = pace.slowness()
    return f" (at this machine's pace, {slowness:.1f} times slower than a quiet one)" if slowness > 1.05 else ""
