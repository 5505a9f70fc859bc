"""A screen reader listening to the road: the installed Orca, unchanged, on the road's own display and session
bus, speaking through a speech-dispatcher of its own whose only voice is the dummy module with no sound. Orca's
debug file records each utterance as a "SPEECH OUTPUT" record (a text with line breaks goes on over several
lines), written line by line as Orca speaks; the road reads what was said from it.

Orca's calls to the program wait for its answers as long as the slowest machine needs (harness/pace.py), as
the road's own do: libatspi's setting, not Orca's.

Orca's own launcher (/usr/bin/orca) refuses to start while another process named orca runs for the same user
and, asked to replace it, kills it: readers of other roads or of a person at the same machine. This file
starts the same package without that check, under its own process name, and the road stops only the
processes it started.

    python3 reader.py <debug file> <settings folder>     (what Reader.start runs)
"""

import os
import re
import signal
import subprocess
import sys

SYSTEM_PYTHON = "/usr/bin/python3"
# A line of Orca's debug file that it stamped with the time ("08:01:02.123456 - "). A stamped text that holds
# line breaks goes on over several lines, each after as many spaces as the stamp is long.
STAMPED = re.compile(r"\d\d:\d\d:\d\d\.\d{6} - ")
GOES_ON = " " * 18
# "SPEECH OUTPUT: '<what was said>'", then the voice when it is not the default one (" voice=uppercase") and
# the voice's settings ({...}) on most records.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?( ?\{.*\})?", re.DOTALL)
# Orca says this once it listens.
READY = "Screen reader on."


def _launch(debug_file, prefs_dir):
    """Runs Orca in this process, as /usr/bin/orca does, with its debug file written line by line."""
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from harness.pace import patient_bus_calls
    patient_bus_calls()
    from orca import debug
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1, encoding="utf-8")
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(prefs_dir, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


class Utterances:
    """What Orca said, read from its debug file as it grows: each record that begins "SPEECH OUTPUT", with the
    lines that go on from it joined again by their line breaks."""

    def __init__(self, path):
        self.path = path
        self._offset = 0
        self._rest = b""
        self._record = None
        self._said = []

    def _finish(self):
        if self._record is not None:
            found = SPEECH.fullmatch("\n".join(self._record))
            if found:
                self._said.append(found.group(1))
        self._record = None

    def _line(self, line):
        if self._record is not None and line.startswith(GOES_ON):
            self._record.append(line[len(GOES_ON):])
            return
        self._finish()
        stamp = STAMPED.match(line)
        text = line[stamp.end():] if stamp else line
        if text.startswith("SPEECH OUTPUT: '"):
            self._record = [text]

    def said(self):
        """Every utterance so far, in order. The last record counts once its line has ended and it is whole
        (the voice's settings end it): another line may still go on from it otherwise."""
        try:
            with open(self.path, "rb") as f:
                f.seek(self._offset)
                chunk = f.read()
        except OSError:
            return list(self._said)
        self._offset += len(chunk)
        lines = (self._rest + chunk).split(b"\n")
        self._rest = lines.pop()
        for line in lines:
            self._line(line.decode("utf-8", errors="replace"))
        last = []
        if self._record is not None:
            found = SPEECH.fullmatch("\n".join(self._record))
            if found and found.group(2):
                last = [found.group(1)]
        return self._said + last


class Reader:
    """Orca and its speech-dispatcher, started after the road's desktop (display, session bus, accessibility
    bus switched on) and before the program."""

    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.home = os.path.join(out_dir, "reader")
        self.debug_file = os.path.join(out_dir, "orca-debug.txt")
        self._utterances = Utterances(self.debug_file)
        self._speech = None
        self._orca = None
        self._folder = None  # an open handle on the reader's folder, while the reader runs

    def _environment(self):
        config = os.path.join(self.home, "config")
        speechd = os.path.join(config, "speech-dispatcher")
        os.makedirs(speechd, exist_ok=True)
        os.makedirs(os.path.join(self.home, "orca"), exist_ok=True)
        log_dir = os.path.join(self.home, "speech-log")
        os.makedirs(log_dir, exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            # The dummy voice plays one recorded sentence for every utterance, into ALSA's null device.
            f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                    'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                    f'LogLevel 3\nLogDir "{log_dir}"\n')
        env = dict(os.environ)
        env.update({
            "XDG_CONFIG_HOME": config,
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "SPEECHD_ADDRESS": f"unix_socket:{self._socket_address()}",
        })
        return env, config

    def _socket_address(self):
        """Where speech-dispatcher listens and Orca calls: its socket in the reader's folder, reached through this
        process's open handle on the folder. The folder lies as deep as the checkout, and a socket's address
        holds 107 bytes of path at most; /proc/<pid>/fd/<n>/speechd.sock does not grow with the folder's."""
        if self._folder is None:
            self._folder = os.open(self.home, os.O_PATH | os.O_DIRECTORY | os.O_CLOEXEC)
        return f"/proc/{os.getpid()}/fd/{self._folder}/speechd.sock"

    def start(self, timeout=60):
        from .keeper import tied_to_parent
        from .waiting import wait_until
        env, config = self._environment()
        socket = os.path.join(self.home, "speechd.sock")
        log = open(os.path.join(self.home, "processes.log"), "w")
        self._speech = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
             "--socket-path", self._socket_address(), "--config-dir", os.path.join(config, "speech-dispatcher"),
             "--pid-file", os.path.join(self.home, "speechd.pid")],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True,
            preexec_fn=tied_to_parent())
        wait_until(lambda: os.path.exists(socket), 30, "speech-dispatcher's socket")
        self._orca = subprocess.Popen(
            [SYSTEM_PYTHON, os.path.abspath(__file__), self.debug_file, os.path.join(self.home, "orca")],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True,
            preexec_fn=tied_to_parent())
        wait_until(lambda: READY in self.said() or self._orca.poll() is not None, timeout,
                   "Orca to say it is on")
        if self._orca.poll() is not None:
            from .waiting import RoadFailure
            raise RoadFailure(f"Orca ended at its start with status {self._orca.returncode} (its output: "
                              f"{os.path.join(self.home, 'processes.log')})")

    def said(self):
        """Every utterance so far, in order."""
        return self._utterances.said()

    def mark(self):
        """Where the utterances from now on begin."""
        return len(self.said())

    def stop(self):
        for process in (self._orca, self._speech):
            if process is None or process.poll() is not None:
                continue
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        if self._folder is not None:
            os.close(self._folder)
            self._folder = None


if __name__ == "__main__":
    sys.exit(_launch(sys.argv[1], sys.argv[2]))
