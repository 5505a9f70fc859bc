"""Steps that several roads take: the first start up to home, signing in, the tabs."""

import re

from harness.tree import is_inside
from harness.waiting import RoadFailure

TABS = ("page tab",)
DEMO_MOBILE = "13800000000"
DEMO_PASSWORD = "123456"
# The buttons that answer the system's permission prompts and the launch sign-in offer's way out.
ALLOW = ("允许", "好")
STROLL = "随便逛逛>"


def counted_cart(snap):
    """The floating cart button once it counts what the cart holds: a screen reader reads "购物车 3"."""
    return next((n for n in snap.find_all("push button") if re.fullmatch(r"购物车 \d+", n.name)), None)


# The close button of a pop-up over the screen (a picture named by what it does).
POPUP_CLOSE = "关闭"
# The ways back: the house back button and the pictures in its place (named by what they do), and closing a
# presented screen (its ✕ in the bar, or 取消).
BACK = ("返回", "关闭", "取消")


def popup_close(snap):
    """The close button of a pop-up over the screen; not the ✕ in the bar of a presented screen, named alike."""
    bars = [b for b in snap.bars() if b.role == "tool bar"]
    return next((n for n in snap.find_all("push button", POPUP_CLOSE) if not any(is_inside(n, b) for b in bars)),
                None)


def close_popups(r):
    """Closes a pop-up over the screen (an advertisement, the registration gift, a paid order's coupon share)
    the way a person does: its close button."""
    s = r.screen
    close = popup_close(s.snapshot())
    if close is not None and close.pressable:
        s._act(close, "Press")
        s.wait(lambda snap: popup_close(snap) is None, "the pop-up to close")


_POPUP = object()


def wait_over_popups(r, condition, what, close=close_popups, timeout=20):
    """Waits until `condition(snap)` holds of the screen and returns what it found. A pop-up that comes
    meanwhile hides what lies under it from a screen reader as from a finger: the road's person closes it
    (`close`) and reads the screen again."""
    while True:
        found = _wait_or_popup(r, condition, what, timeout)
        if found is not _POPUP:
            return found
        close(r)


def _wait_or_popup(r, condition, what, timeout):
    """What `condition(snap)` found, or _POPUP once a pop-up shows over the screen."""
    def seen(snap):
        popup = popup_close(snap)
        return _POPUP if popup is not None and popup.pressable else condition(snap)
    return r.screen.wait(seen, what, timeout)


def press_to(r, role, name, outcome, what, timeout=30):
    """Presses an object and waits for what the press leads to (`outcome(snap)`), which it returns. The home
    advertisement pops up over home at no set moment and takes a press that comes as it opens: a person closes
    it and, when the screen is still the one they pressed on, presses again. Without a pop-up the press is
    made once."""
    s = r.screen
    s.press(role, name)
    for _ in range(3):
        found = _wait_or_popup(r, outcome, what, timeout)
        if found is not _POPUP:
            return found
        close_popups(r)
        snap = s.settle()
        found = outcome(snap)
        if found:
            return found
        if snap.find(role, name) is not None:
            s.press(role, name)
    fail(f"pop-ups kept coming while waiting for {what}")


def payment_result(r, shot="result", close=close_popups):
    """Waits for the result of a payment and checks that it says 购买成功. A paid order's result comes with the
    neighbours' red envelope over it: the road closes it first, as its person closes a pop-up (`close`)."""
    s = r.screen
    while True:
        wait_over_popups(r, lambda snap: snap.find(contains="购买成功") or snap.find(contains="购买失败"),
                         "the payment result", close, timeout=40)
        # The pop-up may still be fading in over the result.
        s.settle()
        if popup_close(s.snapshot()) is None:
            break
    s.shot(shot)
    check(s.snapshot().find(contains="购买成功") is not None, "the result does not say 购买成功")


def tab(r, name):
    """Selects a tab of the tab bar and waits until it is selected. The home advertisement pops up over home
    at no set moment and takes the tap meant for the tab: a person closes it and taps again."""
    def selected(snap):
        found = snap.find(TABS, name)
        return found is not None and found.selected
    press_to(r, TABS, name, selected, f"the tab {name} selected")


def answer_prompts(snap, screen):
    """Presses the allowing button of a permission prompt that shows; true when one was answered."""
    for name in ALLOW:
        button = snap.find("push button", name)
        if button is not None and button.pressable and snap.find("alert", showing=False) is not None:
            screen._act(button, "Press")
            return True
    return False


