"""What a failed road says on its own output, which ctest shows with --output-on-failure: what it saw of the
window as it failed (the object with the keyboard's focus, the texts a person sees), the end of the program's
output and where its pictures and whole logs are. What it waited for is in the failure itself (harness/waiting.py,
and keeper.py for a road stopped from outside). Bounded, so that a failure on a small machine explains itself
in a screenful or two; the whole reading of the window goes to last-tree.txt beside the pictures."""

import glob
import os
import time

from .screen import Snapshot

# Real seconds the report spends reading the window at most: a program that hangs answers no call.
READING_SECONDS = 20
# How many of the texts that show, and of the last lines of the program's output, the report holds.
TEXTS = 40
TAIL_LINES = 40
# Characters of one text or line at most.
LINE_CHARS = 240


class _OutOfTime(Exception):
    pass


def short(text, limit=LINE_CHARS):
    """`text`, cut at `limit` characters."""
    return text if len(text) <= limit else text[:limit] + f"... ({len(text)} characters)"


def _read_window(screen, deadline):
    """The window as it is now, or, where it cannot be read in time, as the road last read it."""
    def between():
        if time.monotonic() > deadline:
            raise _OutOfTime()
    try:
        return Snapshot(screen.window_acc, between), "now"
    except Exception:  # the program gone, hung, or its window going away
        return screen.last_reading, "as the road last read it"


def seen(screen, out_dir, reading_seconds=READING_SECONDS):
    """What the window shows as the road fails (call it while the program still runs): lines to print, and
    the whole reading in last-tree.txt in `out_dir`."""
    if screen is None or screen.window_acc is None:
        return ["the road never found the program's window"]
    # Half the time to read the window again, the rest to describe what was read.
    started = time.monotonic()
    snap, when = _read_window(screen, started + reading_seconds / 2)
    deadline = started + reading_seconds
    if snap is None:
        return ["the road could not read the program's window"]
    focused, texts, described = [], [], [snap.window.describe()]
    try:
        for node in snap.nodes:
            if time.monotonic() > deadline:
                described.append("... (reading cut short: the program answered too slowly)")
                break
            described.append("  " * node.depth + node.describe())
            if node.focused:
                focused.append(node.describe() + ("" if snap.seen(node) else " (not seen)"))
            elif node.name and snap.seen(node):
                texts.append(node.name)
    except Exception as error:  # the bus or the tree going away under the reading
        described.append(f"... (reading cut short: {error})")
    with open(os.path.join(out_dir, "last-tree.txt"), "w") as f:
        f.write("\n".join(described) + "\n")
    lines = [f"the window {when}: {short(snap.window.describe())}",
             "  the keyboard's focus: " + ("; ".join(short(f) for f in focused) if focused else "on nothing seen")]
    shown = " | ".join(short(text, 60) for text in texts[:TEXTS])
    more = f" (and {len(texts) - TEXTS} more)" if len(texts) > TEXTS else ""
    lines.append(f"  it shows {len(texts)} texts: {shown}{more}")
    return lines


def where(out_dir, program):
    """Where the road's pictures and whole logs are."""
    pictures = sorted(glob.glob(os.path.join(out_dir, "*.png")))
    lines = [f"the road's folder: {out_dir}"]
    if pictures:
        lines.append(f"  {len(pictures)} pictures, the last {os.path.basename(pictures[-1])}")
    logs = sorted(os.path.basename(p) for p in glob.glob(os.path.join(out_dir, "*.txt")) +
                  glob.glob(os.path.join(out_dir, "*.log")))
    if logs:
        lines.append("  " + ", ".join(logs))
    log_file = program.log_file() if program is not None else None
    if log_file:
        lines.append(f"  the program's own log: {log_file}")
    return lines


def tail(program):
    """The last lines of the program's output (tools/run.sh, the program and its gateway)."""
    output = program.output() if program is not None else []
    if not output:
        return ["the program said nothing"]
    lines = output[-TAIL_LINES:]
    head = f"the last {len(lines)} of {len(output)} lines of the program's output (program.log):"
    return [head] + ["  " + short(line) for line in lines]
