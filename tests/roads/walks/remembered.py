"""What the resident allowed, remembered across starts: a calendar reminder set on the campaign page and one on
the to-home page, the program closed and started again on the same data folder (the calendar permission is not
asked again, so the reminders are still found), then the to-home one cancelled and gone after another start."""

import glob
import json
import os
import subprocess
import urllib.parse

from . import common
from .desktop import expect_stopped
from .tour import link

REMIND = "提醒我"
REMINDED = "已提醒"
CANCEL = "取消提醒"
# The titles the two pages give their calendar events.
CAMPAIGN_EVENT = " 开抢了"
TO_HOME_EVENT = "Quilvane到家服务抢购"


def open_campaign(r):
    """The flash-sale campaign page, by a link of the program's scheme; its buttons show once it has asked the
    program which of its reminders exist."""
    with open(os.path.join(r.program.run_dir, "gateway.url")) as f:
        page = f.read().strip() + "h5/campaign.html"
    link(f"quilvane://h5?url={urllib.parse.quote(page, safe='')}")(r)
    r.screen.wait_text("VUZ特卖 · 限时抢购", timeout=30)


def open_to_home(r):
    """The cleaning column of 服务到家, by its link: its sale begins tomorrow, so its bar offers the reminder."""
    link("quilvane://tohome?column_id=2")(r)


def calendar_titles(r):
    """The titles of the events in the program's calendar file."""
    files = glob.glob(os.path.join(r.program.home, "data", "**", "Calendar.json"), recursive=True)
    if not files:
        return []
    with open(files[0], encoding="utf-8") as f:
        return sorted(event["title"] for event in json.load(f).get("events", []))


def restart(r, count):
    """Closes the window as a person does (the program and its gateway stop well), keeps the run's output
    aside and starts again on the same data folder; the gateway keeps its data."""
    s = r.screen
    pids = r.program.pids()
    subprocess.run(["xdotool", "windowactivate", "--sync", s.xid], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=20)
    subprocess.run(["xdotool", "key", "alt+F4"], check=True, timeout=20)
    expect_stopped(r, pids, "the window closed")
    r.program.stop()
    log = os.path.join(r.out_dir, "program.log")
    os.replace(log, os.path.join(r.out_dir, f"program-{count}.log"))
    r.program.start()
    s.attach()
    # Nobody is signed in: each start offers the sign-in over home, and the resident strolls on.
    common.wait_over_popups(r, lambda snap: snap.find("push button", common.STROLL),
                            "the launch sign-in offer after the new start", timeout=60)
    common.leave_launch_offer(r)
    s.wait(home_shown, "home after the launch offer")


def home_shown(snap):
    """Home's tab, selected."""
    home = snap.find(common.TABS, "首页")
    return home is not None and home.selected


def remembered_reminder(r):
    """Reminders set, the program started again twice on the same data folder: what the calendar holds is
    found again, and a reminder cancelled after a new start stays gone."""
    s = r.screen
    common.start_to_home(r)
    open_campaign(r)
    s.press("push button", REMIND)
    s.wait_for("push button", REMINDED, timeout=30)
    s.shot("campaign-reminded")
    open_to_home(r)
    s.press("push button", REMIND)
    s.wait_for("push button", CANCEL)
    s.shot("to-home-reminded")
    titles = calendar_titles(r)
    common.check(len(titles) == 2 and titles[0] == TO_HOME_EVENT and titles[1].endswith(CAMPAIGN_EVENT),
                 f"the calendar holds {titles}")

    # Started again, both reminders are found: the calendar's access was remembered, not asked again.
    restart(r, 1)
    open_campaign(r)
    s.wait_for("push button", REMINDED, timeout=30)
    s.shot("campaign-after-start")
    open_to_home(r)
    s.press("push button", CANCEL)
    s.wait_for("push button", REMIND)
    s.shot("to-home-cancelled")

    # The cancelled reminder stays gone; the campaign's stays.
    restart(r, 2)
    open_to_home(r)
    s.wait_for("push button", REMIND)
    s.shot("to-home-after-start")
    titles = calendar_titles(r)
    common.check(len(titles) == 1 and titles[0].endswith(CAMPAIGN_EVENT), f"the calendar holds {titles}")
