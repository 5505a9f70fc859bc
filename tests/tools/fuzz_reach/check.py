#!/usr/bin/env python3
"""Compiles sample.cpp as the fuzzing build compiles the gateway and checks the kinds that
tools/fuzz_calls_reach.py gives its functions' edges. Usage: check.py <tools folder> <clang++>"""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, sys.argv[1])
import fuzz_calls_reach  # noqa: E402

with tempfile.TemporaryDirectory() as folder:
    ir = os.path.join(folder, "sample.ll")
    ignored = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "fuzz", "coverage-ignore.txt")
    subprocess.run([sys.argv[2], "-std=c++20", "-O2", "-g0", "-fsanitize=address,undefined", "-fno-sanitize-recover=undefined",
                    "-fsanitize=fuzzer-no-link", "-fsanitize-coverage-ignorelist=" + ignored, "-S", "-emit-llvm", "-o", ir,
                    os.path.join(here, "sample.cpp")], check=True)
    kinds = fuzz_calls_reach.edge_kinds(ir)


def of(name):
    found = [k for function, k in kinds.items() if name in function]
    assert len(found) == 1, "%s: %d functions" % (name, len(found))
    return found[0]


failures = []
expectations = [  # (function, kinds it must have, kinds it must not have)
    ("larger", {"call"}, {"unwind", "fault"}),
    ("held", {"call", "unwind"}, set()),
    ("3sum", {"call", "fault"}, {"unwind"}),
    ("4read", {"call", "fault"}, {"unwind"}),
]
for name, present, absent in expectations:
    found = set(of(name))
    if not present <= found or found & absent:
        failures.append("%s: edges of kinds %s, expected %s and none of %s" % (name, sorted(found), sorted(present),
                                                                               sorted(absent)))
print("\n".join(failures) or "ok: %s" % {name: of(name) for name, _, _ in expectations})
sys.exit(1 if failures else 0)
