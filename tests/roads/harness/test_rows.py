"""Which rows of a list a snapshot reads (rows.py): the list holds one object for each row, made by the program
for a row out of sight only when asked for; a snapshot reads the rows that have a cell and those in the box.

    python3 tests/roads/harness/test_rows.py
"""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness.rows import list_rows  # noqa: E402

ROW = 44
LIST_BOX = (0, 100, 375, 440)


class Row:
    """A row's object: named where the row has a cell, nameless and empty out of sight."""

    def __init__(self, index, made):
        self.index = index
        self.name = f"地点 {index + 1}" if made else ""
        self.childCount = 0
        self.box = (0, LIST_BOX[1] + index * ROW, 375, ROW)


class List:
    """A list of `count` rows scrolled down by `first_shown` rows; its cells are the rows in the box and
    `kept` more on each side."""

    def __init__(self, count, first_shown, kept=1):
        shown = LIST_BOX[3] // ROW
        made = range(max(0, first_shown - kept), min(count, first_shown + shown + kept))
        self.made = list(made)
        self.rows = [Row(i, i in made) for i in range(count)]
        for row in self.rows:
            x, y, w, h = row.box
            row.box = (x, y - first_shown * ROW, w, h)
        self.asked = set()

    @property
    def childCount(self):
        return len(self.rows)

    def getChildAtIndex(self, i):
        self.asked.add(i)
        return self.rows[i]


class ListRows(unittest.TestCase):
    def test_the_rows_with_cells_are_read_and_few_others_asked_for(self):
        cases = [
            # rows, scrolled down by
            (1000, 0),
            (1000, 500),
            (1000, 990),
            (8, 0),
            (3, 0),
            (0, 0),
        ]
        for count, first_shown in cases:
            with self.subTest(count=count, first_shown=first_shown):
                rows = List(count, min(first_shown, max(0, count - 1)))
                read = list_rows(rows, LIST_BOX, lambda row: row.box)
                self.assertEqual([row.index for row in read], rows.made)
                halving = math.ceil(math.log2(count + 1)) if count else 0
                self.assertLessEqual(len(rows.asked - set(rows.made)), halving + 2)


if __name__ == "__main__":
    unittest.main()
