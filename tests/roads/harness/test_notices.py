"""Which events the road keeps as notices heard (notices.py): a notification that shows or takes a new text,
not one that hides, nor another object.

    python3 tests/roads/harness/test_notices.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness.notices import Notices  # noqa: E402


class Source:
    def __init__(self, role, name):
        self.role, self.name = role, name

    def get_role_name(self):
        return self.role

    def get_name(self):
        return self.name


class Event:
    def __init__(self, type, role, name, detail1=0):
        self.type, self.source, self.detail1 = type, Source(role, name), detail1


SHOWS = "object:state-changed:showing"
RENAMED = "object:property-change:accessible-name"


class Heard(unittest.TestCase):
    def test_events(self):
        cases = [
            (Event(SHOWS, "notification", "头像更新成功", 1), ["头像更新成功"]),
            (Event(RENAMED, "notification", "该商品每天限购2份"), ["该商品每天限购2份"]),
            (Event(SHOWS, "notification", "头像更新成功", 0), []),  # hides
            (Event(SHOWS, "label", "头像更新成功", 1), []),
            (Event(SHOWS, "notification", "", 1), []),
        ]
        for event, heard in cases:
            with self.subTest(type=event.type, role=event.source.role, shows=event.detail1):
                notices = Notices()
                notices._event(event)
                self.assertEqual(notices.heard, heard)

    def test_since_a_mark(self):
        notices = Notices()
        notices._event(Event(SHOWS, "notification", "请先登录", 1))
        mark = notices.mark()
        self.assertFalse(notices.since(mark, "请先登录"))
        notices._event(Event(RENAMED, "notification", "头像更新成功"))
        self.assertTrue(notices.since(mark, "更新成功"))
        self.assertTrue(notices.since(0, "请先登录"))


if __name__ == "__main__":
    unittest.main()
