"""The program's window as a screen reader sees it: its objects on the AT-SPI bus, found by role and name,
pressed and typed into through their actions, and what a person would see checked (showing, on the window, not
under a bar)."""

import os
import subprocess
from functools import cached_property
import time

import pyatspi

from .notices import Notices
from .pace import patient_bus_calls
from .rows import intersects, list_rows
from .tree import at_rest, contains, is_inside, name_at_rest
from .waiting import RoadFailure, wait_until

try:
    from gi.repository import Atspi, GLib
except ImportError:  # pragma: no cover
    Atspi = None
    GLib = None

WINDOW_TITLE = "Quilvane"
BARS = ("tool bar", "page tab list")
HUDS = ("notification",)


class Node:
    """One object as read at one moment. Its role, name and children are read at once; the rest (states,
    rectangle, actions, value) when first asked for, so that finding an object by role and name reads no more
    of the tree than it needs."""

    def __init__(self, acc, depth, parent=None):
        self.acc = acc
        self.depth = depth
        self.parent = parent
        self.role = acc.getRoleName()
        self.name = acc.name or ""
        self.children = []

    @cached_property
    def _states(self):
        return self.acc.getState()

    def _has(self, state):
        return self._states.contains(state)

    @property
    def showing(self):
        return self._has(pyatspi.STATE_SHOWING)

    @property
    def visible(self):
        return self._has(pyatspi.STATE_VISIBLE)

    @property
    def enabled(self):
        return self._has(pyatspi.STATE_ENABLED) or self._has(pyatspi.STATE_SENSITIVE)

    @property
    def focused(self):
        return self._has(pyatspi.STATE_FOCUSED)

    @property
    def selected(self):
        return self._has(pyatspi.STATE_SELECTED)

    @property
    def checked(self):
        return self._has(pyatspi.STATE_CHECKED)

    @property
    def editable(self):
        return self._has(pyatspi.STATE_EDITABLE)

    @cached_property
    def box(self):
        return _extents(self.acc)

    @cached_property
    def actions(self):
        try:
            action = self.acc.queryAction()
            return [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            return []

    @cached_property
    def value(self):
        # A text input's text, or what a spin button reads as its value (the stars of a rating row).
        if not self.editable and self.role != "spin button":
            return ""
        try:
            return self.acc.queryText().getText(0, -1)
        except NotImplementedError:
            return ""

    def text_overflow(self):
        """How far a label's whole text reaches beyond its frame (right, bottom), in pixels."""
        try:
            text = self.acc.queryText()
            count = text.characterCount
            if count <= 0:
                return (0, 0)
            x, y, w, h = text.getCharacterExtents(count - 1, pyatspi.DESKTOP_COORDS)
        except NotImplementedError:
            return (0, 0)
        if w <= 0 and h <= 0:
            return (0, 0)
        bx, by, bw, bh = self.box
        return (max(0, x + w - (bx + bw)), max(0, y + h - (by + bh)))

    @property
    def pressable(self):
        return "Press" in self.actions and self.enabled

    @property
    def center(self):
        x, y, w, h = self.box
        return x + w // 2, y + h // 2

    def describe(self):
        marks = []
        if not self.showing:
            marks.append("not showing")
        if self.pressable:
            marks.append("pressable")
        if self.focused:
            marks.append("focused")
        if self.selected:
            marks.append("selected")
        if self.checked:
            marks.append("checked")
        if not self.enabled:
            marks.append("disabled")
        value = f" = {self.value!r}" if self.value else ""
        x, y, w, h = self.box
        return f"{self.role} {self.name!r}{value} @({x},{y} {w}x{h}){' [' + ', '.join(marks) + ']' if marks else ''}"


def _distance(a, b):
    """The gap between two rectangles (0 where they touch or overlap)."""
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    dx = max(0, bx - (ax + aw), ax - (bx + bw))
    dy = max(0, by - (ay + ah), ay - (by + bh))
    return (dx * dx + dy * dy) ** 0.5


def _extents(acc):
    try:
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.x, box.y, box.width, box.height)
    except NotImplementedError:
        return (0, 0, 0, 0)


