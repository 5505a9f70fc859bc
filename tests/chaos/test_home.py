"""The chaos run's way home (home.py) on a stand-in window whose clock the test turns: a pushed screen
still loading under a slow gateway, a pop-up that comes over the tab's root as the way arrives there, a back
button that only a tap moves.

    python3 tests/chaos/test_home.py
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "roads"))

from home import WayHome  # noqa: E402

WINDOW = (100, 50, 375, 667)
TABS = ("首页", "周边优惠", "社区生活", "我的")
# Reading the window's tree takes a while, the longer on a busy machine: meanwhile the program goes on.
READING_S = 0.3
POPUP_FADE_S = 0.5


class Node:
    def __init__(self, role, name, box, pressable=False, selected=False, children=()):
        self.role = role
        self.name = name
        self.box = box
        self.pressable = pressable
        self.selected = selected
        self.showing = True
        self.parent = None
        self.children = list(children)
        for child in self.children:
            child.parent = self

    @property
    def center(self):
        x, y, w, h = self.box
        return x + w // 2, y + h // 2

    def all(self):
        found = [self]
        for child in self.children:
            found += child.all()
        return found


class Snapshot:
    """One reading of the stand-in window, found in as the harness's snapshot finds."""

    def __init__(self, views):
        self.window = Node("frame", "Quilvane", WINDOW, children=views)
        self.nodes = self.window.all()[1:]

    def bars(self):
        return [n for n in self.nodes if n.role in ("tool bar", "page tab list") and n.showing]

    def find_all(self, role=None, name=None, contains=None, showing=True):
        def wanted(value, given):
            return given is None or value in ((given,) if isinstance(given, str) else given)
        return [n for n in self.nodes if wanted(n.role, role) and wanted(n.name, name)
                and (contains is None or contains in n.name) and (n.showing or not showing)]

    def find(self, role=None, name=None, contains=None, showing=True):
        found = self.find_all(role, name, contains, showing)
        return found[0] if found else None


def inside(box, point):
    x, y, w, h = box
    return x <= point[0] < x + w and y <= point[1] < y + h


class Program:
    """The window under a slow gateway: a stack of screens over a tab's root. Each pushed screen is the
    to-home page, its answer still on the way (its loading notice shows). `popup_after`: seconds after the
    tab's root shows again that the home advertisement, whose picture arrived meanwhile, pops up over it
    (fading in: its close button takes presses once it has). `back_press_works`: whether the back button's
    press action takes the screen back (else only a tap where it is drawn does). `root_loading`: the tab's
    root shows its own loading notice, its answer on the way too."""

    def __init__(self, root="首页", pushed=1, popup_after=None, back_press_works=True, root_loading=False):
        self.clock = 0.0
        self.tab = root
        self.pushed = pushed
        self.popup_after = popup_after
        self.back_press_works = back_press_works
        self.root_loading = root_loading
        self.popup_at = None if pushed or popup_after is None else popup_after
        self.popup_closed = False
        self.keys = []

    def popup(self):
        return self.popup_at is not None and not self.popup_closed and self.clock >= self.popup_at

    def back_box(self):
        x, y, _, _ = WINDOW
        return (x, y + 20, 70, 44)

    def views(self):
        x, y, w, h = WINDOW
        if self.pushed:
            return [Node("list", "", (x, y + 64, w, h - 64)),
                    Node("notification", "加载中...", (x, y + 64, w, h - 64)),
                    Node("tool bar", "服务到家", (x, y + 20, w, 44),
                         children=[Node("push button", "返回", self.back_box(), pressable=True)])]
        covered = self.popup()
        tabs = [Node("page tab", name, (x + 94 * i, y + h - 49, 94, 49), pressable=not covered,
                     selected=name == self.tab) for i, name in enumerate(TABS)]
        views = [Node("tool bar", "翠苑一区", (x, y + 20, w, 44)), Node("page tab list", "", (x, y + h - 49, w, 49),
                                                                  children=tabs)]
        if self.root_loading:
            views.insert(0, Node("notification", "加载中...", (x, y + 64, w, h - 113)))
        if covered:
            faded_in = self.clock >= self.popup_at + POPUP_FADE_S
            views.append(Node("dialog", "新春特惠", WINDOW, children=[
                Node("push button", "关闭", (x + 300, y + 110, 30, 30), pressable=faded_in),
                Node("push button", "新春特惠", (x + 40, y + 160, 300, 400), pressable=faded_in)]))
        return views

    def back(self):
        self.pushed -= 1
        if self.pushed == 0 and self.popup_after is not None:
            self.popup_at = self.clock + self.popup_after

    def press(self, node):
        if node.name == "返回" and self.back_press_works:
            self.back()
        elif node.name == "关闭":
            self.popup_closed = True
        elif node.role == "page tab" and not self.popup():
            self.tab = node.name

    def tap(self, x, y):
        if self.pushed and inside(self.back_box(), (x, y)):
            self.back()


class Screen:
    def __init__(self, program):
        self.program = program

    def snapshot(self):
        snap = Snapshot(self.program.views())
        self.program.clock += READING_S
        return snap

    def _act(self, node, action):
        assert action == "Press"
        self.program.press(node)


def go_home(program):
    def sleep(seconds):
        program.clock += seconds
    notes = []
    reached = WayHome(Screen(program), program.tap, program.keys.append, sleep, notes.append).go()
    return reached, notes


class WayHomeTest(unittest.TestCase):
    def test_home_is_reached_soon_past_what_a_slow_gateway_delays(self):
        # (what, the program, at most this many seconds of the program's clock)
        cases = [
            ("the to-home page loading over home", Program(), 5),
            ("two to-home pages loading over home", Program(pushed=2), 8),
            ("the advertisement pops up over home as the way arrives there", Program(popup_after=0.5), 8),
            ("the advertisement pops up over home as it is read", Program(popup_after=0.2), 8),
            ("the advertisement pops up over the nearby tab as the home tab is pressed",
             Program(root="周边优惠", popup_after=1.0), 10),
            ("the advertisement pops up over the nearby tab as the way arrives there",
             Program(root="周边优惠", popup_after=0.3), 10),
            ("the nearby tab loading its own page as the way arrives there",
             Program(root="周边优惠", root_loading=True), 6),
            ("a back button that its press does not move", Program(back_press_works=False), 8),
            ("already home", Program(pushed=0), 1),
        ]
        for what, program, within in cases:
            with self.subTest(what):
                reached, notes = go_home(program)
                self.assertTrue(reached, f"home not reached; notes: {notes}")
                self.assertEqual((program.pushed, program.tab), (0, "首页"))
                self.assertLessEqual(program.clock, within)
                self.assertEqual(notes, [])
                if program.popup_at is not None and program.clock > program.popup_at + POPUP_FADE_S:
                    self.assertTrue(program.popup_closed, "the pop-up over home was left open")

    def test_a_way_that_does_not_lead_home_gives_up(self):
        # A back button that neither its press nor a tap moves: the way ends after its steps, saying so.
        program = Program(back_press_works=False)
        program.tap = lambda x, y: None
        reached, _ = go_home(program)
        self.assertFalse(reached)
        self.assertEqual(program.pushed, 1)
        self.assertIn("Escape", program.keys)


if __name__ == "__main__":
    unittest.main()
