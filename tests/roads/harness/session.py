"""The road's own session bus, started by its keeper (harness/keeper.py) beneath itself.

The session bus starts the accessibility bus's launcher when the road switches the accessibility bus on, and
starts it detached (the launcher's parent ends at once), so that the launcher and its bus are taken in by the
nearest child subreaper above the session bus. Under dbus-run-session that was nobody, and dbus-run-session
ends its bus only once what it runs has ended by itself: ctest and the road's command told to stop (SIGTERM,
as a limit over the whole run stops them) left the session bus, the launcher and the accessibility bus
running. Started by the keeper, which is a subreaper, all of them are the keeper's to end, and the keeper
hears when whatever started it goes (ctest told to stop ends alone and leaves its tests running).
"""

import os
import secrets
import select
import subprocess

from .keeper import tied_to_parent
from .pace import quiet_time

# What dbus-run-session takes out of the environment of what it runs: they name another session's bus.
_OTHER_SESSION = ("DBUS_SESSION_BUS_PID", "DBUS_SESSION_BUS_WINDOWID", "DBUS_STARTER_ADDRESS",
                  "DBUS_STARTER_BUS_TYPE")
# Seconds of the quiet machine the bus has to say its address.
_START_LIMIT = 30


def start_session_bus(env):
    """Starts a session bus beneath this process with `env` and returns `env` with its address (the bus and
    what it starts inherit `env`). The bus is killed when this process dies, even killed."""
    read_end, write_end = os.pipe()
    # An abstract socket, in place of the socket file the session bus makes in /tmp: nothing of it stays behind
    # however the bus ends (killed with the road, it left its file), and its address does not grow with the
    # checkout's path. The bus lets in this user alone (its authentication).
    address = f"unix:abstract=/quilvane/road-bus/{os.getpid()}-{secrets.token_hex(8)}"
    process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address={address}",
                                f"--print-address={write_end}"],
                               env=env, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                               preexec_fn=tied_to_parent())
    os.close(write_end)
    address = b""
    deadline = quiet_time() + _START_LIMIT
    try:
        while not address.endswith(b"\n") and quiet_time() < deadline:
            if not select.select([read_end], [], [], 0.5)[0]:
                continue
            chunk = os.read(read_end, 256)
            if not chunk:
                break
            address += chunk
    finally:
        os.close(read_end)
    if not address.strip():
        process.kill()
        process.wait()
        raise RuntimeError("the road's session bus did not start")
    env = {name: value for name, value in env.items() if name not in _OTHER_SESSION}
    env["DBUS_SESSION_BUS_ADDRESS"] = address.decode().strip()
    return env
