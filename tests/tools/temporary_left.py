#!/usr/bin/env python3
"""What a test run left behind in the shared temporary folder.

Every test runs with a temporary folder of its own under the build tree (tests/support/programs/
OwnTemporaryFolder.cpp), so a run writes nothing into the shared one, where two runs on one machine, or two
test programs at once, would write over each other's files.

    temporary_left.py start <stamp>                 the run's first test: notes when the run began
    temporary_left.py check <stamp> <own folders>   its last: fails on what the run left

The check fails on an entry of the shared temporary folder that bears a name this project's tests and
programs make and that was made or changed since the run began (other programs of the machine write there
too), and on a test's own folder that is still there once every test has ended.
"""

import fnmatch
import os
import sys
import tempfile
import time

# The names the project's tests, benchmarks and programs give what they write into a temporary folder.
KNOWN = [
    "*-parameters.json",
    "dop_background.png",
    "Quilvane-*",
    "gateway-test-*",
    "gateway-bench-*",
    "connection-bench-*",
    "resident-gateway-*",
    "qv-tls-*",
    "qv-bench-*",
    "qv-calendar-*",
    "road-*",
]

# How long a test's guard may take to remove the folder of a test killed at the end of the run.
GUARD_SECONDS = 20


def ours(name):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in KNOWN)


def left_in(shared, since):
    found = []
    for entry in sorted(os.listdir(shared)):
        if not ours(entry):
            continue
        try:
            info = os.lstat(os.path.join(shared, entry))
        except FileNotFoundError:
            continue
        if max(info.st_mtime, info.st_ctime) >= since:
            found.append(entry)
    return found


def own_folders_left(root):
    deadline = time.monotonic() + GUARD_SECONDS
    while True:
        left = sorted(os.listdir(root)) if os.path.isdir(root) else []
        if not left or time.monotonic() > deadline:
            return left
        time.sleep(0.2)


def main(argv):
    if len(argv) == 3 and argv[1] == "start":
        with open(argv[2], "w") as stamp:
            stamp.write(repr(time.time()))
        return 0
    if len(argv) != 4 or argv[1] != "check":
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[2]) as stamp:
        # A second of margin for file systems that keep coarse times.
        since = float(stamp.read()) - 1
    shared = tempfile.gettempdir()
    failed = False
    for entry in left_in(shared, since):
        print(f"left in {shared}: {entry}")
        failed = True
    for entry in own_folders_left(argv[3]):
        print(f"a test's own temporary folder was not removed: {os.path.join(argv[3], entry)}")
        failed = True
    if not failed:
        print(f"nothing left in {shared}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
