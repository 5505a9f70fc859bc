#!/usr/bin/env python3
"""The reach of a gateway fuzz target's corpus in the gateway's request handling, edge by edge.

Usage: fuzz_calls_reach.py <fuzz build folder> <target> <corpus folder>...

The request handling is gateway/lib less its demo data, schema, files, TLS server, certificates and web pages,
which no call reaches. Of its instrumented edges, many are taken only while an exception unwinds (the clean-up
of each scope a throwing call can leave) or when a sanitizer reports a fault; no call that goes as it should
takes them. So the reach is given twice: of all the edges, and of those a call can take without either. The
second needs each edge's kind, read off the instrumented code itself: every request-handling source is
compiled once more to LLVM IR with its fuzzing build's own command (kept in <build>/fuzz/ir, made again when
the object is newer), and each function's edges are followed from its entry without the unwind edges.
"""
import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTSIDE = re.compile(r"^gateway/lib/(Demo|Schema|PrivateFile|HttpsServer|ConnectionThreads|CertificateAuthority|WebPages)")
NAME = r'"[^"]+"|[\w.$-]+'
PC_TABLE = re.compile(r'^@__sancov_gen_[.\d]* = private constant \[\d+ x i64\*\] \[(.*)\], section "__sancov_pcs"', re.M)
FUNCTION = re.compile(r'^define [^@]*@(%s)\(.*?\{\n(.*?)^\}' % NAME, re.M | re.S)
BLOCK = re.compile(r'^(%s):' % NAME)
FAULT_REPORT = re.compile(r"@__(ubsan_handle|asan_report)_")
PC_FUNCTION = re.compile(r"@(%s)" % NAME)
PC_BLOCK = re.compile(r"blockaddress\(@(?:%s), %%(%s)\)" % (NAME, NAME))
UNWIND_TARGET = re.compile(r"unwind label %%(%s)" % NAME)
TARGET = re.compile(r"label %%(%s)" % NAME)


def in_calls(path):
    """The source's path in the tree when it is part of the request handling, else None."""
    path = os.path.normpath(path)  # "<build folder>/../gateway/..." as the compiler was given it
    if not path.startswith(ROOT + "/"):
        return None
    relative = path[len(ROOT) + 1:]
    return relative if relative.startswith("gateway/lib/") and not OUTSIDE.match(relative) else None


