"""What a road's settling compares between two readings (tree.py): everything but the strips of pages that
turn by themselves, the page dots over them and the times that count down by themselves.

    python3 tests/roads/harness/test_tree.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness.tree import at_rest, is_page_strip, name_at_rest  # noqa: E402


class Node:
    def __init__(self, role, box, children=(), name=""):
        self.role = role
        self.name = name
        self.box = box
        self.parent = None
        self.children = list(children)
        for child in self.children:
            child.parent = self

    def all(self):
        """This node and all inside it, in reading order."""
        found = [self]
        for child in self.children:
            found += child.all()
        return found


def banner(offset=0):
    """Home's banner strip of four pages, the second shown, `offset` pixels into a turn."""
    return Node("panel", (0, 64, 375, 150),
                [Node("list item", (x - offset, 64, 375, 150), name=f"页 {i}")
                 for i, x in enumerate((-375, 0, 375, 750))])


def home(offset=0, page=2):
    """A window holding a banner strip, its page dots over it, a list of rows and a tab bar."""
    rows = Node("list", (0, 214, 375, 400), [Node("list item", (0, 214 + 80 * i, 375, 80)) for i in range(3)])
    dots = Node("label", (0, 194, 375, 20), name=f"第 {page} 页，共 4 页")
    tabs = Node("page tab list", (0, 618, 375, 49), [Node("page tab", (94 * i, 618, 94, 49)) for i in range(4)])
    return Node("frame", (0, 0, 375, 667), [rows, banner(offset), dots, tabs])


class StripTest(unittest.TestCase):
    def test_which_nodes_are_strips_of_pages(self):
        cases = [
            ("a banner at rest", banner(), True),
            ("a banner halfway through a turn", banner(offset=187), True),
            ("a list of rows as wide as the list, one under another", home().children[0], False),
            ("a row of buttons narrower than their bar", home().children[3], False),
            ("a single page", Node("panel", (0, 0, 375, 150), [Node("list item", (0, 0, 375, 150))]), False),
            ("pages that are not list items", Node("panel", (0, 0, 375, 150),
                                                   [Node("image", (x, 0, 375, 150)) for x in (0, 375)]), False),
            ("a strip with no width", Node("panel", (0, 0, 0, 0),
                                           [Node("list item", (0, 0, 0, 0)) for _ in range(2)]), False),
        ]
        for what, node, expected in cases:
            with self.subTest(what):
                self.assertEqual(is_page_strip(node), expected)

    def test_at_rest_leaves_out_the_pages_and_their_dots_only(self):
        window = home()
        nodes = window.all()[1:]
        kept = at_rest(nodes)
        left_out = [n for n in nodes if n not in kept]
        strip = window.children[1]
        self.assertEqual(left_out, strip.children + [window.children[2]])
        self.assertIn(strip, kept)
        self.assertTrue(all(n in kept for n in window.children[0].all() + window.children[3].all()))

    def test_a_turn_alone_leaves_the_readings_alike_and_a_screen_sliding_in_does_not(self):
        def key(window):
            return [(n.role, n.name, n.box) for n in at_rest(window.all()[1:])]
        self.assertEqual(key(home()), key(home(offset=120, page=3)))

        sliding = home()
        for node in sliding.all()[1:]:
            x, y, w, h = node.box
            node.box = (x + 90, y, w, h)
        self.assertNotEqual(key(home()), key(sliding))


class RunningTimeTest(unittest.TestCase):
    def test_only_times_that_run_by_themselves_are_masked(self):
        cases = [
            ("a code button counting down", "59s", "58s", True),
            ("a countdown in a cell's name", "距结束 01:02:03 烟台红富士苹果", "距结束 01:02:02 烟台红富士苹果", True),
            ("a price", "¥ 29.9", "¥ 39.9", False),
            ("a count of goods", "购物车 1", "购物车 2", False),
            ("a page of a strip", "第 1 页，共 4 页", "第 2 页，共 4 页", False),
            ("a weight in a name", "有机小白菜 500g", "有机小白菜 250g", False),
            ("a name with letters after the digits", "5s店", "6s店", False),
        ]
        for what, before, after, alike in cases:
            with self.subTest(what):
                self.assertEqual(name_at_rest(before) == name_at_rest(after), alike)


if __name__ == "__main__":
    unittest.main()
