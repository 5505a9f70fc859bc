"""A desktop of its own for one road: a virtual X display with a window manager, and the accessibility bus of
the session (the road runs under dbus-run-session) switched on as a screen reader switches it on."""

import os
import shutil
import subprocess

from . import pace
from .keeper import tied_to_parent
from .waiting import RoadFailure, wait_until


# Milliseconds a key is held before the display repeats it: longer than any road holds one.
NO_REPEAT_MS = 600_000


class Desktop:
    def __init__(self, out_dir, number=None):
        """`number`: the display's number; by default Xvfb takes the first free one."""
        self.out_dir = out_dir
        self.number = number
        self.display = None
        self._xvfb = None
        self._wm = None

    def start(self):
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise RoadFailure("no session bus: the road's keeper starts one (harness/session.py)")
        self.start_display()
        self._start_desktop()

    def start_display(self):
        """The virtual display alone; DISPLAY names it from now on."""
        # Xvfb writes its display's number to the pipe once it is ready (picking a free one itself unless
        # one is asked for). A key it is told is pressed repeats by itself once held for the autorepeat delay
        # (660 ms by default) until it is released: xdotool held up that long between a key's press and its
        # release on a busy machine typed a digit twice (a phone field then cut at its length held
        # '13380000000') or pressed Tab twice. Nothing the roads do holds a key that long on purpose.
        read_end, write_end = os.pipe()
        chosen = [f":{self.number}"] if self.number is not None else []
        self._xvfb = subprocess.Popen(
            ["Xvfb", *chosen, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-ardelay", str(NO_REPEAT_MS)],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.out_dir, "xvfb.log"), "w"),
            preexec_fn=tied_to_parent())
        os.close(write_end)
        number = b""
        deadline = pace.quiet_time() + 30
        while not number.endswith(b"\n") and pace.quiet_time() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise RoadFailure("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.display

    def _start_desktop(self):
        """The window manager and the accessibility bus, on the display."""
        # The accessibility bus that the session bus starts keeps its socket in the runtime folder: one of
        # this road's own, so that roads running side by side never share (or remove) each other's.
        runtime = os.path.join(self.out_dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.UpdateActivationEnvironment",
                        f"dict:string:string:DISPLAY,{self.display},XDG_RUNTIME_DIR,{runtime}"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=30)
        if shutil.which("openbox"):
            # As on a person's desktop, the window manager is running before the program starts: a window
            # shown while it was still starting was at times never mapped (it stayed unmapped, outside any
            # frame, for as long as the road waited). One that ended as it started is started again: what it
            # said goes to openbox.log.
            for attempt in range(3):
                self._wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                            stderr=open(os.path.join(self.out_dir, "openbox.log"), "a"),
                                            preexec_fn=tied_to_parent())
                wait_until(lambda: self._wm.poll() is not None or self._window_manager_ready(), 60,
                           "the window manager to start")
                if self._wm.poll() is None:
                    break
            else:
                raise RoadFailure(f"the window manager ended as it started (see {self.out_dir}/openbox.log)")
        self._enable_accessibility()

    @staticmethod
    def _window_manager_ready():
        # The work area is the last of what the window manager tells the root window as it starts.
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"],
                                capture_output=True, text=True)
        return result.returncode == 0 and "not found" not in result.stdout and "no such atom" not in result.stdout

    def _enable_accessibility(self):
        # What a screen reader does when it starts: the toolkits of programs started later export their tree.
        def enabled():
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                 "variant:boolean:true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return result.returncode == 0
        wait_until(enabled, 20, "the accessibility bus to start")

    def stop(self):
        for process in (self._wm, self._xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
