#!/usr/bin/env python3
"""Splits one target's source files into batches for a unity build (cmake/Layers.cmake).

usage: unity_batches.py BATCH_SIZE FILE...
Prints one line per file: the number of its batch, a tab, the file.

Files compiled in one batch share one translation unit, so two files that define the same name at file scope
(a constant or helper in an unnamed namespace, a static function, a macro) must go to different batches. The
names a file defines are read off its lines at the left margin (the house style indents no namespace body);
any two files where one defines a name the other so much as mentions are kept apart (a later file's local of
that name would shadow it, a call could become ambiguous). So are two files that bring different namespaces in
with `using namespace` (their names could meet). Files are taken in the order given; each goes to the first
batch that has room and nothing in common with it.
"""

import re
import sys

# A type defined at the margin: `struct Row {`, `enum class Result {`, `class Probe : public View {`.
TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)")
MACRO = re.compile(r"^#\s*define\s+(\w+)")
DIRECTIVE = re.compile(r"^using\s+namespace\s+([\w:]+)\s*;")
# A type's other name: `using Page = std::shared_ptr<ZOPWebviewController>;`. Files may repeat one alike.
ALIAS = re.compile(r"^using\s+(\w+)\s*=\s*(.*?)\s*;?$")
# What cannot define a name of its own, or is unique in a program anyway (the tests' macros).
IGNORED = re.compile(r"^(?:#|//|/\*|\*|}|namespace\b|using\b|template\b|extern\b|friend\b|[A-Z][A-Z0-9_]*\()")


COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
WORD = re.compile(r"\b[A-Za-z_]\w*")


def read(path):
    """The names a file defines at file scope (and of them, its aliases), the words it uses, and the
    namespaces it brings in."""
    names, aliases, directives = set(), {}, set()
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    words = set(WORD.findall(COMMENT_OR_TEXT.sub(" ", text)))
    for line in text.splitlines():
        if not line or line[0].isspace():
            continue
        line = line.rstrip()
        match = DIRECTIVE.match(line)
        if match:
            directives.add(match.group(1))
            continue
        match = ALIAS.match(line)
        if match:
            names.add(match.group(1))
            aliases[match.group(1)] = match.group(2)
            continue
        match = MACRO.match(line) or TYPE.match(line)
        if match:
            names.add(match.group(1))
            continue
        if IGNORED.match(line):
            continue
        # A function or variable: the name before its parameters, initializer or body, unless qualified
        # (a member or a name of a namespace defined elsewhere).
        head = re.split(r"[(={;\[]", line, maxsplit=1)[0]
        head = re.sub(r"<[^<>]*>", "", head)  # template arguments of the type
        if "<" in head:  # a type whose arguments go on past the split: no name on this line
            continue
        match = re.search(r"(::\s*)?(~?\w+|operator\W+)\s*$", head)
        if match and not match.group(1) and match.group(2) not in ("const", "override", "noexcept"):
            names.add(match.group(2))
    return names, aliases, words, directives


def main():
    size = int(sys.argv[1])
    batches = []  # [names, aliases, words, directives, count] of each batch
    for path in sys.argv[2:]:
        names, aliases, words, directives = read(path)
        for index, batch in enumerate(batches):
            taken, known, used, brought, count = batch
            shared = (names & used) | (taken & words)
            shared = {name for name in shared if name not in aliases or aliases[name] != known.get(name)}
            if count < size and not shared and len(directives | brought) <= 1:
                batch[:] = [taken | names, {**known, **aliases}, used | words, brought | directives, count + 1]
                break
        else:
            index = len(batches)
            batches.append([names, aliases, words, directives, 1])
        print(f"{index}\t{path}")


if __name__ == "__main__":
    main()
