"""Signing in and registering: the server's refusals must reach the window."""

import subprocess

from . import common
from .common import TABS
from .keys import activate_window, focused, keys, matches, tab_to, type_text

# The colour of the ring the window draws around what the keyboard moved the focus to.
RING = "#007AFF"


def open_login(r):
    common.start_to_home(r)
    s = r.screen
    common.tab(r, "我的")
    s.press(contains="点击登录")
    s.wait_for("push button", "登录")
    s.shot("login")


def wrong_password(r):
    """A wrong password: the gateway's refusal is read from the window, the form keeps its contents."""
    open_login(r)
    s = r.screen
    s.fill("手机号码", common.DEMO_MOBILE)
    s.fill("密码", "654321")
    since = s.notices.mark()
    s.press("push button", "登录")
    # The gateway's refusal ("手机号或密码错误") shows in the window, and the form keeps what was typed. It shows
    # for a few seconds in the bar over the status bar: on a loaded machine it may come and go between two
    # readings of the window, so it is also taken as heard.
    s.wait_notice("密码错误", since)
    s.shot("refused")
    s.wait(lambda snap: snap.find("text", contains=common.DEMO_MOBILE) is not None,
           "the phone number to stay in the form")


def sms_sign_in(r):
    """SMS-code sign-in: the code the gateway sends (printed on its output) signs the demo resident in."""
    open_login(r)
    s = r.screen
    s.press("push button", "短信验证码登录")
    s.wait_for(name="验证手机号")
    s.fill("手机号码", common.DEMO_MOBILE)
    mark = len(r.program.output())
    s.press("push button", "验证")
    code = r.program.sms_code(common.DEMO_MOBILE, mark)
    s.fill("验证码", code)
    s.shot("code-typed")
    s.press("push button", "提交")
    s.wait(lambda snap: snap.find(contains="点击登录") is None and snap.find(TABS, "我的") is not None
           and snap.find(name="验证手机号") is None, "the My tab signed in", timeout=30)
    s.shot("signed-in")


def register(r):
    """Registering a new number with the SMS code, then the gift pop-up; a taken number is refused in the window."""
    open_login(r)
    s = r.screen
    s.press("push button", "注册")
    s.wait_for(name="注册")
    s.fill("手机号码", common.DEMO_MOBILE)
    mark = len(r.program.output())
    s.press("push button", "验证")
    # The demo number is taken: the gateway's refusal shows.
    s.wait(lambda snap: any("已" in t and "注册" in t for t in snap.texts()), "the message that the number is taken")
    s.shot("taken")
    register_by_keys(r, "13912345678", "secret77")
    s.wait(lambda snap: snap.find(contains="点击登录") is None and snap.find("push button", "提交") is None,
           "the new resident signed in", timeout=30)
    s.shot("registered")


def register_by_keys(r, mobile, password):
    """The registration form by keys, the code button pressed with Return: once the code is sent the caret
    goes to the code field and the keyboard's focus and its ring with it, so that the code typed next lands
    there and Tab goes on to the password. Space on the box that shows the password toggles it, read as
    checked, and leaves the focus on the box: a second Space hides the password again and types nothing
    into it. Return on 提交 registers."""
    s = r.screen
    activate_window(r)
    # The phone field holds the number tried before: its placeholder gave way to it.
    tab_to(r, "text", contains=common.DEMO_MOBILE)
    keys("ctrl+a", "BackSpace")
    type_text(r, mobile)
    mark = len(r.program.output())
    tab_to(r, "push button", ("验证", "重发"))
    keys("Return")
    code = r.program.sms_code(mobile, mark)
    field = s.wait(lambda snap: (lambda n: n if matches(n, "text", "验证码") else None)(focused(snap)),
                   "the code field to take the focus once the code is sent")
    s.settle()
    common.check(ring_drawn_around(s.shot("code-sent"), s.snapshot().window, field),
                 "no ring is drawn around the code field that has the keyboard's focus")
    type_text(r, code)
    keys("Tab")
    password_field = s.wait(lambda snap: (lambda n: n if matches(n, "password text", "密码") else None)(focused(snap)),
                            "Tab to go on from the code to the password")
    type_text(r, password)
    keys("Tab")
    s.wait(lambda snap: matches(focused(snap), "check box", "显示密码"), "Tab to reach the box that shows the password")
    for shown in (True, False):
        keys("space")
        s.wait(lambda snap: (lambda n: matches(n, "check box", "显示密码") and n.checked == shown)(focused(snap)),
               f"Space to {'check' if shown else 'uncheck'} the box, the focus still on it")
        s.shot("password-shown" if shown else "password-hidden")
        typed = s.snapshot().same(password_field)
        expected = password if shown else "•" * len(password)
        common.check(typed is not None and typed.value == expected,
                     f"the password reads {typed.value if typed else None!r} after Space on the box, not "
                     f"{expected!r}")
    held = (lambda n: n.value if n is not None else None)(s.snapshot().same(field))
    common.check(held == code, f"the code field holds {held!r}")
    s.shot("filled")
    tab_to(r, "push button", "提交", limit=5)
    keys("Return")


def ring_drawn_around(picture, window, node):
    """Whether the picture of the window shows the focus ring along the top of `node`: pixels of its colour over
    at least half the width (the caret, drawn in the same colour, stands upright in the middle)."""
    x, y, w, h = node.box
    top = f"{w}x3+{x - window.box[0]}+{y - window.box[1]}"
    found = subprocess.run(["convert", picture, "-crop", top, "+repage", "-fill", "white", "+opaque", RING,
                            "-fill", "black", "-opaque", RING, "-negate", "-format", "%[fx:mean*w*h]", "info:"],
                           capture_output=True, text=True, timeout=30)
    return round(float(found.stdout or 0)) >= w / 2
