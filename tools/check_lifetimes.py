#!/usr/bin/env python3
"""What the compiler cannot see of a screen's lifetime: asynchronous work whose answer reaches back into an
object that may be gone by then.

Under app/, a block handed straight to asynchronous work (a server call of ZOPNetAPIManager, a delayed call,
a timer) must not capture `this`, capture by reference or by copy-all, or hold
`shared_from_this()`: it goes through core::guard(weak_from_this(), ...), which drops the answer when its
owner is gone and holds the owner while the block runs. Nor may a block test a weak pointer and let go of it
(`if (!weak.lock()) return;`): the object can go while the block still uses it.

A server call's task is kept: put into the bag of the screen that started it (bag().add), returned, or held;
a task dropped on the floor can be neither cancelled nor told apart from a newer one.

Not checked: blocks whose life the owner holds and ends itself, as a control's action or a notification
observer (its token is the owner's member and removes the observer when the owner goes).

A line may carry `// lifetime: <reason>` (or have it in the comment right above) for a deliberate exception.
Usage: tools/check_lifetimes.py [source root]
"""

import pathlib
import re
import sys

STARTERS_BEYOND_API = ("MainQueue::after", "scheduledTimerWithTimeInterval")
LAMBDA = re.compile(r"\[([^\[\]]*)\]\s*(?=\(|\{|mutable\b)")
LOCK_AND_DROP = re.compile(r"\bif\s*\(\s*!?\s*[\w.>-]+\.lock\(\)\s*[)&|]")
EXCEPTION = "// lifetime:"


def blank_comments_and_strings(text):
    """The text with comments and literals turned to spaces, so that offsets and lines still agree."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            j += 1
        else:
            i += 1
            continue
        for k in range(i, min(j, n)):
            if out[k] != "\n":
                out[k] = " "
        i = j
    return "".join(out)


def api_methods(root):
    header = root / "app/Manager/ZOPNetAPIManager.h"
    if not header.exists():
        return set()
    return set(re.findall(r"\bTask\s+(\w+)\s*\(", header.read_text(encoding="utf-8")))


def closing(code, open_at):
    depth = 0
    for k in range(open_at, len(code)):
        if code[k] == "(":
            depth += 1
        elif code[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return len(code)


def innermost_call(code, at):
    """The offset of the '(' of the innermost call around `at`, or -1."""
    depth = 0
    for k in range(at - 1, -1, -1):
        if code[k] == ")":
            depth += 1
        elif code[k] == "(":
            if depth == 0:
                return k
            depth -= 1
        elif code[k] in ";{}" and depth == 0:
            # Out of the statement (a brace ends a block, not an initialiser list here).
            if code[k] == ";":
                return -1
    return -1


def held_names(code):
    """Names bound to shared_from_this() in the file: capturing them keeps the object alive."""
    names = set()
    for statement in code.split(";"):
        found = re.search(r"\b(\w+)\s*=\s*[^;=]*shared_from_this\(\)", statement)
        if found and "weak" not in statement[: found.start()]:
            names.add(found.group(1))
    return names


def captures_owner(captures, held):
    for item in (part.strip() for part in captures.split(",")):
        name = item.lstrip("&*").split("=")[0].strip()
        if item in ("this", "*this", "&", "=") or "shared_from_this" in item or name in held:
            return True
    return False


def starters(code, methods):
    names = "|".join(sorted(re.escape(m) for m in methods) + [re.escape(s) for s in STARTERS_BEYOND_API])
    return [m.end() - 1 for m in re.finditer(r"(?:\.|::|->)\s*(?:%s)\s*\(" % names, code)] if names else []


def dropped_calls(code, methods):
    """Server calls written as a statement of their own: their task is dropped."""
    if not methods:
        return []
    names = "|".join(sorted(re.escape(m) for m in methods))
    statement = r"(?:^|(?<=[;{}]))\s*(?:ZOPNetAPIManager::sharedManager\(\)|\w+)\s*\.\s*(?:%s)\s*\(" % names
    found = []
    for hit in re.finditer(statement, code, flags=re.M):
        before = code[: hit.start()].rstrip()
        if before.endswith(("=", "(", ",", "return", "?", ":")):
            continue  # kept, or part of a larger expression
        found.append(hit.start() + len(hit.group(0)) - len(hit.group(0).lstrip()))
    return found


def excepted(lines, line):
    """Whether the line, or the comment right above it, names the exception."""
    if EXCEPTION in (lines[line - 1] if line - 1 < len(lines) else ""):
        return True
    above = line - 2
    while above >= 0 and lines[above].strip().startswith("//"):
        if EXCEPTION in lines[above]:
            return True
        above -= 1
    return False


def check_file(path, root, methods):
    text = path.read_text(encoding="utf-8")
    code = blank_comments_and_strings(text)
    lines = text.split("\n")
    held = held_names(code)
    problems = []

    def report(offset, what, start=None):
        line = code.count("\n", 0, offset) + 1
        first = code.count("\n", 0, start) + 1 if start is not None else line
        if not excepted(lines, line) and not excepted(lines, first):
            problems.append("%s:%d: %s" % (path.relative_to(root), line, what))

    for open_at in starters(code, methods):
        close_at = closing(code, open_at)
        for lam in LAMBDA.finditer(code, open_at + 1, close_at):
            if innermost_call(code, lam.start()) != open_at:
                continue  # inside another call (core::guard, or a block built there)
            if captures_owner(lam.group(1), held):
                report(lam.start(), "a block handed to asynchronous work captures its owner [%s]: wrap it "
                       "in core::guard(weak_from_this(), ...)" % lam.group(1).strip(), open_at)
    for offset in dropped_calls(code, methods):
        report(offset, "a server call's task is dropped: put it into the screen's bag() (or keep it)")
    for hit in LOCK_AND_DROP.finditer(code):
        report(hit.start(), "a weak pointer is tested and let go: hold what lock() returns, or use core::guard")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    app = root / "app"
    if not app.is_dir():
        print("no app/ under %s" % root, file=sys.stderr)
        return 2
    methods = api_methods(root)
    problems = []
    for path in sorted(app.rglob("*")):
        if path.suffix in (".cpp", ".h"):
            problems += check_file(path, root, methods)
    if problems:
        print("asynchronous work that may reach an object that is gone:")
        print("\n".join(problems))
        return 1
    print("every block of asynchronous work under app/ holds its owner weakly")
    return 0


if __name__ == "__main__":
    sys.exit(main())
