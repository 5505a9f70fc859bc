#!/usr/bin/python3
"""Runs one road through the real program: its own virtual display, session bus and accessibility bus, a fresh
data folder, the gateway and the program started by tools/run.sh as ./x run starts them. Screenshots, the
program's output and, on failure, the tree as last read go to <out>/<road>/; a failure says on the road's
output what it waited for, what it saw last and where the rest is (harness/report.py).

    python3 tests/roads/road.py --build build --out build/roads first_start
"""

import argparse
import math
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.desktop import Desktop  # noqa: E402
from harness.keeper import CTEST_MARGIN, end_descendants, keep, stopping, tie_walker  # noqa: E402
from harness import report  # noqa: E402
from harness.log import unexpected_lines  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.reader import Reader  # noqa: E402
from harness.screen import Screen  # noqa: E402
from harness.session import start_session_bus  # noqa: E402
from harness.pace import longest  # noqa: E402
from harness.waiting import RoadFailure, RoadStopped  # noqa: E402
import walks  # noqa: E402


class Road:
    """What a road's steps use: the screen, the program and the road's folder."""

    def __init__(self, screen, program, out_dir, reader=None):
        self.screen = screen
        self.program = program
        self.out_dir = out_dir
        self.reader = reader


WALKER = "QV_ROAD_WALKER"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build")
    parser.add_argument("--out")
    parser.add_argument("--list", action="store_true",
                        help="each road's name and the seconds ctest gives it (name=seconds;...)")
    parser.add_argument("--limit", type=float,
                        help="the road's time in seconds of a quiet machine, in place of its own")
    parser.add_argument("road", nargs="?", choices=sorted(walks.ROADS))
    args = parser.parse_args()
    if args.list:
        print(";".join(f"{road}={ctest_timeout(road)}" for road in walks.ROADS))
        return 0
    if not (args.build and args.out and args.road):
        parser.error("--build, --out and a road are needed")
    limit = args.limit if args.limit is not None else time_limit(args.road)
    if os.environ.get(WALKER) != "1":
        # This process keeps the road: the walk runs in a process of its own beneath it (harness/keeper.py).
        env = dict(os.environ)
        env[WALKER] = "1"
        # A session bus of the road's own, beneath the keeper, which ends it and all it started.
        env = start_session_bus(env)
        return keep([sys.executable, os.path.abspath(__file__), *sys.argv[1:]], env, limit)
    return walk(args, limit)


def time_limit(road):
    """Seconds of a quiet machine the road may take (harness/pace.py) before it is stopped."""
    return walks.TIME_LIMITS.get(road, 240)


def ctest_timeout(road):
    """The real seconds ctest gives a road: its time on the slowest machine the pace allows, and the keeper's
    time to stop it and its world (it stops itself first)."""
    return math.ceil(longest(time_limit(road)) + CTEST_MARGIN)


def walk(args, limit):
    """The road's walk, in the keeper's walker process."""
    # A road that runs out of time (the keeper says so) says where and still stops its program and display.
    tie_walker(limit)
    out_dir = os.path.abspath(os.path.join(args.out, args.road))
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    desktop = Desktop(out_dir)
    program = Program(args.build, out_dir, walks.ENVIRONMENTS.get(args.road))
    screen = Screen(out_dir, walks.common.popup_close)
    reader = Reader(out_dir) if args.road in walks.WITH_READER else None
    started = time.monotonic()
    status = 1
    seen = []
    why = "the road ended before its end"
    ended_by_itself = False
    try:
        desktop.start()
        if reader is not None:
            reader.start()
        program.start()
        screen.attach()
        walks.ROADS[args.road](Road(screen, program, out_dir, reader))
        status = 0
    except (RoadFailure, RoadStopped) as failure:
        print(f"road {args.road} FAILED: {failure}", file=sys.stderr)
        traceback.print_exc()
        why = str(failure)
    except Exception as error:
        traceback.print_exc()
        why = f"{type(error).__name__}: {error}"
    finally:
        stopping()
        if status != 0:
            # What the window showed as the road failed, read while the program still runs.
            ended_by_itself = program.exited()
            seen = failure_view(screen, out_dir)
        program.stop()
        if reader is not None:
            reader.stop()
        desktop.stop()
        left = end_descendants()
        if left:
            print(f"the road's world left {len(left)} process(es) behind: ended ({', '.join(left)})",
                  file=sys.stderr)
    # The whole output, its end included: what the program said while it stopped counts too.
    unexpected = unexpected_lines(program.output(), walks.EXPECTED_LINES.get(args.road, ()))
    if unexpected:
        status = 1
        why = f"the program's output holds {len(unexpected)} line(s) it should not (above)"
        print(f"road {args.road} FAILED: the program's output holds {len(unexpected)} line(s) it should not "
              "(stale objects handed to the accessibility bridge, or warnings not expected; "
              "tests/roads/harness/log.py):\n  " + "\n  ".join(unexpected[:40]), file=sys.stderr)
    print(f"road {args.road}: {'passed' if status == 0 else 'failed'} in {time.monotonic() - started:.1f}s; "
          f"screenshots in {out_dir}", flush=True)
    if status != 0:
        lines = [f"---- road {args.road} failed: what it waited for, saw and said ----", report.short(why, 2000),
                 *seen]
        if ended_by_itself:
            code = program.process.returncode
            signal_note = f" (signal {code - 128})" if code > 128 else ""
            lines.append(f"tools/run.sh had ended by itself with status {code}{signal_note}")
        lines += report.tail(program) + report.where(out_dir, program) + [f"---- end of road {args.road} ----"]
        print("\n".join(lines), file=sys.stderr, flush=True)
    return status


def failure_view(screen, out_dir):
    """What the window shows now and a picture of it, for a road that failed (harness/report.py)."""
    try:
        if screen.window_acc is not None:
            screen.shot("road-failed")
        return report.seen(screen, out_dir)
    except Exception as error:  # the report never hides the failure it reports
        return [f"the window could not be read: {error}"]


if __name__ == "__main__":
    sys.exit(main())
