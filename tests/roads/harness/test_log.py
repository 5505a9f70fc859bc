"""The lines of a road's program output that fail the road (log.py), judged on lines as the program writes
them.

    python3 tests/roads/harness/test_log.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness.log import unexpected_lines  # noqa: E402


class UnexpectedLines(unittest.TestCase):
    CASES = [
        # (line, fails the road)
        ("qt warning: qt.accessibility.atspi: Accessible invalid: QAccessibleInterface(0x55d0) "
         "\"/org/a11y/atspi/accessible/2147483712\"", True),
        ("qt warning: qt.accessibility.atspi: Could not find accessible on path: "
         "\"/org/a11y/atspi/accessible/2147483712\"", True),
        ("Qt AtSpiAdaptor: Accessible invalid: QAccessibleInterface(0x55d0)", True),
        ("qt warning: QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\"", True),
        ("qt critical: QWidget::repaint: Recursive repaint detected", True),
        ("2026-12-15 01:02:03.456 warn  ZOPNetAPIManager.cpp:88 fail: the gateway did not answer", True),
        ("2026-12-15 01:02:03.456 error RQNetAPIClient.cpp:40 send: no route", True),
        ("[1234:1266:1215/010203.456789:ERROR:gpu_init.cc(523)] Passthrough is not supported", True),
        # Expected, each for its reason (log.EXPECTED).
        ("qt warning: No suitable graphics backend found", False),
        ("[11831:16873:1215/022440.273779:ERROR:ssl_client_socket_impl.cc(999)] handshake failed; returned -1, "
         "SSL error code 1, net_error -202", False),
        ("[11831:16873:1215/022440.273779:ERROR:ssl_client_socket_impl.cc(999)] handshake failed; returned -1, "
         "SSL error code 1, net_error -101", True),
        ("2026-12-15 01:02:03.456 info  AppDelegate.cpp:12 start: started", False),
        ("2026-12-15 01:02:03.456 debug ZOPHomeViewController.cpp:40 load: home", False),
        ("qt debug: a message for developers", False),
        ("SMS code for 13800000000: 123456", False),
    ]

    def test_each_line(self):
        for line, fails in self.CASES:
            with self.subTest(line=line):
                self.assertEqual(unexpected_lines([line]) == [line], fails)

    def test_all_that_fail_are_named_in_order(self):
        lines = [line for line, _ in self.CASES]
        self.assertEqual(unexpected_lines(lines), [line for line, fails in self.CASES if fails])


if __name__ == "__main__":
    unittest.main()