class Snapshot:
    """The whole tree of the window at one moment."""

    def __init__(self, window_acc, between=None):
        """`between` is called before each object is read (the listener of notices takes in what came)."""
        self.window = Node(window_acc, 0)
        self.nodes = []
        self._between = between or (lambda: None)
        self._walk(self.window)

    def _walk(self, node):
        try:
            inside = list_rows(node.acc, node.box, _extents) if node.role == "list" else \
                [node.acc.getChildAtIndex(i) for i in range(node.acc.childCount)]
        except GLib.Error:
            return
        for child_acc in inside:
            self._between()
            try:
                if child_acc is None:
                    continue
                child = Node(child_acc, node.depth + 1, node)
            except GLib.Error:
                # The object went away while the tree was read (a screen leaving): it is no longer there.
                continue
            node.children.append(child)
            self.nodes.append(child)
            self._walk(child)

    def bars(self):
        return [n for n in self.nodes if n.role in BARS and n.showing]

    def covering_bar(self, node):
        """The bar over the middle of a node that is not inside that bar."""
        for bar in self.bars():
            if not is_inside(node, bar) and node is not bar and contains(bar.box, node.center):
                return bar
        return None

    def covering_control(self, node):
        """A control drawn in front of the middle of a node (a bar of buttons laid over a list's last rows): a
        tap there would reach that control instead. The objects come in drawing order: what comes later and is
        neither inside the node nor holding it lies in front."""
        for later in self.nodes[self.nodes.index(node) + 1:]:
            if later.pressable and later.showing and contains(later.box, node.center) \
                    and not is_inside(later, node):
                return later
        return None

    def on_window(self, node):
        return intersects(node.box, self.window.box)

    def seen(self, node):
        """Showing: drawn, on the window and not under a bar (as the program reports it, and checked again)."""
        return node.showing and self.on_window(node) and self.covering_bar(node) is None

    def find_all(self, role=None, name=None, contains=None, showing=True):
        found = []
        for node in self.nodes:
            if role is not None and node.role not in ((role,) if isinstance(role, str) else role):
                continue
            if name is not None and node.name not in ((name,) if isinstance(name, str) else name):
                continue
            if contains is not None and contains not in node.name and contains not in node.value:
                continue
            if showing and not self.seen(node):
                continue
            found.append(node)
        return found

    def find(self, role=None, name=None, contains=None, showing=True):
        found = self.find_all(role, name, contains, showing)
        return found[0] if found else None

    def same(self, node):
        """The object `node` was read from, as this reading finds it (its name may have changed: a field named
        by its placeholder while it held nothing); None when it is gone or does not show."""
        return next((n for n in self.nodes if n.acc == node.acc and self.seen(n)), None)

    def texts(self):
        return [n.name for n in self.nodes if n.name and self.seen(n)]

    def dump(self):
        lines = [self.window.describe()]
        for node in self.nodes:
            lines.append("  " * node.depth + node.describe())
        return "\n".join(lines)


