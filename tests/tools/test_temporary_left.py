#!/usr/bin/env python3
"""The run's last check (temporary_left.py) reports what a test left in /tmp, and nothing that another program
of the machine makes there while the run goes on.

    test_temporary_left.py <path of qv_own_tmp>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

RUNNER = None
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "temporary_left.py")
LIMIT_SECONDS = 60


class TemporaryLeft(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="temporary-left-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.root = os.path.join(self.folder, "own")
        self.stamp = os.path.join(self.folder, "began")
        self.mark = f"{os.getpid()}-{os.path.basename(self.folder)}"

    def in_tmp(self, name):
        """A name in /tmp of this test's own, removed at its end whoever made it."""
        path = os.path.join("/tmp", f"{name}-{self.mark}")
        self.addCleanup(subprocess.run, ["rm", "-rf", path])
        return path

    def test_what_a_test_leaves_in_tmp_is_reported_and_what_another_program_makes_there_is_not(self):
        # (what the test does, what it leaves in /tmp)
        cases = [
            ("touch {gone} $TMPDIR/kept-parameters.json && rm {gone}", []),
            ("mkdir {folder} && touch {gone} {file} && rm {gone}", ["folder", "file"]),
        ]
        for case, (script, left) in enumerate(cases):
            with self.subTest(script=script):
                names = {"gone": self.in_tmp(f"Quilvane-gone-{case}"), "folder": self.in_tmp(f"Quilvane-left-{case}"),
                         "file": self.in_tmp(f"left-{case}-parameters.json")}
                subprocess.run([sys.executable, SCRIPT, "start", self.stamp], check=True, timeout=LIMIT_SECONDS)
                # Another program on the machine, using the same libraries: its files in /tmp, made as the run
                # goes on and still there when it ends.
                others = [self.in_tmp(f"Quilvane-another-{case}"), self.in_tmp(f"another-{case}-parameters.json")]
                os.mkdir(others[0])
                open(others[1], "w").close()
                test = subprocess.run([RUNNER, "--root", self.root, "/bin/sh", "-c", script.format(**names)],
                                      timeout=LIMIT_SECONDS)
                self.assertEqual(test.returncode, 0)
                # As ctest runs the check: after the tests, in the caller's environment (no test's folder).
                caller = {name: value for name, value in os.environ.items() if name not in ("TMPDIR", "TEST_TMPDIR")}
                check = subprocess.run([sys.executable, SCRIPT, "check", self.stamp, self.root], env=caller,
                                       capture_output=True, text=True, timeout=LIMIT_SECONDS)
                reported = [line.rsplit(": ", 1)[1] for line in check.stdout.splitlines()
                            if line.startswith("left in /tmp")]
                for other in others + [names["gone"]]:
                    self.assertNotIn(os.path.basename(other), reported, check.stdout)
                if check.returncode == 77:
                    self.skipTest(f"this system gives a test no /tmp of its own: {check.stdout}")
                self.assertEqual(sorted(reported), sorted(os.path.basename(names[name]) for name in left),
                                 check.stdout)
                self.assertEqual(check.returncode, 1 if left else 0, check.stdout)


if __name__ == "__main__":
    RUNNER = sys.argv.pop(1)
    unittest.main()
