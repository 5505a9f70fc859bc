"""What a failed road says of itself (report.py): bounded however much the program said, the focus and the
texts as the window shows them, and a window that answers too slowly read no longer than allowed.

    python3 tests/roads/harness/test_report.py
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import pyatspi  # noqa: E402

from harness import report  # noqa: E402
from harness.screen import Snapshot  # noqa: E402

WINDOW = (0, 0, 375, 667)


class Clock:
    def __init__(self):
        self.now = 0.0

    def monotonic(self):
        return self.now


class States:
    def __init__(self, states):
        self.states = states

    def contains(self, state):
        return state in self.states


class Box:
    def __init__(self, box):
        self.x, self.y, self.width, self.height = box


class Acc:
    """An object of the program's window as the bus offers it. Reading what it is costs `cost` seconds of
    `clock` (a program that answers slowly)."""

    def __init__(self, role, name, box, states=(), children=(), clock=None, cost=0.0):
        self.role, self.name, self.box = role, name, box
        self.states = {pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE, *states}
        self.children = list(children)
        self.clock, self.cost = clock, cost

    def getRoleName(self):
        if self.clock is not None:
            self.clock.now += self.cost
        return self.role

    @property
    def childCount(self):
        return len(self.children)

    def getChildAtIndex(self, i):
        return self.children[i]

    def getState(self):
        return States(self.states)

    def queryComponent(self):
        acc = self

        class Component:
            def getExtents(self, _):
                return Box(acc.box)
        return Component()

    def queryAction(self):
        raise NotImplementedError

    def queryText(self):
        raise NotImplementedError


class Program:
    def __init__(self, lines):
        self.lines = lines

    def output(self):
        return self.lines

    def log_file(self):
        return None


class Screen:
    def __init__(self, window_acc, last_reading=None):
        self.window_acc = window_acc
        self.last_reading = last_reading


def window(labels, focused, clock=None, cost=0.0):
    children = [Acc("label", text, (0, 8 * i, 375, 8), clock=clock, cost=cost) for i, text in enumerate(labels)]
    children.append(Acc("push button", focused, (0, 600, 375, 44), {pyatspi.STATE_FOCUSED}, clock=clock,
                        cost=cost))
    return Acc("frame", "Quilvane", WINDOW, children=children, clock=clock, cost=cost)


class Report(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp(prefix="road-report-")
        self.addCleanup(shutil.rmtree, self.out, ignore_errors=True)
        self.clock = Clock()
        self.real_time = report.time
        report.time = self.clock

    def tearDown(self):
        report.time = self.real_time

    def test_the_tail_is_bounded_however_much_was_said(self):
        # (lines said, characters each, lines in the report)
        cases = [(0, 0, 1), (3, 10, 4), (5000, 20000, report.TAIL_LINES + 1)]
        for count, width, expected in cases:
            with self.subTest(count=count, width=width):
                lines = report.tail(Program([f"{i} " + "x" * width for i in range(count)]))
                self.assertEqual(len(lines), expected)
                self.assertTrue(all(len(line) < report.LINE_CHARS + 40 for line in lines))
                if count:
                    self.assertTrue(lines[-1].startswith(f"  {count - 1} "), lines[-1])

    def test_the_focus_and_the_texts_that_show(self):
        lines = report.seen(Screen(window(["首页", "购物车"], "结算")), self.out)
        said = "\n".join(lines)
        self.assertIn("the window now", said)
        self.assertIn("the keyboard's focus: push button '结算'", said)
        self.assertIn("it shows 2 texts: 首页 | 购物车", said)
        with open(os.path.join(self.out, "last-tree.txt")) as f:
            self.assertIn("push button '结算'", f.read())

    def test_texts_beyond_the_bound_are_counted_not_listed(self):
        labels = [f"第 {i} 行" for i in range(report.TEXTS + 25)]
        said = "\n".join(report.seen(Screen(window(labels, "结算")), self.out))
        self.assertIn(f"it shows {len(labels)} texts", said)
        self.assertIn("(and 25 more)", said)
        self.assertNotIn(labels[-1], said)

    def test_a_window_that_answers_too_slowly_is_told_as_last_read(self):
        last = Snapshot(window(["首页"], "我的"))
        slow = window(["首页"] * 50, "结算", self.clock, cost=1.0)
        lines = report.seen(Screen(slow, last), self.out, reading_seconds=10)
        said = "\n".join(lines)
        self.assertIn("as the road last read it", said)
        self.assertIn("push button '我的'", said)
        self.assertLessEqual(self.clock.now, 11)


if __name__ == "__main__":
    unittest.main()