# A community the demo gateway serves, found by the keyword search of the map picker.
COMMUNITY_SEARCH = "翠苑"
COMMUNITY = "翠苑一区"


# What the intro pictures show, as a screen reader reads them, and the way on that the last one draws.
INTRO_TEXTS = ("家门口的好物", "邻里团购", "社区生活")
INTRO_ENTER = "立即体验"


def page_through_intro(r):
    """The intro pages of a first start, as a screen reader meets them: each page read by the texts its picture
    shows, the pages' panel named by the page it shows, paged sideways; then the way on drawn on the last page,
    a button, goes on."""
    s = r.screen

    def pages_panel(snap):
        return next((n for n in snap.nodes if n.role == "panel" and "Scroll Right" in n.actions), None)
    pager = s.wait(pages_panel, "the intro pages", timeout=60)
    s.shot("intro")
    snap = s.snapshot()
    pager = pages_panel(snap)
    pages = [n.name for n in snap.nodes if n.role == "image" and is_inside(n, pager)]
    check(len(pages) == len(INTRO_TEXTS) and all(page.startswith(text) for page, text in zip(pages, INTRO_TEXTS)),
          f"the intro pages are read as {pages}")
    check(pager.name.startswith(INTRO_TEXTS[0]), f"the intro's panel is named {pager.name!r}")
    # Past the last page a sideways scroll does nothing.
    for _ in range(5):
        s._act(pager, "Scroll Right")
    s.wait(lambda snap: any(n.role == "panel" and n.name.startswith(INTRO_TEXTS[-1]) for n in snap.nodes),
           "the intro's panel to be named by its last page")
    s.press("push button", INTRO_ENTER)


def start_to_home(r, on_screen=None):
    """First start: the intro pages, the first-start screen (the nearest place here is not served, so the
    resident picks a community by hand: city, then a keyword search on the map picker), then home with its
    tabs. `on_screen(label)`, when given, is called on the first-start screen, the map picker and the launch
    sign-in offer (which it leaves as it found it)."""
    s = r.screen
    look = on_screen or (lambda label: None)
    page_through_intro(r)
    # Locating ends here on a place that is not served ("建设中"), or without a fix ("定位失败").
    s.wait(lambda snap: snap.find("label", ("建设中", "定位失败")), "locating to end", timeout=30)
    s.shot("first-start")
    look("first-start")
    s.press("push button", "手动选择")
    s.press("list item", "杭州")
    s.press("text", "请输入地址")
    s.fill("请输入地址", COMMUNITY_SEARCH)
    s.wait_for("list item", contains=COMMUNITY + " ")
    s.shot("community-search")
    look("map-picker")
    s.press("list item", contains=COMMUNITY + " ")

    # Home shows, and over it the launch sign-in offer: the program offers the sign-in once home has appeared
    # for the first time with nobody signed in, as on every first start. Home without the offer has not
    # settled yet (it shows while it slides in, before the offer comes); the offer is what settles. A person
    # strolls on, and home stays.
    s.wait(lambda snap: snap.find("push button", STROLL), "the launch sign-in offer over home", timeout=30)
    s.shot("launch-offer")
    look("launch-offer")
    leave_launch_offer(r)

    def home(snap):
        home_tab = snap.find(TABS, "首页")
        return snap.find("push button", STROLL) is None and home_tab is not None and home_tab.selected
    s.wait(home, "home after the launch offer")
    s.wait_for(name=COMMUNITY)
    s.shot("home")


def leave_launch_offer(r):
    """The launch sign-in offer over home: strolling on closes it."""
    s = r.screen
    s.press("push button", STROLL, timeout=30)
    s.wait_gone("push button", STROLL)


def sign_in(r, mobile=DEMO_MOBILE, password=DEMO_PASSWORD):
    """Signs in from the My tab with the password form."""
    s = r.screen
    tab(r, "我的")
    s.press(contains="点击登录")
    s.wait_for(name="登录")
    s.fill("手机号码", mobile)
    s.fill("密码", password)
    s.shot("login-filled")
    s.press("push button", "登录")
    s.wait(lambda snap: snap.find(contains="点击登录") is None and snap.find(TABS, "我的") is not None,
           "the My tab signed in", timeout=30)
    s.shot("signed-in")


def expect_text(r, text, timeout=20):
    """The text shows (present, drawn, on the window, under no bar)."""
    return r.screen.wait_text(text, timeout)


def fail(message):
    raise RoadFailure(message)


def check(condition, message):
    if not condition:
        raise RoadFailure(message)
