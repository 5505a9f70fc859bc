#!/usr/bin/env python3
"""What a test run left behind in /tmp, and of the tests' own temporary folders.

Every test runs with a temporary folder of its own under the build tree and, where the system allows it, a
/tmp of its own (tests/support/programs/OwnTemporaryFolder.cpp, PrivateTmp.h). What a test writes into /tmp by
its fixed name, past its temporary folder, would meet other runs and other programs on a machine whose /tmp
the test shares: its runner notes in the record each entry a test left in its /tmp. Other programs of the
machine write into the machine's /tmp as they please: nothing of theirs is ever taken for the run's.

    temporary_left.py start <stamp>                 the run's first test: notes when the run began
    temporary_left.py check <stamp> <own folders>   its last: fails on what the run left

The check fails on each entry a test of the run left in its /tmp, and on a test's own folder that is still
there once every test has ended. Where the tests had the machine's /tmp, what they wrote there cannot be told
from other programs' files: the check says so and is skipped (exit status 77).
"""

import os
import sys
import time

# The runner's record in the folder of the tests' own folders: "<time>\t<kind>\t<test>\t<text>".
RECORD = "left-in-tmp"
# What the system itself keeps in /tmp: the display servers' socket folders, which an X server a test starts
# makes in a /tmp without them.
SYSTEMS = {".X11-unix", ".ICE-unix", ".XIM-unix", ".font-unix"}
# How long a test's guard may take to remove the folder of a test killed at the end of the run.
GUARD_SECONDS = 20
SKIPPED = 77


def recorded(root, since):
    """The record's lines of this run: (kind, test, text)."""
    found = []
    try:
        with open(os.path.join(root, RECORD), encoding="utf-8", errors="replace") as record:
            for line in record:
                fields = line.rstrip("\n").split("\t", 3)
                if len(fields) == 4 and fields[0].isdigit() and int(fields[0]) >= since:
                    found.append(tuple(fields[1:]))
    except FileNotFoundError:
        pass
    return found


def own_folders_left(root):
    def left():
        if not os.path.isdir(root):
            return []
        return sorted(entry for entry in os.listdir(root) if entry != RECORD)
    deadline = time.monotonic() + GUARD_SECONDS
    while True:
        found = left()
        if not found or time.monotonic() > deadline:
            return found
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
        # The record counts whole seconds.
        since = int(float(stamp.read())) - 1
    root = argv[3]
    failed = False
    for entry in own_folders_left(root):
        print(f"a test's own temporary folder was not removed: {os.path.join(root, entry)}")
        failed = True
    lines = recorded(root, since)
    for kind, test, entry in lines:
        if kind == "left" and entry not in SYSTEMS:
            print(f"left in /tmp by {test}: {entry}")
            failed = True
    shared = sorted({(test, why) for kind, test, why in lines if kind == "shared"})
    if shared:
        print(f"{len(shared)} test program(s) had the machine's /tmp, e.g. {shared[0][0]}: {shared[0][1]}; what they "
              "wrote there cannot be told from other programs' files and was not checked")
    try:
        os.remove(os.path.join(root, RECORD))
    except FileNotFoundError:
        pass
    if failed:
        return 1
    if shared:
        return SKIPPED
    print("no test left anything in /tmp")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
