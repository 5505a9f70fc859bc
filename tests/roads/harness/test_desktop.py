"""The road's display (desktop.py) types each key once however long the typing tool holds it: on a busy machine
xdotool may be held up between a key's press and its release, and a display that repeats a held key typed a
digit twice or pressed Tab twice.

    python3 tests/roads/harness/test_desktop.py
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness.desktop import Desktop  # noqa: E402
from harness.waiting import wait_until  # noqa: E402

# Seconds the key is held: twice the autorepeat delay a display has by default (660 ms).
HELD = 1.5


def presses(output, keysym):
    """How many KeyPress events xev printed for `keysym` (its name, as xev prints it)."""
    return sum(1 for event in output.split("KeyPress event")[1:] if f", {keysym})" in event.split("\n\n")[0])


class Display(unittest.TestCase):
    def test_a_held_key_is_typed_once(self):
        out = tempfile.mkdtemp(prefix="road-desktop-")
        desktop = Desktop(out)
        listener = None
        try:
            desktop.start_display()
            events = open(os.path.join(out, "xev.txt"), "w")
            listener = subprocess.Popen(["xev", "-event", "keyboard", "-geometry", "200x200+0+0"], stdout=events,
                                        stderr=subprocess.DEVNULL)

            def window():
                found = subprocess.run(["xdotool", "search", "--name", "^Event Tester$"], capture_output=True,
                                       text=True).stdout.split()
                return found[0] if found else None
            xid = wait_until(window, 20, "xev's window")
            subprocess.run(["xdotool", "windowfocus", "--sync", xid], check=True, timeout=20)

            def said():
                with open(os.path.join(out, "xev.txt")) as f:
                    return f.read()
            # The key held as a slow typing tool holds it (the wait is what is tested, not a synchronisation);
            # then another key, whose arrival says the first one's events have all come.
            subprocess.run(["xdotool", "keydown", "a"], check=True, timeout=20)
            time.sleep(HELD)
            subprocess.run(["xdotool", "keyup", "a", "key", "b"], check=True, timeout=20)
            wait_until(lambda: presses(said(), "b") == 1, 20, "xev to hear the key after the held one")
            self.assertEqual(presses(said(), "a"), 1, "the held key was typed more than once")
        finally:
            if listener is not None:
                listener.kill()
                listener.wait()
            desktop.stop()
            shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
