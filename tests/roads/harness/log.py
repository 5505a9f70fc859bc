"""What the program's output may hold: a road fails on any warning in it that the program does not expect.

The road's program prints Qt's messages with their kind (QT_MESSAGE_PATTERN, see Program.environment), its own
log lines with their level, and the browser engine's lines as the engine writes them. A warning or an error of
any of them fails the road unless it is one of EXPECTED below, or one the road walks into on purpose
(walks.EXPECTED_LINES), each with the reason it is expected; a line of the accessibility bridge saying it was
handed an object that is no longer valid is never expected."""

import re

# The pattern of Qt's messages in a road's output: the kind first, then the category where there is one.
QT_MESSAGE_PATTERN = "qt %{type}: %{if-category}%{category}: %{endif}%{message}"

_QT_WARNING = re.compile(r"^qt (warning|critical|fatal): ")
# The program's and the gateway's own log: "2026-12-15 01:02:03.456 warn  file.cpp:12 function: text".
_OWN_WARNING = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (warn|error|critical)\b")
# The browser engine's own: "[1234:5678:1215/010203.456789:ERROR:file.cc(12)] text".
_ENGINE_WARNING = re.compile(r"^\[[\d:/.]*:(WARNING|ERROR|FATAL):")
# Stale objects handed to the accessibility bridge: always a fault.
_STALE_OBJECT = re.compile(r"Accessible invalid|Could not find accessible on path")

# (pattern, why it is expected). Keep it short: each is a line the program cannot avoid and that tells of no
# fault of its own.
_GATEWAY_AUTHORITY = ("the stand-in gateway's certificate is signed by the run's own authority, which the browser "
                      "engine does not know: the engine refuses it, then the program's own check of the chain "
                      "(EngineSetup::trustsChain) accepts it")
EXPECTED = [
    (r"^qt warning: No suitable graphics backend found$",
     "the browser engine says so when it draws in software, as the program has it draw (platform/webengine)"),
    (r":ERROR:cert_verify_proc_builtin\.cc\(\d+\)\] CertVerifyProcBuiltin for 127\.0\.0\.1 failed:$",
     _GATEWAY_AUTHORITY),
    (r":ERROR:ssl_client_socket_impl\.cc\(\d+\)\] handshake failed; returned -1, SSL error code 1, "
     r"net_error -202$", _GATEWAY_AUTHORITY),
]


def is_warning(line):
    return bool(_QT_WARNING.match(line) or _OWN_WARNING.match(line) or _ENGINE_WARNING.match(line))


def unexpected_lines(lines, also=()):
    """The lines of `lines` a road fails on: stale objects handed to the bridge, and warnings expected neither
    here nor in `also` (the road's own: (pattern, reason) pairs for what it walks into on purpose)."""
    expected = [pattern for pattern, _ in EXPECTED] + [pattern for pattern, _ in also]
    found = []
    for line in lines:
        if _STALE_OBJECT.search(line):
            found.append(line)
        elif is_warning(line) and not any(re.search(pattern, line) for pattern in expected):
            found.append(line)
    return found
