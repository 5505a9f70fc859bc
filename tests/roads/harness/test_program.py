"""The environment a road starts tools/run.sh and the program in (program.py): the road's own folders and
switches, whatever switches of the program and of tools/run.sh the caller's environment holds.

    python3 tests/roads/harness/test_program.py
"""

import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness.program import Program  # noqa: E402


class ProgramEnvironment(unittest.TestCase):
    def test_the_callers_switches_never_reach_the_program_and_the_roads_own_do(self):
        # A caller who prepared a run of their own, took screenshots, slowed the shops down (tools/run.sh,
        # ./x shots), as the tests' runner does with its offscreen platform; and the road harness's own mark.
        caller = {"QV_RUN_PREPARE": "1", "QV_RUN_KEEP": "1", "QV_SHOTS_DIR": "/elsewhere", "QV_SHOPS_SPEED": "5",
                  "QV_RUN_DIR": "/elsewhere/run", "QT_QPA_PLATFORM": "offscreen", "QV_ROAD_ENDING_MARK": "m",
                  "PATH": os.environ.get("PATH", "")}
        with tempfile.TemporaryDirectory() as out, mock.patch.dict(os.environ, caller, clear=True):
            env = Program("build", out, {"QV_SHOPS_SPEED": "60"}).environment()
            for name in ("QV_RUN_PREPARE", "QV_RUN_KEEP", "QV_SHOTS_DIR", "QT_QPA_PLATFORM"):
                self.assertNotIn(name, env)
            self.assertEqual((env["QV_SHOPS_SPEED"], env["QV_RUN_DIR"], env["QV_ROAD_ENDING_MARK"]),
                             ("60", os.path.join(out, "run"), "m"))
            self.assertEqual(env["XDG_CONFIG_HOME"], os.path.join(out, "home", "config"))


if __name__ == "__main__":
    unittest.main()
