"""One chaos run: the setting up (display, small disk, gateway behind a delaying relay, program, the resident's
sign-in and order), the minutes of random input with faults injected between, and the checks after every
restart and at the end."""

import json
import os
import random
import re
import shutil
import signal
import subprocess
import time
import traceback
import types

from disk import SmallDisk
from home import WayHome, at_tab_root
from inputs import RandomInput
from judge import Judge
from processes import Child, wait_for_port
from proxy import DelayingProxy
from stored import Stored, losses
from window import HANG_LIMIT_S, Window, off_screen

from harness.desktop import Desktop
from harness.program import Program, ROOT
from harness.waiting import RoadFailure, wait_until
from walks import buying, common

FAULTS = ("gateway_restart", "gateway_stopped", "gateway_slow", "disk_full", "program_killed")
STOPPED_S = 30
SLOW_S = 60
DISK_FULL_S = 60
# How often the window is asked whether it answers, and pictured to see that it draws.
PING_EVERY_S = 2
PICTURE_EVERY_S = 30
# A screen other than a tab's root left open longer than this is left for home.
AWAY_FROM_HOME_S = 90
HOME_CHECK_EVERY_S = 20


class Chaos:
    def __init__(self, seed, build_dir, out_dir, args):
        self.seed = seed
        self.build_dir = build_dir
        self.out_dir = out_dir
        self.args = args
        self.input_rng = random.Random(seed)
        self.fault_rng = random.Random(seed * 7919 + 1)
        self.counts = {}
        self.fault_counts = {name: 0 for name in FAULTS}
        self.checks = {"restarts compared": 0, "pings": 0, "pictures": 0, "back home": 0, "signed in again": 0}
        self.judge = Judge()
        self.slowest_answer = 0.0
        self.input_started = None
        self.input_ended = None
        # A fresh folder: the gateway's data and the program's data folder of an earlier run are not reused.
        shutil.rmtree(out_dir, ignore_errors=True)
        os.makedirs(out_dir)
        self.trace = open(os.path.join(out_dir, "trace.txt"), "w")

    # ---- the trace and the summary

    def note(self, text):
        line = f"{time.strftime('%H:%M:%S')} {text}"
        self.trace.write(line + "\n")
        self.trace.flush()
        if not text.startswith("input "):
            print(line, flush=True)

    def summary(self, failure):
        minutes = ((self.input_ended or time.monotonic()) - self.input_started) / 60 if self.input_started else 0
        return {"seed": self.seed, "build": self.build_dir, "minutes_of_input": minutes, "failure": failure,
                "inputs": dict(sorted(self.counts.items())), "inputs_total": sum(
                    v for k, v in self.counts.items() if not k.startswith(("paste_", "link_"))),
                "faults": self.fault_counts, "checks": self.checks,
                "expected_errors": self.judge.expected, "slowest_answer_s": round(self.slowest_answer, 2),
                "program_starts": self.program.starts if hasattr(self, "program") else 0,
                "gateway_starts": self.gateway.starts if hasattr(self, "gateway") else 0}

    # ---- setting up

    def _environment(self):
        env = self.harness.environment()
        if self.args.asan:
            # As ./x test --asan runs the tests: leaks reported at the end, the first fault ends the process.
            env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0"
            env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
        return env

    def start(self):
        self.desktop = Desktop(self.out_dir, self.args.display)
        self.desktop.start()
        self.harness = Program(self.build_dir, self.out_dir)
        self.disk = SmallDisk(os.path.join(self.harness.home, "data"), 64)
        self.harness.environment()  # makes the home's folders
        self.disk.mount()
        self.env = self._environment()
        self.harness.env = self.env
        run_dir = self.harness.run_dir
        # The keys, settings and the gateway's data as ./x run makes them.
        subprocess.run([os.path.join(ROOT, "tools", "run.sh"), self.build_dir], env={**self.env, "QV_RUN_PREPARE": "1"},
                       check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(run_dir, "gateway.url")) as f:
            self.gateway_url = f.read().strip()
        gateway_port = int(re.search(r":(\d+)/", self.gateway_url).group(1))
        # The program dials the gateway through the relay that can slow it down.
        self.proxy = DelayingProxy(gateway_port)
        settings_path = os.path.join(run_dir, "settings.json")
        with open(settings_path) as f:
            settings = json.load(f)
        settings["gatewayURL"] = f"https://127.0.0.1:{self.proxy.port}/"
        with open(settings_path, "w") as f:
            json.dump(settings, f, ensure_ascii=False, indent=2)
        self.database = os.path.join(run_dir, "gateway", "gateway.sqlite")
        self.data_folder = os.path.join(self.harness.home, "data", "Quilvane")
        self.gateway = Child("gateway", [os.path.join(self.build_dir, "gateway", "zop_gateway"), "--data",
                                         os.path.join(run_dir, "gateway"), "--settings",
                                         os.path.join(run_dir, "gateway-settings.json"), "--port", str(gateway_port),
                                         "--url-file", os.path.join(run_dir, "gateway.url")],
                             self.env, os.path.join(self.out_dir, "gateway.log"), self.judge.hear)
        self.program = Child("program", [os.path.join(self.build_dir, "app", "App", "quilvane"), "--settings",
                                         settings_path], self.env, os.path.join(self.out_dir, "program.log"),
                             self.judge.hear)
        self.gateway_port = gateway_port
        self.start_gateway()
        self.window = Window(self.out_dir)
        self.start_program()

    def start_gateway(self):
        self.gateway.start()
        wait_for_port(self.gateway_port)

    def start_program(self):
        self.program.start()
        self.window.attach()
        self.road = types.SimpleNamespace(screen=self.window.screen, program=self.harness, out_dir=self.out_dir)

    def place_order(self):
        """The resident signs in and places one order, paid with the wallet, and comes back home."""
        for attempt in range(3):
            try:
                common.start_to_home(self.road)
                break
            except RoadFailure:
                snap = self.window.screen.snapshot()
                if snap.find("push button", common.STROLL) is not None:
                    # The launch sign-in offer may come over home after home has shown: strolling on closes it.
                    common.leave_launch_offer(self.road)
                    break
                if at_tab_root(snap):
                    break
                if attempt == 2:
                    raise
                # The intro pages did not move under a busy machine's load: paged again.
                self.note("the first start did not reach home; once more")
        common.sign_in(self.road)
        common.tab(self.road, "首页")
        buying.add_item_to_cart(self.road)
        self.road.screen.press("push button", "结算")
        self.road.screen.wait_for(name="确认订单", timeout=30)
        buying.pay(self.road, "支付宝", "确认付款")
        self.go_home(required=True)

    def stored(self):
        return Stored(self.data_folder, self.database, common.DEMO_MOBILE)

    # ---- the checks

    def compare(self, before, what, program=True, gateway=True):
        """Reads the stores again and fails on what `before` held that is lost or half-written."""
        after = self.stored()
        found = losses(before, after)
        gateway_losses = ("the resident's", "the addresses", "orders gone", "the gateway's database")
        if not program:
            found = [f for f in found if f.startswith(gateway_losses)]
        if not gateway:
            found = [f for f in found if not f.startswith(gateway_losses)]
        self.checks["restarts compared"] += 1
        self.note(f"compared after {what}: {after.summary()}")
        if found:
            raise RoadFailure(f"after {what}: " + "; ".join(found))
        return after

    def health(self):
        """Fails on a crash, a fault heard in the output, or a window that does not answer."""
        for child in (self.gateway, self.program):
            end = child.unasked_end()
            if end is not None:
                time.sleep(1)  # the rest of a sanitizer's report
                raise RoadFailure(f"the {child.name} ended by itself ({end})")
        fault = self.judge.first_fault()
        if fault:
            raise RoadFailure(f"a fault in the output: {fault}")
        now = time.monotonic()
        if self.program.running() and now - self._last_ping >= PING_EVERY_S:
            self._last_ping = now
            took = self.window.answers()
            self.checks["pings"] += 1
            if took is None:
                if self.program.unasked_end() is None and self.program.running():
                    self.dump_stacks()
                    raise RoadFailure(f"the window did not answer within {HANG_LIMIT_S} s")
            else:
                self.slowest_answer = max(self.slowest_answer, took)
        if self.program.running() and not self.window.minimised and now - self._last_picture >= PICTURE_EVERY_S:
            self._last_picture = now
            self.checks["pictures"] += 1
            drawn = self.window.picture(os.path.join(self.out_dir, "last.png"))
            if drawn is False:
                self.window.picture(os.path.join(self.out_dir, "undrawn.png"))
                # What the picture shows is then the desktop under the window, not the window's drawing.
                hidden = off_screen(self.window.xid)
                if hidden:
                    raise RoadFailure(f"the window is not on the screen: {hidden}")
                raise RoadFailure("the window shows one flat colour: it is not drawing")

    def dump_stacks(self):
        """Where every thread of the program is, for the one who mends a hang (hang-stacks.txt)."""
        with open(os.path.join(self.out_dir, "hang-stacks.txt"), "w") as f:
            subprocess.run(["gdb", "-p", str(self.program.pid), "-batch", "-ex", "thread apply all bt"], stdout=f,
                           stderr=subprocess.STDOUT, timeout=120)

    # ---- going home

    def on_tab_root(self):
        return at_tab_root(self.window.screen.snapshot())

    def go_home(self, required=False):
        """Back (closing pop-ups, pressing back, Escape) until a tab's root shows, then the home tab (home.py)."""
        def click(x, y):
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], timeout=20)

        def key(name):
            subprocess.run(["xdotool", "key", name], timeout=20)
        if WayHome(self.window.screen, click, key, time.sleep, self.note).go():
            self.checks["back home"] += 1
            return True
        if required:
            raise RoadFailure("could not go back home")
        self.checks["home not reached"] = self.checks.get("home not reached", 0) + 1
        picture = f"not-home-{self.checks['home not reached']}.png"
        self.window.picture(os.path.join(self.out_dir, picture))
        self.note(f"home not reached ({picture}); going on")
        return False

    def sign_in_again(self):
        """Random input may sign the resident out (the settings screen's button): sign in again, so that the
        rest of the run keeps a signed-in resident's stores to check."""
        if self.stored().signed_in():
            return
        self.note("the resident was signed out; signing in again")
        try:
            self.go_home()
            common.sign_in(self.road)
            self.checks["signed in again"] += 1
            self.go_home()
        except RoadFailure as failure:
            self.note(f"signing in again failed: {failure}")

    # ---- the faults

    def settled_stores(self):
        """The stores once input has paused for a moment (no write of the last input still under way)."""
        time.sleep(2)
        return self.stored()

    def restart_program(self, how):
        before = self.settled_stores()
        if how == "kill":
            self.program.end(signal.SIGKILL)
        elif how == "close":
            self.program.asked = "close"
            subprocess.run(["xdotool", "windowactivate", "--sync", self.window.xid], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=20)
            subprocess.run(["xdotool", "key", "alt+F4"], timeout=20)
            try:
                wait_until(lambda: not self.program.running(), 30, "the program to end after its window closed")
            except RoadFailure:
                if self.program.running():
                    # Not every screen closes on Alt+F4 at once (a sheet that takes the keys): SIGTERM then.
                    self.checks["closing not obeyed"] = self.checks.get("closing not obeyed", 0) + 1
                    self.window.picture(os.path.join(self.out_dir, "not-closed.png"))
                    self.note("the window did not close on Alt+F4; ending the program with SIGTERM")
                    self.program.end(signal.SIGTERM)
            if self.program.process.returncode != 0:
                raise RoadFailure(f"the program ended with status {self.program.process.returncode} on closing")
        self.start_program()
        time.sleep(3)
        self.compare(before, f"the program's {how}", gateway=False)

    def inject(self, kind):
        self.fault_counts[kind] += 1
        self.note(f"fault {kind}")
        if kind == "gateway_restart":
            before = self.settled_stores()
            self.gateway.end(signal.SIGKILL)
            self.proxy.refuse()
            self.fault_until = time.monotonic() + self.fault_rng.uniform(2, 15)
            self.fault_end = lambda: self._gateway_back(before)
        elif kind == "gateway_stopped":
            self.gateway.signal(signal.SIGSTOP)
            self.fault_until = time.monotonic() + STOPPED_S
            self.fault_end = lambda: self.gateway.signal(signal.SIGCONT)
        elif kind == "gateway_slow":
            self.proxy.delay = self.fault_rng.uniform(1.0, 4.0)
            self.note(f"the relay holds each piece {self.proxy.delay:.1f} s")
            self.fault_until = time.monotonic() + SLOW_S
            self.fault_end = lambda: setattr(self.proxy, "delay", 0.0)
        elif kind == "disk_full":
            self.judge.disk_full(True)
            took = self.disk.fill()
            self.note(f"the data folder's disk is full ({took} bytes written to fill it)")
            self.fault_until = time.monotonic() + DISK_FULL_S
            self.fault_end = self._disk_back
        elif kind == "program_killed":
            self.restart_program("kill")
            self.fault_until = time.monotonic()
            self.fault_end = lambda: None

    def _gateway_back(self, before):
        self.start_gateway()
        self.proxy.listen()
        self.compare(before, "the gateway's restart", program=False)

    def _disk_back(self):
        self.disk.empty()
        self.judge.disk_full(False)
        # What the program wrote (or failed to write) while the disk was full is whole.
        self.compare(self.stored(), "the disk full", gateway=False)

    def end_fault(self):
        if self.fault_end is not None:
            end, self.fault_end = self.fault_end, None
            end()
            self.note("fault over")
        self.next_fault = time.monotonic() + self.fault_rng.uniform(self.args.fault_every / 3, self.args.fault_every)

    # ---- the minutes of input

    def loop(self, minutes):
        sender = RandomInput(self.input_rng, self.window, self.env, self.gateway_url, self.counts)
        self.sender = sender
        self.input_started = time.monotonic()
        deadline = self.input_started + minutes * 60
        self.next_fault = self.input_started + self.fault_rng.uniform(20, 60)
        self.fault_end, self.fault_until = None, 0
        self._last_ping = self._last_picture = 0
        last_home, away_since, sent = 0, None, 0
        while time.monotonic() < deadline:
            self.health()
            now = time.monotonic()
            if self.fault_end is not None and now >= self.fault_until:
                self.end_fault()
            elif self.fault_end is None and now >= self.next_fault:
                self.inject(self.fault_rng.choice(FAULTS))
                if self.fault_end is not None and self.fault_until <= time.monotonic():
                    self.end_fault()
            if now - last_home >= HOME_CHECK_EVERY_S:
                last_home = now
                try:
                    home = self.on_tab_root()
                except Exception:
                    home = True
                away_since = None if home else (away_since or now)
                if away_since is not None and now - away_since > AWAY_FROM_HOME_S:
                    self.note("a screen has been open too long: back home")
                    self.go_home()
                    away_since = None
                if home:
                    self.sign_in_again()
            box = self.window.geometry()
            if box is None:
                time.sleep(0.2)
                continue
            kind = sender.choose()
            sent += 1
            self.trace.write(f"{time.strftime('%H:%M:%S')} input {sent} {kind}\n")
            if kind == "minimise":
                self.minimise()
            elif kind == "close":
                sender.send(kind, box)
                self.restart_program("close")
            else:
                sender.send(kind, box)
            time.sleep(self.input_rng.uniform(0.05, 0.4))
        self.input_ended = time.monotonic()
        if self.fault_end is not None:
            self.end_fault()
        sender.drop_clipboard()

    def minimise(self):
        self.sender.send("minimise", None)
        subprocess.run(["xdotool", "windowminimize", "--sync", self.window.xid], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=20)
        self.window.minimised = True
        time.sleep(self.input_rng.uniform(0.5, 5))
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window.xid], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=20)
        self.window.minimised = False
        time.sleep(1)
        self._last_picture = 0  # restored: it must draw

    # ---- the whole run

    def run(self):
        failure = None
        try:
            self.start()
            self.place_order()
            self.baseline = self.settled_stores()
            self.note(f"the resident has stored: {self.baseline.summary()}")
            if not self.baseline.gateway["orders"] or not self.baseline.signed_in():
                raise RoadFailure("the resident is not signed in with an order after the setting up")
            self.loop(self.args.minutes)
            self.health()
            self.finish()
        except RoadFailure as error:
            failure = str(error)
        except KeyboardInterrupt:
            failure = "stopped from outside"
        except Exception as error:
            traceback.print_exc()
            failure = f"the run itself failed: {error!r}"
        finally:
            if failure:
                self.note(f"FAILED: {failure}")
                try:
                    self.window.picture(os.path.join(self.out_dir, "failed.png"))
                except Exception:
                    pass
            self.stop()
        return failure

    def finish(self):
        """The end: the program asked to end (it must end cleanly), started again, and everything the resident
        stored read back; the first order is still there."""
        before = self.settled_stores()
        self.program.end(signal.SIGTERM)
        if self.program.process.returncode != 0:
            raise RoadFailure(f"the program ended with status {self.program.process.returncode} on SIGTERM")
        self.start_program()
        time.sleep(3)
        after = self.compare(before, "the end")
        first = min(self.baseline.gateway["orders"])
        if first not in after.gateway["orders"]:
            raise RoadFailure(f"the first order ({first}) is gone")
        self.health()

    def stop(self):
        for child, how in ((getattr(self, "program", None), signal.SIGTERM),
                           (getattr(self, "gateway", None), signal.SIGTERM)):
            if child is None:
                continue
            try:
                child.end(how)
            except RoadFailure as error:
                self.note(str(error))
        if getattr(self, "sender", None):
            self.sender.drop_clipboard()
        if getattr(self, "proxy", None):
            self.proxy.close()
        if getattr(self, "disk", None):
            self.disk.unmount()
        if getattr(self, "desktop", None):
            self.desktop.stop()
