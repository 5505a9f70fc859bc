"""The program among the desktop's things: links handed over by xdg-open, closing the window, input at the
window's very edges, and the mouse's drags and wheel one after the other."""

import os
import shlex
import subprocess
import sys

from harness.program import ROOT, alive
from harness.screen import Node
from harness.tree import is_page_strip
from harness.waiting import wait_until
from . import common, ledger


def _window_state(xid):
    """Whether the window shows (mapped: a minimised window is not) and whether it holds the keyboard."""
    shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quilvane$"], capture_output=True,
                           text=True).stdout.split()
    active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()
    return {"shown": xid in shown, "active": active == xid}


def _desktop_command(r):
    """The command of the program's desktop entry, without a link."""
    entry = os.path.join(r.program.home, "data", "applications", "quilvane.desktop")
    with open(entry) as f:
        line = next(line for line in f if line.startswith("Exec="))
    return [part for part in shlex.split(line[len("Exec="):]) if part != "%u"]


def link(r):
    """A quilvane link opened on the desktop (xdg-open) while the window is minimised reaches the running
    program, which comes back to the front, holds the keyboard and opens the link's screen; a second start
    without a link brings the minimised window forward too."""
    common.start_to_home(r)
    s = r.screen
    subprocess.run(["xdotool", "windowminimize", "--sync", s.xid], check=True, timeout=20)
    wait_until(lambda: not _window_state(s.xid)["shown"], 10, "the window to be minimised")
    subprocess.run(["xdg-open", "quilvane://shopcar"], env=r.program.env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=True)
    wait_until(lambda: _window_state(s.xid) == {"shown": True, "active": True}, 20,
               "the window to come back to the front and hold the keyboard")
    s.wait_for(name="购物车", timeout=30)
    s.settle()
    s.shot("cart-from-link")

    # Started again without a link (as from the desktop's menu), the program brings its window forward.
    subprocess.run(["xdotool", "windowminimize", "--sync", s.xid], check=True, timeout=20)
    wait_until(lambda: not _window_state(s.xid)["shown"], 10, "the window to be minimised again")
    started = subprocess.run(_desktop_command(r), env=r.program.env, capture_output=True, timeout=60)
    common.check(started.returncode == 0, f"the second start ended with {started.returncode}")
    wait_until(lambda: _window_state(s.xid) == {"shown": True, "active": True}, 20,
               "the window to come forward for a second start")
    s.wait_for(name="购物车")


def closing(r):
    """Closing the window stops both processes, and the program's log ends with "stopped": with a web page
    open, so that the browser engine is running too."""
    common.start_to_home(r)
    pids = r.program.pids()
    s = r.screen
    with open(os.path.join(r.program.run_dir, "gateway.url")) as f:
        page = f.read().strip() + "h5/groupbuy.html"
    subprocess.run(["xdg-open", f"quilvane://h5?url={page}"], env=r.program.env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=True)
    s.wait(lambda snap: snap.find(common.TABS, "首页") is None and snap.find("push button", common.BACK),
           "the web page to open over home", timeout=30)
    s.shot("web-page")
    subprocess.run(["xdotool", "windowactivate", "--sync", s.xid], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=20)
    # The window manager closes the window on Alt+F4, as a person closes it.
    subprocess.run(["xdotool", "key", "alt+F4"], check=True, timeout=20)
    expect_stopped(r, pids, "the window closed")


def expect_stopped(r, pids, after):
    """The program and its gateway are gone, the program's log ends with "stopped" and run.sh ended well."""
    wait_until(r.program.exited, 30, f"tools/run.sh to end after {after}")
    for name, pid in pids.items():
        wait_until(lambda: not alive(pid), 10, f"{name} to be gone")
    log = r.program.log_file()
    common.check(log is not None and os.path.exists(log), "the program wrote no log")
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    common.check(lines and lines[-1].endswith("stopped"), f"the log ends with {lines[-1] if lines else 'nothing'!r}")
    common.check(r.program.process.returncode == 0, f"run.sh ended with {r.program.process.returncode}")