class Screen:
    """The window of the running program."""

    def __init__(self, out_dir, popup_close=None):
        """`popup_close`: finds in a snapshot the button that closes a pop-up over the screen, if one shows."""
        self.out_dir = out_dir
        self.popup_close = popup_close
        self.step = 0
        self.window_acc = None
        self.last_reading = None  # the last snapshot taken: what a failed road last saw (harness/report.py)
        self.xid = None
        self.started = time.monotonic()
        self.notices = Notices()

    def attach(self, timeout=60):
        patient_bus_calls()

        def window():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None:
                    continue
                for j in range(app.childCount):
                    child = app.getChildAtIndex(j)
                    if child is not None and child.name == WINDOW_TITLE:
                        if Atspi is not None:
                            try:
                                # What an object is and which interfaces it has never change: only those are kept, every
                                # other reading goes to the program.
                                Atspi.Accessible.set_cache_mask(app, Atspi.Cache.ROLE | Atspi.Cache.INTERFACES)
                            except Exception:
                                pass
                        return child
            return None
        self.window_acc = wait_until(window, timeout, "the program's window on the accessibility bus", 0.25)
        self.notices.start()
        try:
            self.xid = wait_until(self._find_xid, timeout, "the program's X window")
        except RoadFailure:
            self._keep_x_windows()
            raise

    def _keep_x_windows(self):
        """Keeps what the display holds (every window, mapped or not, and the window manager's state) for a
        road that never saw the program's window show."""
        with open(os.path.join(self.out_dir, "x-windows.txt"), "w") as f:
            for command in (["xwininfo", "-root", "-tree"], ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                            ["xdotool", "search", "--name", "^" + WINDOW_TITLE + "$"]):
                f.write(f"$ {' '.join(command)}\n")
                try:
                    result = subprocess.run(command, capture_output=True, text=True, timeout=20)
                    f.write(result.stdout + result.stderr + "\n")
                except (OSError, subprocess.TimeoutExpired) as error:
                    f.write(f"{error}\n")
            for window in subprocess.run(["xdotool", "search", "--name", "^" + WINDOW_TITLE + "$"],
                                         capture_output=True, text=True, timeout=20).stdout.split():
                f.write(f"$ xwininfo -id {window}\n")
                f.write(subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                                       timeout=20).stdout + "\n")

    def _find_xid(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + WINDOW_TITLE + "$"], capture_output=True,
                                text=True)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def snapshot(self):
        self.last_reading = Snapshot(self.window_acc, self.notices.pump)
        return self.last_reading

    def wait(self, condition, what, timeout=20):
        """Waits until condition(snapshot) is true; returns its value. On failure keeps the tree and a picture."""
        last = {}

        def check():
            snap = self.snapshot()
            last["snap"] = snap
            return condition(snap)
        try:
            return wait_until(check, timeout, what, 0.2)
        except RoadFailure:
            self._keep("failed", "failed-tree.txt", [last.get("snap")])
            raise

    def settle(self, timeout=15):
        """Waits until the screen stops moving (two readings in a row alike), as a person waits for a screen
        to finish sliding in before touching it. What moves by itself is left out, as a person does not wait
        for it: strips of pages that turn by themselves (home's banners) and running countdowns. Where a
        reading takes seconds, they would change between any two readings."""
        last = {}

        def alike():
            snap = self.snapshot()
            key = [(n.role, name_at_rest(n.name), n.box, n.showing) for n in at_rest(snap.nodes)]
            same = key == last.get("key")
            last["key"] = key
            last["before"], last["snap"] = last.get("snap"), snap
            return snap if same else None
        try:
            return wait_until(alike, timeout, "the screen to settle", 0.15)
        except RoadFailure:
            # The last two readings, to see what kept moving.
            self._keep("unsettled", "unsettled-trees.txt", [last.get("before"), last.get("snap")])
            raise

    def _keep(self, label, file_name, readings):
        """What a failed wait saw last: a picture of the window and the readings it took (none where it took
        none), one after the other."""
        self.shot(label)
        dumps = [reading.dump() for reading in readings if reading is not None]
        if dumps:
            with open(os.path.join(self.out_dir, file_name), "w") as f:
                f.write("\n\n".join(dumps) + "\n")

    def wait_for(self, role=None, name=None, contains=None, timeout=20):
        """The object of that role and name, once a person sees it."""
        label = " ".join(filter(None, [role, repr(name) if name else None, f"containing {contains!r}" if contains else None]))
        return self.wait(lambda s: s.find(role, name, contains), f"{label} to show", timeout)

    def wait_text(self, text, timeout=20):
        return self.wait(lambda s: s.find(contains=text), f"the text {text!r} to show", timeout)

    def wait_notice(self, text, since, timeout=20):
        """A notice holding `text` shown after `since` (`notices.mark()`), seen in the tree or heard as it
        showed: a notice may come and go between two readings of the tree."""
        return self.wait(lambda s: s.find("notification", contains=text) or self.notices.since(since, text),
                         f"the notice {text!r} to show", timeout)

    def wait_gone(self, role=None, name=None, contains=None, timeout=20):
        return self.wait(lambda s: s.find(role, name, contains) is None, f"{role} {name or contains!r} to go", timeout)

    def reveal(self, role=None, name=None, contains=None, timeout=20):
        """Scrolls the object into view as a screen reader's 'show on screen' does, then waits until it shows."""
        def shown(snap):
            node = snap.find(role, name, contains)
            if node is not None:
                return node
            for hidden in snap.find_all(role, name, contains, showing=False):
                if "Show On Screen" in hidden.actions:
                    self._act(hidden, "Show On Screen")
            return None
        return self.wait(shown, f"{role} {name or contains!r} to be shown", timeout)

    def _act(self, node, action_name):
        action = node.acc.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == action_name:
                try:
                    action.doAction(i)
                except GLib.Error as error:
                    # The program answers once the action's work is done; a screen it opens may keep it
                    # longer than the bus waits (a web page's engine starting). The action was delivered:
                    # what follows waits for its outcome.
                    if "Did not receive a reply" not in str(error):
                        raise
                return
        raise RoadFailure(f"{node.describe()} has no action {action_name!r}")

    def press(self, role=None, name=None, contains=None, timeout=20):
        """Presses an object a person sees, through its press action: waits until it shows and can be
        pressed, scrolling it into view (show on screen) where it lies in a scroll view."""
        def ready(snap):
            # A HUD takes the touches while it shows: a person waits until it has gone.
            if any(n.role in HUDS for n in snap.nodes):
                return None
            for node in snap.find_all(role, name, contains):
                if not node.pressable:
                    continue
                cover = snap.covering_control(node)
                if cover is None:
                    return node
                # Under a bar of buttons over the list: a person scrolls the list to bring it out.
                self._scroll_out(node, cover)
                return None
            anywhere = snap.find_all(role, name, contains, showing=False)
            # A pop-up that came over the screen hides what lies under it, from a screen reader as from a
            # finger: a person closes it first.
            popup = self.popup_close(snap) if self.popup_close else None
            if not anywhere and popup is not None and popup.pressable:
                self._act(popup, "Press")
                return None
            for node in anywhere:
                if node.pressable and "Show On Screen" in node.actions:
                    self._act(node, "Show On Screen")
                    break
            return None
        label = " ".join(filter(None, [str(role) if role else None, repr(name) if name else None,
                                       f"containing {contains!r}" if contains else None]))
        self.settle()
        node = self.wait(ready, f"{label} to be pressable", timeout)
        self._act(node, "Press")
        return node

    def _scroll_out(self, node, cover):
        """Scrolls the nearest scroll view holding `node` away from the control that covers it."""
        parent = node.parent
        while parent is not None and "Scroll Down" not in parent.actions:
            parent = parent.parent
        if parent is None:
            return
        self._act(parent, "Scroll Down" if cover.center[1] >= node.center[1] else "Scroll Up")

    def press_beside(self, text, timeout=20):
        """Presses the control that a label names by standing beside it (a button without text of its own in
        the label's row, a picture button over its caption): the pressable object nearest to the label's
        rectangle, not the row that holds both."""
        def nearest(snap):
            label = snap.find("label", contains=text)
            if label is None or any(n.role in HUDS for n in snap.nodes):
                return None
            holders = set()
            parent = label.parent
            while parent is not None:
                holders.add(id(parent))
                parent = parent.parent
            candidates = [n for n in snap.nodes if n.pressable and snap.seen(n) and id(n) not in holders]
            return min(candidates, key=lambda n: _distance(n.box, label.box), default=None)
        self.settle()
        node = self.wait(nearest, f"the control beside {text!r}", timeout)
        self._act(node, "Press")
        return node

    def click(self, node):
        """A real click of the mouse in the middle of the object."""
        x, y = node.center
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)

    def type_into(self, node, text):
        """Replaces the text of a text input (focusing it, as typing does)."""
        node.acc.queryEditableText().setTextContents(text)

        # The input is found again as the same object, by its name or by its place: the screen may move it out
        # of the keyboard's way as it takes the focus, and an input named by its hint is named so only while it
        # holds nothing.
        def typed(snap):
            for n in snap.nodes:
                if n.editable and (n.acc == node.acc or (n.name and n.name == node.name) or
                                   (not n.name and n.box == node.box)):
                    return n.value == text or (n.role == "password text" and len(n.value) == len(text))
            return False
        self.wait(typed, f"{text!r} to be typed into {node.name!r}")

    def fill(self, name, text, timeout=20, holding=None):
        """Types into the text field named `name` (its label, or its placeholder while it holds nothing) once
        the screen has settled; where `holding` is given, into the one that holds it (a field its screen filled
        in, whose placeholder gave way to what it holds)."""
        self.settle()
        field = self.reveal(("text", "entry", "password text"), name if holding is None else None, holding,
                            timeout=timeout)
        self.type_into(field, text)
        return field

    def shot(self, label):
        """A picture of the window as it is now: the part of the screen where the window is."""
        self.step += 1
        print(f"{time.monotonic() - self.started:6.1f}s  step {self.step:02d} {label}", flush=True)
        path = os.path.join(self.out_dir, f"{self.step:02d}-{label}.png")
        try:
            x, y, w, h = Node(self.window_acc, 0).box
        except Exception:
            return None
        # The root window always exists: import never waits for a window to be picked with the mouse.
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return path
