"""Whatever ends a road, nothing it started is left running (keeper.py): a road that Orca listens to (so that it
starts every kind of process a road starts: the session bus's accessibility services, the display and its
window manager, speech-dispatcher and Orca, tools/run.sh, the gateway and the program) is ended mid-walk in
each way a road ends, and afterwards no process of it is found.

Every process of one road carries a mark in its environment (inherited from the road), by which the test finds
them, wherever they were moved in the tree of processes.

    python3 tests/roads/harness/test_ending.py <build folder>
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest
import uuid

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness import pace  # noqa: E402
from harness.program import alive  # noqa: E402
from harness.waiting import RoadFailure, wait_until  # noqa: E402

ROADS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROAD = "page_by_lines"
# A long road Orca listens to, out of its time early in its walk.
LONG_ROAD, SHORT_LIMIT = "screen_reader", 15
MARK = "QV_ROAD_ENDING_MARK"
# The kinds of process a road is made of, by the name they run under, all of which must have started before
# the road is ended for the case to count.
WORLD = ("Xvfb", "openbox", "speech-dispatcher", "reader.py", "run.sh", "zop_gateway", "quilvane",
         "dbus-daemon", "at-spi-bus-launcher")


def _environment(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return []


def _command(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return [part.decode(errors="replace") for part in f.read().split(b"\0") if part]
    except OSError:
        return []


def marked(mark):
    """The running processes that carry the mark: pid -> command line."""
    entry = f"{MARK}={mark}".encode()
    found = {}
    for name in os.listdir("/proc"):
        if name.isdigit() and int(name) != os.getpid() and entry in _environment(name) and alive(name):
            found[int(name)] = " ".join(_command(name))
    return found


def ctest_command(build, road, out):
    """The command that ctest runs for `road` (as tests/CMakeLists.txt registers it), writing to `out`."""
    shown = subprocess.run(["ctest", "--test-dir", build, "-R", f"^roads\\.{road}$", "--show-only=json-v1"],
                           capture_output=True, text=True, check=True, timeout=60)
    command = json.loads(shown.stdout)["tests"][0]["command"]
    command[command.index("--out") + 1] = out
    return command


def under_ctest(command, folder):
    """A ctest run of `command` alone, from a test file of its own in `folder`, its output shown as it comes."""
    quoted = " ".join('"' + part.replace("\\", "\\\\").replace('"', '\\"') + '"' for part in command)
    with open(os.path.join(folder, "CTestTestfile.cmake"), "w") as f:
        f.write(f"add_test(road {quoted})\n")
    return ["ctest", "--test-dir", folder, "-V"]


class RunningRoad:
    def __init__(self, build, road=ROAD, limit=None, ctest=False):
        """`ctest`: the road is run as ctest runs it, by ctest; otherwise as the roads' page shows."""
        self.mark = uuid.uuid4().hex
        self.out = tempfile.mkdtemp(prefix="road-ending-")
        env = dict(os.environ, **{MARK: self.mark})
        env.pop("QV_ROAD_WALKER", None)
        extra = ["--limit", str(limit)] if limit is not None else []
        if ctest:
            command = under_ctest(ctest_command(build, road, self.out), self.out)
        else:
            command = ["/usr/bin/python3", os.path.join(ROADS, "road.py"), "--build", build, "--out", self.out,
                       *extra, road]
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, start_new_session=True)
        self.lines = []
        self.seen = set()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.process.stdout:
            self.lines.append(raw.decode(errors="replace").rstrip("\n"))

    def output(self):
        return "\n".join(self.lines)

    def road_processes(self):
        """The keeper (ctest's road process) and its walker."""
        keeper = walker = None
        for pid, command in marked(self.mark).items():
            if "road.py" in command and "dbus-run-session" not in command:
                if b"QV_ROAD_WALKER=1" in _environment(pid):
                    walker = pid
                else:
                    keeper = pid
        return keeper, walker

    def _look(self):
        """The kinds of process of the road's world running now (each is remembered as seen)."""
        commands = list(marked(self.mark).values())
        running = {kind for kind in WORLD if any(kind in command for command in commands)}
        self.seen |= running
        return running

    def wait_mid_walk(self):
        """Until the road has taken its first step with its whole world running."""
        def walking():
            if self.process.poll() is not None:
                raise RoadFailure(f"the road ended before its first step:\n{self.output()}")
            return any("step 01" in line for line in self.lines) and self._look() == set(WORLD)
        wait_until(walking, 120, "the road's first step with its whole world running", 0.25)

    def wait_end(self):
        """Until the road ends by itself, noting which kinds of process of its world ran meanwhile."""
        def ended():
            self._look()
            return self.process.poll() is not None
        wait_until(ended, 300, "the road to end", 0.25)

    def finish(self):
        """Waits for the road to end and for nothing of it to be left; kills what is left and says what it was."""
        try:
            self.process.wait(timeout=wait_seconds(300))
        except subprocess.TimeoutExpired:
            pass
        try:
            wait_until(lambda: not marked(self.mark), 30, "nothing of the road to be left")
            left = {}
        except RoadFailure:
            left = marked(self.mark)
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.process.stdout.close()
        shutil.rmtree(self.out, ignore_errors=True)
        return left


