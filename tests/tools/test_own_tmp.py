#!/usr/bin/env python3
"""The runner of every test (qv_own_tmp, tests/support/programs/OwnTemporaryFolder.cpp): the program gets a
temporary folder of its own, and the folder and every process the program started are gone however it ends.

    test_own_tmp.py <path of qv_own_tmp>
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

RUNNER = None
# How long the runner, or its guard, may take to end what is left and remove the folder.
LIMIT_SECONDS = 30


def wait_until(condition):
    deadline = time.monotonic() + LIMIT_SECONDS
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def runs(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return False


class OwnTemporaryFolder(unittest.TestCase):
    def setUp(self):
        # The program says here which folder it got and which processes it started.
        # The runners' folders are made in a root of this test's own, which their programs see wherever it lies
        # (the runner mounts it back in a program's own /tmp), and so the program's report.
        self.root = tempfile.mkdtemp(prefix="own-tmp-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.root])
        self.said = os.path.join(self.root, "said")
        os.mkdir(self.said)
        self.report = os.path.join(self.said, "report")

    def runner(self, *arguments):
        return [RUNNER, "--root", self.root, *arguments]

    def start(self, before, after):
        """The runner on a shell that runs `before`, says its folder, its pid and $sleeper's, then runs `after`."""
        said = f'echo "$TMPDIR $$ $sleeper" > {self.report}.part && mv {self.report}.part {self.report}'
        return subprocess.Popen(self.runner("/bin/sh", "-c", f"{before}\n{said}\n{after}"))

    def reported(self):
        self.assertTrue(wait_until(lambda: os.path.exists(self.report)), "the program never started")
        with open(self.report) as f:
            words = f.read().split()
        return words[0], [int(w) for w in words[1:]]

    def assertAllGone(self, folder, pids):
        self.assertTrue(wait_until(lambda: not os.path.exists(folder)), f"{folder} is still there")
        for pid in pids:
            self.assertTrue(wait_until(lambda: not runs(pid)), f"process {pid} still runs")

    def test_the_program_gets_a_folder_of_its_own_that_goes_with_it_however_it_ends(self):
        # (what the program does after starting, how the runner ends)
        cases = [
            ("touch $TMPDIR/a", "exit 3", 3),
            ("touch $TMPDIR/a", "kill -SEGV $$", -signal.SIGSEGV),
            # A process that left the program's group outlives it: the runner ends it.
            ("setsid sleep 1000 & sleeper=$!", "exit 0", 0),
        ]
        for before, after, code in cases:
            with self.subTest(before=before, after=after):
                if os.path.exists(self.report):
                    os.remove(self.report)
                runner = self.start(before, after)
                self.assertEqual(runner.wait(timeout=LIMIT_SECONDS), code)
                folder, pids = self.reported()
                self.assertTrue(os.path.basename(folder).startswith("sh-"), folder)
                self.assertFalse(os.path.exists(folder))
                self.assertAllGone(folder, pids)

    def test_a_signal_to_the_runner_reaches_the_program(self):
        runner = self.start("sleep 1000 & sleeper=$!", "wait")
        folder, pids = self.reported()
        self.assertTrue(os.path.isdir(folder))
        runner.send_signal(signal.SIGTERM)
        self.assertEqual(runner.wait(timeout=LIMIT_SECONDS), -signal.SIGTERM)
        self.assertAllGone(folder, pids)

    def test_a_killed_runner_leaves_nothing(self):
        # As ctest kills a test past its time: the runner has no chance to clean up; its guard does.
        runner = self.start("touch $TMPDIR/a; sleep 1000 & sleeper=$!", "wait")
        folder, pids = self.reported()
        self.assertTrue(os.path.isdir(folder))
        runner.kill()
        runner.wait(timeout=LIMIT_SECONDS)
        self.assertAllGone(folder, pids)

    def test_the_callers_temporary_folders_are_not_the_programs(self):
        # Build and CI systems name their own in TMPDIR and TEST_TMPDIR (which Google Test follows).
        callers = dict(os.environ, TMPDIR=self.said, TEST_TMPDIR=self.said)
        shown = subprocess.run(self.runner("/bin/sh", "-c", 'echo "$TMPDIR|$TEST_TMPDIR"'), env=callers,
                               capture_output=True, text=True, timeout=LIMIT_SECONDS)
        self.assertEqual(shown.returncode, 0)
        own, test_own = shown.stdout.strip().split("|")
        self.assertEqual(test_own, own)
        self.assertNotEqual(own, self.said)

    def test_the_callers_session_home_and_qt_settings_are_not_the_programs(self):
        callers = dict(os.environ, HOME=self.said, XDG_CONFIG_HOME=self.said, XDG_DATA_HOME=self.said,
                       XDG_CACHE_HOME=self.said, XDG_RUNTIME_DIR=self.said, DISPLAY=":99",
                       DBUS_SESSION_BUS_ADDRESS="unix:path=/nowhere", QT_SCALE_FACTOR="3", QT_QPA_PLATFORM="xcb")
        names = ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "DISPLAY",
                 "DBUS_SESSION_BUS_ADDRESS", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM", "QT_FONT_DPI")
        script = 'echo "$TMPDIR"; ' + "; ".join(f'echo "${{{name}-unset}}"' for name in names)
        shown = subprocess.run(self.runner("--env", "QT_FONT_DPI=96", "/bin/sh", "-c", script), env=callers,
                               capture_output=True, text=True, timeout=LIMIT_SECONDS)
        self.assertEqual(shown.returncode, 0)
        own, *values = shown.stdout.splitlines()
        self.assertEqual(dict(zip(names, values)), {
            "HOME": f"{own}/home", "XDG_CONFIG_HOME": "unset", "XDG_DATA_HOME": "unset", "XDG_CACHE_HOME": "unset",
            "XDG_RUNTIME_DIR": f"{own}/runtime", "DISPLAY": "unset", "DBUS_SESSION_BUS_ADDRESS": "unset",
            "QT_SCALE_FACTOR": "unset", "QT_QPA_PLATFORM": "unset", "QT_FONT_DPI": "96"})

    def test_settings_given_before_the_program_reach_it_and_a_malformed_one_is_refused(self):
        shown = subprocess.run(self.runner("--env", "QV_A=1", "--env", "QV_B=x=y", "/bin/sh", "-c",
                                'echo "$QV_A|$QV_B"'), capture_output=True, text=True, timeout=LIMIT_SECONDS)
        self.assertEqual((shown.returncode, shown.stdout), (0, "1|x=y\n"))
        for command in (["--env", "QV_A", "/bin/true"], ["--env"], ["--env", "QV_A=1"]):
            with self.subTest(command=command):
                refused = subprocess.run(self.runner(*command), capture_output=True, text=True, timeout=LIMIT_SECONDS)
                self.assertEqual(refused.returncode, 2)
                self.assertIn("usage", refused.stderr)


if __name__ == "__main__":
    RUNNER = sys.argv.pop(1)
    unittest.main()
