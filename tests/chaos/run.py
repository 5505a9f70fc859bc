#!/usr/bin/python3
"""An unplanned hour in the real window: the program and its gateway started as ./x run starts them, on a display
and session bus of their own and a fresh data folder; the demo resident signs in and places an order; then, for
--minutes, random input from a printed seed, while the gateway is killed, stopped and slowed, the data folder's
disk fills up and the program is killed. It fails on a crash, a hang, an error the log marks as a fault, and
on anything stored that a restart finds lost or half-written (docs/chaos.md).

    tests/chaos/run.py --minutes 60 [--seed S] [--asan] [--display N]
"""

import argparse
import faulthandler
import json
import os
import random
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "roads"))


def parse():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=60, help="how long random input is sent (60)")
    parser.add_argument("--seed", type=int, help="the seed of a run to send again (printed by every run)")
    parser.add_argument("--asan", action="store_true", help="the sanitizer build (build-asan)")
    parser.add_argument("--build", help="the build folder (build, or build-asan with --asan)")
    parser.add_argument("--no-build", action="store_true", help="use the build folder as it is")
    parser.add_argument("--display", type=int, help="the virtual display's number (a free one by default)")
    parser.add_argument("--out", help="where the run's logs and pictures go (<build>/chaos/<seed>)")
    parser.add_argument("--fault-every", type=float, default=150,
                        help="seconds between the end of one injected fault and the start of the next, at most")
    return parser.parse_args()


def build(build_dir, asan):
    """Configures the folder once (as ./x does) and builds the program and the gateway only."""
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        options = ["-DQV_SANITIZE=ON"] if asan else []
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        *options], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j", os.environ.get("JOBS", "2"), "--target", "quilvane",
                    "zop_gateway"], check=True)


def main():
    args = parse()
    # A session bus of its own (the accessibility bus comes with it): the script runs itself again inside one.
    if not os.environ.get("QV_CHAOS_IN_SESSION"):
        os.environ["QV_CHAOS_IN_SESSION"] = "1"
        # The system's Python, where Debian puts the screen reader's bindings (not another Python first on the
        # PATH).
        python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
        os.execvp("dbus-run-session", ["dbus-run-session", "--", python, *sys.argv])
    # `kill -USR1 <pid>` says where the run itself is.
    faulthandler.register(signal.SIGUSR1)
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 2 ** 31)
    build_dir = os.path.abspath(args.build or os.path.join(ROOT, "build-asan" if args.asan else "build"))
    if not args.no_build:
        build(build_dir, args.asan)
    out_dir = os.path.abspath(args.out or os.path.join(build_dir, "chaos", str(seed)))
    print(f"chaos: seed {seed} ({args.minutes:g} minutes{', sanitizers' if args.asan else ''}); "
          f"replay with --seed {seed}; output in {out_dir}", flush=True)

    from chaos import Chaos  # after the path is set up
    run = Chaos(seed, build_dir, out_dir, args)
    # A run stopped from outside still takes its display, processes and mount down with it.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    failure = run.run()
    summary = run.summary(failure)
    with open(os.path.join(out_dir, "summary.json"), "w") as f:
        json.dump(summary, f, indent=2, ensure_ascii=False)
    print(json.dumps(summary, indent=2, ensure_ascii=False))
    print(f"chaos: seed {seed}: {'FAILED: ' + failure if failure else 'no fault'} after "
          f"{summary['minutes_of_input']:.1f} minutes of input", flush=True)
    return 1 if failure else 0


if __name__ == "__main__":
    sys.exit(main())
