"""A web page read with Orca by the arrows, as in a desktop browser: the page's document keeps a caret that Down
and Up move a line (a heading, a paragraph) at a time, and Orca says each line the caret comes to."""

import os
import subprocess

from . import common
from .keys import activate_window, keys, tab_to
from .reading import Ear

# The rules page (活动规则) line by line, as the gateway serves it.
RULES = ("活动规则", "1. 活动商品数量有限，售完即止。", "2. 每位居民每日限购，以购物车提示为准。",
         "3. 邻里团在规定时间内凑齐人数即成团，未成团的订单全额退款。")


def open_page(r, name):
    """Opens the gateway's web page `name` (h5/<name>.html) in the program, by a link of its scheme."""
    with open(os.path.join(r.program.run_dir, "gateway.url")) as f:
        page = f.read().strip() + f"h5/{name}.html"
    subprocess.run(["xdg-open", f"quilvane://h5?url={page}"], env=r.program.env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60, check=True)


def page_by_lines(r):
    """Home, then the rules page: Tab into its document, Down reads its lines one after the other, Up the one
    before again."""
    s = r.screen
    ear = Ear(r)
    common.start_to_home(r)
    open_page(r, "rule")
    s.wait(lambda snap: snap.find("document web") is not None and snap.find(common.TABS, "首页") is None,
           "the rules page to open over home", timeout=30)
    s.wait_for("heading", RULES[0], timeout=30)
    s.shot("rules")
    activate_window(r)
    ear.mark()
    # The page's view takes the keyboard (the bus shows it as a focused filler); the engine's focus is on the
    # document inside, which Orca reads as it comes, with the line at its caret.
    tab_to(r, "filler")
    ear.hear(RULES[0], "document web", RULES[0], what="the page's document as the focus comes to it")
    for line in RULES[1:]:
        keys("Down")
        ear.hear(line, exact=True, what=f"the line {line!r} as Down brings the caret to it")
    for line in reversed(RULES[:-1]):
        keys("Up")
        ear.hear(line, exact=True, what=f"the line {line!r} as Up brings the caret back to it")
    s.shot("rules-read")