def edges(r):
    """Input at the very edges of the window, as the chaos run (tests/chaos) sends it from the window's box it
    reads off the display, lands in the window: that box is where the program itself says its window is, and
    wheel notches and taps at the box's four corners leave the desktop shown, the window on the screen and its
    picture drawn."""
    sys.path.insert(0, os.path.join(ROOT, "tests", "chaos"))
    from window import off_screen, x_window
    s = r.screen
    s.wait(lambda snap: snap.texts(), "the first page to show")
    box = x_window(s.xid)["box"]
    own = Node(s.window_acc, 0).box
    # Scaled, the program's report goes through Qt's device-independent pixels: a pixel's rounding either way.
    common.check(all(abs(a - b) <= 1 for a, b in zip(box, own)),
                 f"the window's box read off the display is {box}, the program's window is at {own}")
    x, y, w, h = box
    # The chaos run's points lie 2 pixels inside the box at least.
    for px, py in ((x + 2, y + 2), (x + w - 2, y + 2), (x + 2, y + h - 2), (x + w - 2, y + h - 2)):
        for button in ("4", "5", "6", "7", "1"):
            subprocess.run(["xdotool", "mousemove", str(px), str(py), "click", button], check=True, timeout=20)
            problem = off_screen(s.xid)
            common.check(problem is None, f"after button {button} at ({px}, {py}): {problem}")
    s.settle()
    picture = s.shot("after-the-edges")
    colours = subprocess.run(["identify", "-format", "%k", picture], capture_output=True, text=True, timeout=30)
    common.check(int(colours.stdout.strip() or 0) > 1, "the window's picture is one flat colour")


def _side_by_side(items):
    """Whether the items lie in one row, each beside the other."""
    return len(items) >= 2 and len({c.box[1] for c in items}) == 1 and len({c.box[0] for c in items}) == len(items)


def _card_strip(snap):
    """Home's strip of cards under the navigation grid: a list of items side by side."""
    return next((n for n in snap.find_all("list") if _side_by_side([c for c in n.children if c.role == "list item"])),
                None)


def _banner(snap):
    """Home's banner, once it shows: a strip of pages, one showing at a time."""
    return next((n for n in snap.nodes if is_page_strip(n) and n.showing), None)


def _drag_sideways(box):
    """A drag of the mouse from near the right of `box` to near its left, in its middle, in steps."""
    x, y, w, h = box
    x0, x1, ym = x + w * 4 // 5, x + w // 5, y + h // 2
    arguments = ["mousemove", str(x0), str(ym), "mousedown", "1"]
    for i in range(1, 11):
        arguments += ["mousemove", str(x0 + (x1 - x0) * i // 10), str(ym + i // 4), "sleep", "0.03"]
    subprocess.run(["xdotool", *arguments, "mouseup", "1"], check=True, timeout=20)


def _wheels_down(r, at, mark, what):
    """Two notches of the wheel down with the pointer at `at`: the content under it moves up, as the node
    `mark(snap)` shows."""
    s = r.screen
    before = mark(s.settle()).box[1]
    subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", "--repeat", "2", "--delay", "80",
                    "5"], check=True, timeout=20)
    s.wait(lambda snap: mark(snap).box[1] < before, f"the wheel to scroll {what}", timeout=10)


def _apples(snap):
    """Home's row of the flash sale's apples, wherever the page has scrolled it."""
    return snap.find(contains="烟台红富士苹果", showing=False)


def _shop_apples(snap):
    """The shop's first goods, wherever its list has scrolled them."""
    return snap.find("push button", contains="烟台苹果", showing=False)


def wheel_after_drag(r):
    """The wheel scrolls the page under the pointer whatever was dragged before it: home after its banner and
    then its strip of cards were dragged sideways, 邻里便利店's goods after its shelf strip was."""
    common.start_to_home(r)
    s = r.screen
    banner = s.wait(_banner, "home's banner")
    _drag_sideways(banner.box)
    x, y, w, h = banner.box
    _wheels_down(r, (x + w // 2, y + h + 40), _apples, "home after its banner was dragged")
    s.shot("home-wheeled")
    strip = s.wait(_card_strip, "home's strip of cards")
    first = strip.children[0].box[0]
    _drag_sideways(strip.box)
    s.wait(lambda snap: _card_strip(snap).children[0].box[0] < first, "the cards to move sideways")
    s.shot("cards-dragged")
    x, y, w, h = strip.box
    _wheels_down(r, (x + w // 2, y + h + 20), _apples, "home after its cards were dragged")
    s.shot("home-wheeled-again")

    ledger.go(r, "quilvane://partner?id=301")
    s.wait_for("tool bar", "邻里便利店", timeout=30)
    shelves = s.wait(lambda snap: snap.find("radio button", "新鲜水果"), "the shelf strip")
    first = shelves.box[0]
    _drag_sideways(shelves.parent.box)
    s.wait(lambda snap: snap.find("radio button", "新鲜水果", showing=False).box[0] < first,
           "the shelf strip to move sideways")
    s.shot("shelves-dragged")
    x, y, w, h = _shop_apples(s.snapshot()).box
    _wheels_down(r, (x + w // 2, y + h // 3), _shop_apples, "the shop's goods after its shelves were dragged")
    s.shot("shop-wheeled")
