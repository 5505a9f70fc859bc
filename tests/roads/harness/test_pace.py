"""The pace a road's limits follow (pace.py): seconds of the quiet machine pass slower by the machine's
slowness, read from the start's measure and the load, within the bounds.

    python3 tests/roads/harness/test_pace.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness import pace  # noqa: E402


class FakeClock:
    def __init__(self):
        self.now = 100.0

    def __call__(self):
        return self.now


class Pacing(unittest.TestCase):
    def test_slowness_is_the_larger_reading_within_bounds(self):
        # (measured at the start, load per core, slowness)
        cases = [(1.0, 0.2, 1.0), (2.0, 0.5, 2.0), (1.0, 2.5, 2.5), (1.5, 9.0, pace.SLOWEST),
                 (0.5, 0.5, 1.0), (7.0, 1.0, pace.SLOWEST)]
        for start, load, slowness in cases:
            with self.subTest(start=start, load=load):
                clock = FakeClock()
                self.assertEqual(pace.Pace(pace._bounded(start), lambda: pace._bounded(load), clock).slowness(),
                                 slowness)

    def test_quiet_seconds_pass_slower_on_a_slow_machine(self):
        clock = FakeClock()
        loads = iter([1.0, 2.0, 2.0, 3.0])
        paced = pace.Pace(1.0, lambda: next(loads), clock)
        self.assertEqual(paced.quiet_time(), 0.0)
        clock.now += 10  # at 2 times slower: 5 quiet seconds
        self.assertAlmostEqual(paced.quiet_time(), 5.0)
        clock.now += 4  # still 2 times slower
        self.assertAlmostEqual(paced.quiet_time(), 7.0)
        clock.now += 9  # 3 times slower
        self.assertAlmostEqual(paced.quiet_time(), 10.0)

    def test_the_load_is_read_again_after_a_while_only(self):
        clock = FakeClock()
        reads = []
        paced = pace.Pace(1.0, lambda: reads.append(1) or 2.0, clock)
        for _ in range(5):
            paced.slowness()
        clock.now += 1.0
        paced.slowness()
        self.assertEqual(len(reads), 2)

    def test_the_start_is_handed_to_the_walker(self):
        os.environ[pace.PACE_ENVIRONMENT] = "2.5"
        try:
            self.assertEqual(pace.Pace(load=lambda: 1.0).start_slowness(), 2.5)
        finally:
            del os.environ[pace.PACE_ENVIRONMENT]


if __name__ == "__main__":
    unittest.main()
