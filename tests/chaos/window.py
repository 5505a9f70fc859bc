"""The program's window as the chaos run sees it: where it is, whether it answers and whether it draws.

Answering: a question to the window's accessible object (its extents) goes to the program's main thread over
the accessibility bus; no answer within the limit is a hang. Drawing: a picture of the window's part of the
screen must not be one flat colour (a window that has stopped drawing after a restore or a start shows what
the display put there, a flat fill)."""

import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from harness.screen import Screen  # noqa: E402

HANG_LIMIT_S = 5


def x_window(xid):
    """What the display says of a window: its box (x, y, width, height) on the screen, the top-left corner that
    of what the program draws, the window manager's frame not counted; and whether it is shown. Not xdotool's
    getwindowgeometry: under a window manager that frames windows its place is the frame's offset too low, and
    input sent at the box's lower edge lands on the desktop, whose wheel switches the desktop shown (the window
    then is off the screen)."""
    result = subprocess.run(["xwininfo", "-id", xid], capture_output=True, text=True, timeout=10)
    values = dict(line.strip().split(":", 1) for line in result.stdout.splitlines() if ":" in line)
    try:
        box = tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        return {"box": box, "shown": values["Map State"].strip() == "IsViewable"}
    except (KeyError, ValueError):
        return None


def _property(target, name):
    result = subprocess.run(["xprop", *target, name], capture_output=True, text=True, timeout=10)
    return result.stdout.split("=", 1)[1].strip() if "=" in result.stdout else ""


def off_screen(xid):
    """Why a window is not on the screen (another desktop shown, shaded, not mapped), or None when it is."""
    window = x_window(xid)
    if window is None:
        return "the window is gone"
    shown, on = _property(["-root"], "_NET_CURRENT_DESKTOP"), _property(["-id", xid], "_NET_WM_DESKTOP")
    if shown != on:
        return f"the desktop shown is {shown}, the window is on {on}"
    if "_NET_WM_STATE_SHADED" in _property(["-id", xid], "_NET_WM_STATE"):
        return "the window is shaded"
    return None if window["shown"] else "the window is not mapped"


class Window:
    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.screen = Screen(out_dir)
        self.minimised = False
        # Each call to the program over the bus gives up after the hang limit (and the start of a program
        # that is not yet on the bus after as long).
        Atspi.set_timeout(HANG_LIMIT_S * 1000, HANG_LIMIT_S * 1000)

    def attach(self, timeout=120):
        self.screen = Screen(self.out_dir)
        self.screen.attach(timeout)
        self.screen.xid = self._largest_window() or self.screen.xid
        self.minimised = False

    @property
    def xid(self):
        return self.screen.xid

    @staticmethod
    def _geometry_of(xid):
        window = x_window(xid)
        return window["box"] if window else None

    def _largest_window(self):
        """The program's main window: of the visible windows with its title (a pop-up may carry it too), the
        largest."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quilvane$"], capture_output=True,
                                text=True, timeout=10)
        sized = [(box[2] * box[3], xid) for xid in result.stdout.split() if (box := self._geometry_of(xid))]
        return max(sized)[1] if sized else None

    def geometry(self):
        """(x, y, width, height) of the window on the screen, or None when it cannot be read."""
        box = self._geometry_of(self.xid)
        if box is None or box[3] < 300:
            # Not the main window (gone, or a pop-up taken for it): find it again.
            self.screen.xid = self._largest_window() or self.screen.xid
            box = self._geometry_of(self.xid)
        return box

    def answers(self):
        """Seconds the program took to answer, or None when it did not answer within the hang limit."""
        started = time.monotonic()
        try:
            self.screen.window_acc.get_extents(Atspi.CoordType.SCREEN)
        except Exception:
            return None
        took = time.monotonic() - started
        return took if took <= HANG_LIMIT_S else None

    def picture(self, path):
        """The window's part of the screen into `path`; whether it shows more than one colour."""
        box = self.geometry()
        if box is None:
            return None
        x, y, w, h = box
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        result = subprocess.run(["identify", "-format", "%k", path], capture_output=True, text=True, timeout=30)
        try:
            return int(result.stdout.strip() or 0) > 1
        except ValueError:
            return None
