"""Whatever ends a road ends everything it started: its program and gateway (tools/run.sh), its display and
window manager, Orca and its speech-dispatcher, and what those started in turn.

A road runs as two processes. Its keeper (the process that ctest starts) does nothing but watch: it starts the
road's walker (the process that walks the road), counts the road's time and, when the walker ends however it
ends, ends every process left beneath it. The walker stops its world itself when its time runs out or it is
told to stop; the keeper stops what is left when the walker could not:
- the keeper takes in every process orphaned beneath it (a child subreaper), so that nothing the road started
  escapes by losing its parent; the road's session bus is the keeper's own child (harness/session.py), so that
  what the bus starts detached (the accessibility bus's launcher and its bus) is taken in too;
- the keeper is told to stop (SIGTERM) when whatever started it dies, even killed: ctest told to stop ends
  alone and leaves its tests running;
- the walker is told to stop (SIGTERM) when the keeper dies, even killed, and each process the walker starts
  ends when the walker dies (a parent-death signal);
- once the road's time is out the keeper tells the walker (SIGALRM); a walker that has not ended GRACE seconds
  later is killed, and what is left with it.
"""

import ctypes
import faulthandler
import os
import signal
import subprocess
import sys
import time

from . import pace

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)

# Real seconds a walker told to stop has to stop its world (tools/run.sh its program and gateway, Orca, the
# display) before the keeper kills it and what is left.
GRACE = 90
# Real seconds the processes left after a walker get to end on SIGTERM before they are killed.
LEFT_GRACE = 10
# Whatever ends the keeper, ctest waits this long beyond the road's longest time.
CTEST_MARGIN = GRACE + LEFT_GRACE + 20
# The programs of the road's own session bus, which the keeper starts and ends (harness/session.py).
SESSION_PROCESSES = ("dbus-daemon", "at-spi-bus-launcher", "at-spi2-registryd")


def _prctl(option, value):
    if _libc.prctl(option, value, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), f"prctl({option}) failed")


def tied_to_parent(signal_number=signal.SIGKILL):
    """A preexec_fn for subprocess.Popen: the child gets `signal_number` when the process starting it dies
    (even killed). Call it in the thread that will outlive the child: the main thread."""
    parent = os.getpid()

    def tie():
        _prctl(_PR_SET_PDEATHSIG, signal_number)
        if os.getppid() != parent:  # the parent died before the tie was made
            os.kill(os.getpid(), signal_number)
    return tie


def become_subreaper():
    """Processes orphaned beneath this one become its children, not init's."""
    _prctl(_PR_SET_CHILD_SUBREAPER, 1)


def _parents():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z":  # a zombie has ended already
            parents[int(entry)] = int(fields[1])
    return parents


def descendants(pid):
    """The living processes beneath `pid`, parents before their children."""
    parents = _parents()
    children = {}
    for child, parent in parents.items():
        children.setdefault(parent, []).append(child)
    found = []
    queue = list(children.get(pid, ()))
    while queue:
        child = queue.pop(0)
        found.append(child)
        queue.extend(children.get(child, ()))
    return found


def _reap():
    """Collects the ended children (orphans taken in included), so that none stays a zombie."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def _name(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return os.path.basename(f.read().split(b"\0")[0].decode(errors="replace"))
    except OSError:
        return "?"


def end_descendants(grace=LEFT_GRACE):
    """Ends every process beneath this one: SIGTERM, then SIGKILL to those still there after `grace` seconds.
    Returns the names of the programs they ran."""
    me = os.getpid()
    left = descendants(me)
    names = [_name(pid) for pid in left]
    for pid in left:
        _signal(pid, signal.SIGTERM)
    deadline = time.monotonic() + grace
    while descendants(me) and time.monotonic() < deadline:
        _reap()
        time.sleep(0.1)
    # Killed from the top, so that no parent starts another child meanwhile; until none is left.
    while True:
        still = descendants(me)
        if not still:
            break
        for pid in still:
            _signal(pid, signal.SIGKILL)
        _reap()
        time.sleep(0.05)
    _reap()
    return names


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def keep(command, env, limit):
    """Runs the walker (`command`) under this keeper and returns its exit status. `limit`: the road's time, in
    seconds of the quiet machine (harness/pace.py)."""
    become_subreaper()
    # The keeper stops its road when whatever started it goes (ctest, dbus-run-session).
    _prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    told = []
    signal.signal(signal.SIGTERM, lambda number, _: told.append(number))
    signal.signal(signal.SIGINT, lambda number, _: told.append(number))
    signal.signal(signal.SIGHUP, lambda number, _: told.append(number))
    env = dict(env)
    env[pace.PACE_ENVIRONMENT] = str(pace.PACE.start_slowness())
    walker = subprocess.Popen(command, env=env, preexec_fn=tied_to_parent(signal.SIGTERM))
    stopping_since = None
    killed = False
    try:
        while walker.poll() is None:
            if stopping_since is None:
                if told:
                    walker.send_signal(signal.SIGTERM)
                    stopping_since = time.monotonic()
                elif pace.quiet_time() > limit:
                    walker.send_signal(signal.SIGALRM)
                    stopping_since = time.monotonic()
            elif time.monotonic() - stopping_since > GRACE and not killed:
                killed = True
                _say(f"the road did not stop within {GRACE} s of being told: killed, and all it started")
                walker.send_signal(signal.SIGUSR1)  # where it hangs, from every thread (faulthandler)
                time.sleep(1)
                walker.kill()
            time.sleep(0.2)
    finally:
        # The road's session bus (harness/session.py) and what it started are the keeper's to end.
        left = [name for name in end_descendants() if name not in SESSION_PROCESSES]
    if left:
        _say(f"the road left {len(left)} process(es) behind: ended ({', '.join(left)})")
    status = walker.returncode
    if status < 0:
        return 128 - status
    return status if status or not told else 128 + told[0]


def _say(text):
    """Says `text` where ctest reads the road's output, unless nobody reads it any more (ctest ended)."""
    try:
        print(text, file=sys.stderr, flush=True)
    except OSError:
        pass


_STOPS = (signal.SIGALRM, signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def stopping():
    """In the walker, once its world is being stopped: no later signal cuts that short (the keeper kills what
    has not ended GRACE seconds after it said to stop)."""
    for number in _STOPS:
        signal.signal(number, signal.SIG_IGN)


def tie_walker(limit):
    """In the walker: what a keeper's signals mean. SIGALRM (the road's `limit` is out) and SIGTERM, SIGINT,
    SIGHUP (told to stop) raise RoadStopped wherever the walk is, once; SIGUSR1 writes where every thread is."""
    from .waiting import RoadStopped, waiting_for

    faulthandler.register(signal.SIGUSR1, all_threads=True)

    def stop(number, _):
        stopping()
        waiting = waiting_for()
        where = f" while waiting {waiting[1]:.0f} s for {waiting[0]}" if waiting else ""
        if number == signal.SIGALRM:
            faulthandler.dump_traceback()
            raise RoadStopped(f"the road took longer than {limit} s (at the machine's pace){where}")
        raise RoadStopped(f"the road was told to stop ({signal.Signals(number).name}){where}")
    for number in _STOPS:
        signal.signal(number, stop)
    # A walker that runs without a keeper still ends all it started when it ends.
    become_subreaper()