def replay(build, target, corpora):
    """Each edge of the executable in table order, grouped by function: [(offset of entry, [reached...])]."""
    with tempfile.NamedTemporaryFile("r", suffix=".edges") as out:
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", QT_QPA_PLATFORM="offscreen")
        subprocess.run([os.path.join(build, "fuzz", "edges_" + target), out.name, *corpora], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        functions = []
        for line in out:
            offset, flags, reached = line.split()
            if int(flags) & 1:
                functions.append((int(offset, 16), []))
            functions[-1][1].append(reached == "1")
        return functions


def symbolize(executable, offsets):
    """For each offset, its function's (mangled) name and source file: the outermost of the inlined frames."""
    text = subprocess.run(["addr2line", "-a", "-f", "-i", "-e", executable], input="\n".join("%x" % o for o in offsets),
                          capture_output=True, text=True, check=True).stdout.splitlines()
    # Each offset: "0x<offset>", then a name line and a "file:line" line per frame, the outermost last.
    found = []
    for line in text:
        if line.startswith("0x"):
            found.append(None)
        elif found[-1] is None or len(found[-1]) == 2:
            found[-1] = (line,)
        else:
            found[-1] = (found[-1][0], line.rsplit(":", 1)[0])
    return found


def emit_ir(build, sources):
    """The LLVM IR of each source, made with its fuzzing build's command; {source: IR file}."""
    commands = {entry["file"]: entry for entry in json.load(open(os.path.join(build, "compile_commands.json")))}
    folder = os.path.abspath(os.path.join(build, "fuzz", "ir"))
    os.makedirs(folder, exist_ok=True)
    jobs, files = [], {}
    for source in sources:
        entry = commands.get(os.path.join(ROOT, source))
        if not entry:
            continue
        output = re.search(r" -o (\S+) -c ", entry["command"]).group(1)
        ir = os.path.join(folder, source.replace("/", "_") + ".ll")
        files[source] = ir
        object_file = os.path.join(entry["directory"], output)
        if not os.path.exists(ir) or os.path.getmtime(ir) < os.path.getmtime(object_file):
            # Written aside and renamed: targets reported side by side may make the same file at once.
            aside = "%s.%d" % (ir, os.getpid())
            command = entry["command"].replace(" -o %s -c " % output, " -S -emit-llvm -g0 -o %s -c " % aside)
            jobs.append((entry["directory"], command, aside, ir))

    def run(job):
        subprocess.run(job[1], shell=True, cwd=job[0], check=True, stderr=subprocess.DEVNULL)
        os.replace(job[2], job[3])
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        list(pool.map(run, jobs))
    return files


def edge_kinds(ir_file):
    """{function: [kind of each edge in table order]}: "call", "unwind" (reached only through an unwind edge) or
    "fault" (a sanitizer's report)."""
    text = open(ir_file).read()
    tables = {}
    for table in PC_TABLE.finditer(text):
        body = table.group(1)
        function = PC_FUNCTION.search(body).group(1).strip('"')
        tables[function] = [None] + PC_BLOCK.findall(body)
    kinds = {}
    for match in FUNCTION.finditer(text):
        function = match.group(1).strip('"')
        if function not in tables:
            continue
        blocks = collections.OrderedDict()
        current = None
        for line in match.group(2).split("\n"):
            label = BLOCK.match(line)
            if label:
                current = label.group(1)
                blocks[current] = []
            elif line.strip():
                blocks.setdefault(current, []).append(line)
        entry = next(iter(blocks))
        reached, todo = {entry}, [entry]
        while todo:
            for line in blocks.get(todo.pop(), ()):
                unwind = set(UNWIND_TARGET.findall(line))
                for successor in TARGET.findall(line):
                    if successor not in unwind and successor not in reached:
                        reached.add(successor)
                        todo.append(successor)
        kinds[function] = ["call"] + [
            "unwind" if label not in reached
            else "fault" if any(FAULT_REPORT.search(line) for line in blocks.get(label, ())) else "call"
            for label in tables[function][1:]]
    return kinds


def main():
    build, target, corpora = sys.argv[1], sys.argv[2], sys.argv[3:]
    functions = replay(build, target, corpora)
    frames = symbolize(os.path.join(build, "fuzz", "edges_" + target), [offset for offset, _ in functions])
    handling = []
    for (offset, reached), (name, source) in zip(functions, frames):
        relative = in_calls(source)
        if relative:
            handling.append((name, relative, reached))
    kinds = {}
    for ir in emit_ir(build, sorted({relative for _, relative, _ in handling if relative.endswith(".cpp")})).values():
        kinds.update(edge_kinds(ir))
    total = collections.Counter()
    for name, _, reached in handling:
        known = kinds.get(name)
        for kind, hit in zip(known if known and len(known) == len(reached) else ["unknown"] * len(reached), reached):
            total[kind] += 1
            total[kind, True] += hit
    edges = sum(total[k] for k in ("call", "unwind", "fault", "unknown"))
    hits = sum(total[k, True] for k in ("call", "unwind", "fault", "unknown"))
    print("    %-16s %6d of %6d edges (%.0f%%); without the %d taken only while unwinding or reporting a fault:"
          " %d of %d (%.0f%%)" % ("gateway/lib calls", hits, edges, 100.0 * hits / max(edges, 1),
                                  total["unwind"] + total["fault"], total["call", True], total["call"],
                                  100.0 * total["call", True] / max(total["call"], 1)))


if __name__ == "__main__":
    main()