def wait_seconds(quiet_seconds):
    return quiet_seconds * pace.slowness()


def _kill_keeper(number):
    def end(road):
        keeper, _ = road.road_processes()
        os.kill(keeper, number)
    return end


def _kill_walker(road):
    _, walker = road.road_processes()
    os.kill(walker, signal.SIGKILL)


def _stop_ctest(road):
    # As a limit over the whole run stops it from the top: ctest and the road's command it runs, which ctest
    # leaves running when it ends (the processes below are the road's to end).
    ctest = road.process.pid
    with open(f"/proc/{ctest}/task/{ctest}/children") as f:
        started = [int(pid) for pid in f.read().split()]
    for pid in [ctest, *started]:
        os.kill(pid, signal.SIGTERM)


class Ending(unittest.TestCase):
    build = None

    def check_nothing_left(self, road, what):
        left = road.finish()
        self.assertEqual(left, {}, f"{what} left these running:\n" + "\n".join(
            f"  {pid} {command}" for pid, command in sorted(left.items())) + f"\nthe road said:\n{road.output()}")

    def test_a_road_ended_from_outside_leaves_nothing(self):
        # The road's process told to stop, killed, and its walker killed as a hanging one is killed at the end.
        cases = [("SIGTERM to the road", _kill_keeper(signal.SIGTERM)),
                 ("SIGKILL of the road", _kill_keeper(signal.SIGKILL)),
                 ("SIGKILL of the road's walker", _kill_walker)]
        # ctest told to stop while it runs the road, as tests/CMakeLists.txt registers it.
        cases.append(("SIGTERM to ctest and the road it runs", _stop_ctest))
        for what, end in cases:
            with self.subTest(what):
                road = RunningRoad(self.build, ctest=end is _stop_ctest)
                try:
                    road.wait_mid_walk()
                    self.assertNotEqual(road.road_processes(), (None, None))
                    end(road)
                finally:
                    self.check_nothing_left(road, what)
                self.assertNotEqual(road.process.returncode, 0, f"{what}: the road passed")

    def test_a_road_out_of_time_leaves_nothing(self):
        road = RunningRoad(self.build, LONG_ROAD, limit=SHORT_LIMIT)
        try:
            road.wait_end()
        finally:
            self.check_nothing_left(road, "the road's own limit")
        self.assertIn(f"the road took longer than {SHORT_LIMIT}", road.output())
        self.assertEqual(road.seen, set(WORLD), "the road's time ran out before its world was running")
        self.assertNotEqual(road.process.returncode, 0)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: test_ending.py <build folder>")
    Ending.build = os.path.abspath(sys.argv.pop(1))
    unittest.main()
