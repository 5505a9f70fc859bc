"""A person at a desktop: the whole way from the first start to a placed order by keys alone (xdotool, no
mouse, no accessibility actions: the tree is only read, as a screen reader reads the focus out), and the
desktop clipboard into and out of the address form (xclip)."""

import contextlib
import os
import subprocess
import time
import urllib.parse

from harness.waiting import RoadFailure, wait_until
from . import common, desktop, tour
from .buying import ITEM, is_wheel

KEY_DELAY_MS = "30"
# Seconds of the quiet machine a Tab has to move the focus: a Tab that moves nothing (the only stop, or from
# one object out of sight to another) costs as much.
FOCUS_MOVES = 10


def keys(*names):
    """Presses keys in the window with the keyboard's focus (xdotool's names: Tab, shift+Tab, Return, ctrl+v)."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", KEY_DELAY_MS, *names], check=True, timeout=30)


def type_text(r, text):
    """Types text as keys into the field with the focus and waits until the field holds it. The characters the
    keyboard has no key for (Han characters) are first given spare keys of their own, for as long as the typing
    lasts, as a keyboard layout that holds them would (see spare_keys)."""
    s = r.screen

    def holds_text(snap):
        node = focused(snap)
        if node is None:
            return False
        return node.value == text or (node.role == "password text" and len(node.value) == len(text))
    with spare_keys(text):
        subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "250", text], check=True, timeout=60)
        s.wait(holds_text, f"the field with the focus to hold {text!r}")


@contextlib.contextmanager
def spare_keys(text):
    """Binds each character of `text` beyond ASCII to a key the keymap leaves empty, and empties those keys
    again afterwards. xdotool's own way with such a character binds a spare key for the moment of one press
    and unbinds it at once: a program that reads the keymap after that (any program a loaded machine holds up
    for longer than the press) reads a key that types nothing, and the character is lost on the way to it.
    With the binding in place before the first press, the keymap the program reads with each key is the one
    the key was pressed with."""
    wanted = sorted({c for c in text if ord(c) > 0x7e})
    if not wanted:
        yield
        return
    keymap = subprocess.run(["xmodmap", "-pke"], check=True, timeout=20, capture_output=True, text=True).stdout
    empty = [line.split()[1] for line in keymap.splitlines() if line.split()[2:] == ["="]]
    # The lowest keycode (8) is not one a keyboard sends.
    empty = [code for code in empty if int(code) > 8]
    if len(empty) < len(wanted):
        raise RoadFailure(f"the keymap has {len(empty)} empty keys for {len(wanted)} characters")
    bound = list(zip(empty, wanted))
    def xmodmap(lines):
        subprocess.run(["xmodmap", *[a for line in lines for a in ("-e", line)]], check=True, timeout=20)
    xmodmap([f"keycode {code} = U{ord(c):04X} U{ord(c):04X}" for code, c in bound])
    try:
        yield
    finally:
        xmodmap([f"keycode {code} =" for code, _ in bound])


def focused(snap):
    """The object with the keyboard's focus, as a screen reader hears it announced."""
    return next((n for n in snap.nodes if n.focused and snap.seen(n)), None)


def matches(node, role, name=None, contains=None):
    if node is None:
        return False
    if role is not None and node.role not in ((role,) if isinstance(role, str) else role):
        return False
    if name is not None and node.name not in ((name,) if isinstance(name, str) else name):
        return False
    return contains is None or contains in node.name or contains in node.value


def focus_on_wheel(snap, name=None):
    """Whether the keyboard's focus is on a row of a picker's wheel (the row named `name`, when given)."""
    node = focused(snap)
    return matches(node, "list item", name) and is_wheel(node.parent)


def activate_window(r):
    """The window manager gives the window the keyboard (as a person brings it to the front)."""
    subprocess.run(["xdotool", "windowactivate", "--sync", r.screen.xid], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=20)


def tab_to(r, role=None, name=None, contains=None, limit=80, backwards=False, visited=None, where=None):
    """Presses Tab (Shift+Tab) until the object with the focus is the one named (and `where` holds of it),
    reading the focus after each press (kept in `visited`, when given); fails when it is not reached within
    `limit` presses."""
    s = r.screen
    s.settle()
    label = " ".join(filter(None, [str(role) if role else None, repr(name) if name else None,
                                   f"containing {contains!r}" if contains else None,
                                   "where asked" if where else None]))
    last = None
    trail = []
    for _ in range(limit):
        snap = s.snapshot()
        node = focused(snap)
        # A stop read again because the last Tab had not moved the focus yet is one visit, not two.
        if visited is not None and node is not None and (not trail or trail[-1] != node.describe()):
            visited.append(node)
        trail.append(node.describe() if node is not None else None)
        if matches(node, role, name, contains) and (where is None or where(node)):
            return node
        if close_popup(r, snap):
            continue
        before = node.describe() if node is not None else None
        keys("shift+Tab" if backwards else "Tab")
        # The focus moves once the program has taken the key, and the bus hears of it with the next frame: a
        # busy program takes seconds. The next Tab waits for that, as a person waits to see where the focus
        # went: pressed before, the two Tabs would move the focus twice and pass the stop sought unread.
        try:
            wait_until(lambda: (lambda n: (n.describe() if n else None) != before)(focused(s.snapshot())),
                       FOCUS_MOVES, "the focus to move")
        except RoadFailure:
            pass
        last = before
    s.shot("focus-not-reached")
    stops = "\n  ".join(str(stop) for stop in trail[-12:])
    raise RoadFailure(f"Tab did not reach {label} in {limit} presses (last focus: {last}); the focus went "
                      f"last through:\n  {stops}")


def escape_popup(r):
    """Closes a pop-up over the screen with Escape, as its close button would."""
    keys("Escape")
    r.screen.wait(lambda snap: common.popup_close(snap) is None, "the pop-up to close")


def popup_shows(snap):
    popup = common.popup_close(snap)
    return popup is not None and popup.pressable and snap.seen(popup)


def close_popup(r, snap):
    """The home advertisement pops up at no set moment and takes the focus while it shows: a person closes it
    with Escape, as its close button would, and the focus goes back where it was. True when one was closed."""
    if not popup_shows(snap):
        return False
    escape_popup(r)
    return True


def key_until(r, key, condition, what, again=None, timeout=20):
    """Presses a key and waits until `condition(snap)` holds. When the advertisement pops up meanwhile, it is
    closed, `again()` (when given) puts the focus back where the key needs it, and the key is pressed again
    unless what it was for happened before the advertisement came."""
    s = r.screen
    for attempt in range(3):
        if close_popup(r, s.snapshot()) and again is not None:
            again()
        if attempt > 0 and condition(s.snapshot()):
            return
        keys(key)
        snap = s.wait(lambda snap: snap if popup_shows(snap) or condition(snap) else None, what, timeout)
        if not popup_shows(snap):
            return
    raise RoadFailure(f"the advertisement kept popping up while waiting for {what}")


def press_with_keys(r, role=None, name=None, contains=None, limit=80):
    """Moves the focus to a button or row by Tab and presses it with Return, once the screen has settled with
    the focus still there (a person presses what they see focused, not what was focused a moment ago). The
    home advertisement, popping up meanwhile, takes the focus: it is closed and the focus sought again."""
    for _ in range(3):
        node = tab_to(r, role, name, contains, limit)
        snap = r.screen.settle()
        if close_popup(r, snap):
            continue
        now = focused(snap)
        # The same object, wherever the screen scrolled it to as it took the focus.
        common.check(now is not None and (now.role, now.name) == (node.role, node.name),
                     f"the focus moved by itself from {node.describe()} to {now.describe() if now else None}")
        keys("Return")
        return
    raise RoadFailure("the advertisement kept popping up while a control was sought by Tab")


def through_intro(r):
    """The intro pages by keys: Right turns a page and the focus goes with it, read by the page's texts; Tab
    reads the next page, shown whole; Tab reaches the way on, on the last page; Return goes on."""
    s = r.screen
    s.wait(lambda snap: next((n for n in snap.nodes if n.role == "panel" and "Scroll Right" in n.actions), None),
           "the intro pages", timeout=60)
    activate_window(r)
    s.shot("intro")

    def page_focused(text):
        return lambda snap: (lambda n: n if matches(n, "image") and n.name.startswith(text) else None)(
            focused(snap))
    keys("Right")
    s.wait(page_focused(common.INTRO_TEXTS[1]), "Right to turn to the second page and the focus to go with it")
    keys("Tab")
    s.wait(page_focused(common.INTRO_TEXTS[2]), "Tab to read the third page")
    # The pages slide the focused one in: it shows whole once it has come to rest at the window's left edge.
    s.wait(lambda snap: (lambda n: n is not None and n.box[0] == snap.window.box[0])(
        page_focused(common.INTRO_TEXTS[2])(snap)), "the third page, focused, to show whole at the window's left")
    s.shot("intro-by-keys")
    press_with_keys(r, "push button", common.INTRO_ENTER, limit=5)


def keyboard_only(r):
    """From the first start to a signed-in home and a placed order with keys only; the password is reached by
    Tab from the phone number and the sign-in is sent with Return; Ctrl+Q quits."""
    s = r.screen
    through_intro(r)
    s.wait(lambda snap: snap.find("label", ("建设中", "定位失败")), "locating to end", timeout=30)
    s.shot("first-start")
    press_with_keys(r, "push button", "手动选择")
    press_with_keys(r, "list item", "杭州", limit=150)
    # The map picker: Tab passes its search field (which opens the search in its place, as a tap does, only
    # when a key is meant for it) on to the city switch, the type tabs and the nearby list.
    tab_to(r, "text", "请输入地址")
    tab_to(r, "push button", "杭州", limit=5)
    tab_to(r, "radio button", "小区", limit=10)
    tab_to(r, "list item", contains=NEARBY, limit=15)
    s.shot("map-picker-by-keys")
    tab_to(r, "text", "请输入地址", limit=40, backwards=True)
    keys("Return")
    s.wait_for("push button", "取消")
    s.wait(lambda snap: matches(focused(snap), "text", "请输入地址"), "the search field to take the keys")
    type_text(r, common.COMMUNITY_SEARCH)
    s.wait_for("list item", contains=common.COMMUNITY + " ")
    s.shot("community-search")
    press_with_keys(r, "list item", contains=common.COMMUNITY + " ")

    # The launch sign-in offer over home: the number, Tab to the password, Return signs in.
    s.wait_for("push button", common.STROLL, timeout=30)
    phone_field = tab_to(r, "text", "手机号码")
    type_text(r, common.DEMO_MOBILE)
    keys("Tab")
    s.wait(lambda snap: matches(focused(snap), "password text"), "the password field to take the focus by Tab")
    type_text(r, common.DEMO_PASSWORD)
    s.shot("sign-in-typed")
    phone = s.snapshot().same(phone_field)
    common.check(phone is not None and phone.value == common.DEMO_MOBILE,
                 f"the phone field holds {phone.value if phone else None!r}: the password went elsewhere")
    keys("Return")
    s.wait_gone("push button", common.STROLL, timeout=30)
    s.wait(lambda snap: (lambda t: t is not None and t.selected)(snap.find(common.TABS, "首页")), "home")
    s.shot("home-signed-in")

    home_by_keys(r)
    # An order: the item, into the cart, the cart, the confirmation, paid with the wallet.
    press_with_keys(r, "list item", contains=ITEM, limit=150)
    press_with_keys(r, "push button", "加入购物车")
    cart = s.wait(common.counted_cart, "the floating cart to count the item")
    press_with_keys(r, "push button", cart.name)
    s.wait_for(contains="购物车")
    s.shot("cart")
    press_with_keys(r, "push button", "结算")
    s.wait_for(name="确认订单", timeout=30)
    s.shot("confirmation")
    press_with_keys(r, "list item", "支付宝")
    press_with_keys(r, "push button", "确认")
    press_with_keys(r, "push button", "确认付款")
    common.payment_result(r, close=escape_popup)
    # Ctrl+Q quits as the close button does.
    pids = r.program.pids()
    keys("ctrl+q")
    desktop.expect_stopped(r, pids, "Ctrl+Q")


def top_row(snap):
    """The first row of home's list that shows: where home is read from (a banner's name changes as it turns,
    so it is known by its place)."""
    rows = [n for n in snap.find_all("list item") if n.pressable and snap.seen(n)]
    return min(rows, key=lambda n: (n.box[1], n.box[0]), default=None)


def home_by_keys(r):
    """Home, a long list, by keys: Tab goes down its rows (the floating cart is one stop, not one after every
    row) to the item; from there Shift+Tab goes back up over the rows scrolled away to the title bar; Tab into
    the list again, Ctrl+End scrolls it to its end and Ctrl+Home back to its top."""
    s = r.screen
    top = s.wait(top_row, "home's rows").box

    # Known by its height on the screen only: the banner there turns by itself, which moves its rows sideways.
    def top_shows(snap):
        return any((n.box[1], n.box[3]) == (top[1], top[3]) for n in snap.find_all("list item") if snap.seen(n))

    # The home advertisement pops up at no set moment and hides home's rows while it shows: a person closes
    # it and reads home again.
    def wait(condition, what):
        return common.wait_over_popups(r, condition, what, close=escape_popup)
    visited = []
    tab_to(r, "list item", contains=ITEM, limit=150, visited=visited)
    carts = [n for n in visited if matches(n, "push button") and n.name.startswith("购物车")]
    common.check(len(carts) <= 1, f"the floating cart took the focus {len(carts)} times on the way down home")
    wait(lambda snap: not top_shows(snap), "home to scroll down with the focus")
    s.shot("home-scrolled-by-tab")
    # Back up over every row to what lies above the list (the title bar): the top row shows again.
    tab_to(r, limit=len(visited) + 30, backwards=True, where=lambda n: n.box[1] + n.box[3] <= top[1])
    wait(top_shows, "Shift+Tab to bring home's top row back into sight")
    # Into the list again, then to its end and back by the keys that move the list the focus is in.

    def in_list(snap):
        node = focused(snap)
        return node is not None and node.box[1] >= top[1]
    key_until(r, "Tab", in_list, "Tab into home's list")
    # Where the advertisement took the focus from a row that went out of sight meanwhile (a banner turns by
    # itself), it comes back to the screen's title: Tab goes into the list again.
    def into_list():
        tab_to(r, where=lambda n: n.box[1] >= top[1], limit=10)
    # The focus follows into what shows when the rows it was on scroll away.
    def focus_seen(snap):
        return (lambda n: n is not None and snap.seen(n))(focused(snap))
    key_until(r, "ctrl+End", lambda snap: not top_shows(snap) and focus_seen(snap), "Ctrl+End to scroll home down",
              again=into_list)
    s.shot("home-end")
    key_until(r, "ctrl+Home", lambda snap: top_shows(snap) and focus_seen(snap),
              "Ctrl+Home to scroll home back to its top", again=into_list)


def open_new_address_form(r):
    """Signed in, from the My tab to an empty 新建收货地址 form, the window active for the keys."""
    common.start_to_home(r)
    common.sign_in(r)
    s = r.screen
    common.tab(r, "我的")
    s.press("list item", contains="我的收货地址")
    s.press("push button", "新建收货地址")
    s.wait_for(name="新建收货地址")
    activate_window(r)
    return s


def choose_community_by_keys(r):
    """In the address form, the community by keys on the map picker as on the first start; the focus comes back
    to the address row."""
    s = r.screen
    press_with_keys(r, "push button", contains="收货地址")
    tab_to(r, "text", "请输入地址")
    keys("Return")
    s.wait(lambda snap: matches(focused(snap), "text", "请输入地址"), "the search field to take the keys")
    type_text(r, common.COMMUNITY_SEARCH)
    s.wait_for("list item", contains=common.COMMUNITY + " ")
    press_with_keys(r, "list item", contains=common.COMMUNITY + " ")
    s.wait_for("label", common.COMMUNITY, timeout=30)
    s.wait(lambda snap: matches(focused(snap), "push button", contains="收货地址"),
           "the focus back on the address row")


def clipboard(r):
    """The desktop clipboard in the address form: a phone number and an address copied elsewhere are pasted
    with Ctrl+V, and the number copied out of its field with Ctrl+A, Ctrl+C is on the desktop's clipboard;
    Ctrl+W then closes the window."""
    s = open_new_address_form(r)
    s.fill("请输入收货人姓名", "王小红")
    put_on_clipboard(MOBILE + "\n")  # as a line copied from a terminal ends
    s.click(s.reveal("text", "联系电话"))
    keys("ctrl+v")
    s.wait(lambda snap: (lambda n: n is not None and n.value == MOBILE)(snap.find("text", "联系电话")),
           "the pasted phone number in its field")
    s.shot("phone-pasted")
    # Copied out again: the whole field to the desktop's clipboard.
    put_on_clipboard("something else")
    keys("ctrl+a", "ctrl+c")
    wait_until(lambda: read_clipboard() == MOBILE, 10, "the number copied to the desktop's clipboard")

    # A place that is not a community: its address goes into the detail box, which takes the focus; the
    # address on the clipboard replaces it.
    s.press_beside("收货地址")
    s.press("text", "请输入地址")
    s.fill("请输入地址", common.COMMUNITY_SEARCH)
    s.press("list item", contains=PLACE)
    s.wait_for(name="新建收货地址")
    detail = s.wait(lambda snap: (lambda n: n if matches(n, "text") and n.value else None)(focused(snap)),
                    "the detail box to take the focus with the place's address")
    put_on_clipboard(ADDRESS)
    keys("ctrl+a", "ctrl+v")
    s.wait(lambda snap: any(n.editable and n.value == ADDRESS for n in snap.nodes),
           f"the pasted address in the detail box (it held {detail.value!r})")
    s.shot("address-pasted")
    # Ctrl+W closes the window as its close button does.
    pids = r.program.pids()
    keys("ctrl+w")
    desktop.expect_stopped(r, pids, "Ctrl+W")


def address_by_keys(r):
    """The address form by keys: the name typed where the form puts the caret, the community from the map
    picker by keys, then Tab from the address row onto 楼 栋 单元, a button (the house number is picked in
    详细户号, not typed), only moves the focus; a letter typed there opens nothing, Return opens 详细户号;
    Escape asks before the typing is lost, with the focus on 继续编辑, and neither Return nor Escape there
    throws the typing away; the label sheet takes the focus on its wheel and Return there takes the label."""
    s = open_new_address_form(r)
    # The form opens with the caret in its first field: typed at once, the name lands there.
    name_field = s.wait(lambda snap: (lambda n: n if matches(n, "text", "请输入收货人姓名") else None)(focused(snap)),
                        "the caret in the receiver's name")
    type_text(r, NAME)
    choose_community_by_keys(r)
    s.shot("address-row")
    keys("Tab")
    s.wait(lambda snap: matches(focused(snap), "push button", "楼 栋 单元"), "Tab to reach the 楼 栋 单元 button")
    # Tab only moves the focus, and a letter typed there goes nowhere: nothing opens while the resident reads
    # where it is.
    keys("a")
    time.sleep(2)
    snap = s.settle()
    common.check(snap.find(name="详细户号") is None and snap.find(name="新建收货地址") is not None,
                 "Tab onto 楼 栋 单元, or a letter typed there, opened 详细户号")
    common.check(matches(focused(snap), "push button", "楼 栋 单元"),
                 f"the focus left 楼 栋 单元: {focused(snap)}")
    s.shot("tab-onto-house-number")
    # Return presses it: 详细户号 opens with its sheet of 苑/区; Escape closes the sheet, then the screen,
    # back to the button.
    keys("Return")
    s.wait_for("dialog", "苑/区", timeout=30)
    s.shot("house-number-by-return")
    keys("Escape")
    s.wait(lambda snap: snap.find("dialog", "苑/区") is None, "Escape to close the 苑/区 sheet")
    keys("Escape")
    s.wait(lambda snap: snap.find(name="详细户号") is None and
           matches(focused(snap), "push button", "楼 栋 单元"), "Escape back to 楼 栋 单元")

    # Leaving asks first; the focus arrives on 继续编辑 and both keys keep the typing.
    for answer in ("Return", "Escape"):
        keys("Escape")
        s.wait_for("alert", contains="您有尚未保存的地址信息")
        s.wait(lambda snap: matches(focused(snap), "push button", "继续编辑"),
               "the focus to arrive on 继续编辑, not on 退出编辑")
        s.shot(f"leave-question-{answer.lower()}")
        keys(answer)
        s.wait(lambda snap: snap.find("alert") is None, "the question to go")
        snap = s.settle()
        common.check(snap.find(name="新建收货地址") is not None, f"{answer} on the question left the form")
        name = snap.same(name_field)
        common.check(name is not None and name.value == NAME,
                     f"{answer} on the question lost the typing: the name reads {name.value if name else None!r}")
        common.check(snap.find("label", common.COMMUNITY) is not None, f"{answer} lost the community")

    # The label sheet: the focus on its wheel; Down turns it, Return takes the label shown.
    press_with_keys(r, "push button", "标签")
    s.wait(lambda snap: (lambda n: n is not None and n.role != "push button" and n.name == "无")(focused(snap)),
           "the label sheet's wheel to take the focus")
    s.shot("label-sheet")
    keys("Down", "Down")
    s.wait(lambda snap: (lambda n: n is not None and n.name == "公司")(focused(snap)), "the wheel turned to 公司")
    keys("Return")
    s.wait(lambda snap: snap.find("dialog", "标签") is None, "Return on the wheel to take the label")
    s.wait(lambda snap: matches(focused(snap), "push button", contains="标签"), "the focus back on the label row")
    s.shot("label-chosen")


NAME = "王小红"
MOBILE = "13912345678"
# A place the map picker lists near the first start's point.
NEARBY = "松涛花园"
# A place the keyword search finds that is not a community, and an address for it.
PLACE = "翠苑菜场"
ADDRESS = "文二西路96号菜场东门 3 号摊"


def put_on_clipboard(text):
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True, timeout=20)
    wait_until(lambda: read_clipboard() == text, 10, "xclip to hold the text")


def read_clipboard():
    result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=20)
    return result.stdout.decode(errors="replace") if result.returncode == 0 else None


GROUP_LINK = "quilvane://groupbuy?id=1"
# The buyer's message field, read by its row's name.
MESSAGE_FIELD = "买家留言"
MESSAGE = "不要辣"
# The neighbour's group that sends each member's goods to their own door: a place is left for the resident.
SHARED_GROUP = 3
SHARED_GROUP_TEXT = "3人成团，邻居喊你一起拼"
BACK_BUTTON = "返回"
GROUP_PRICE = "¥29.90"


def group_by_keys(r):
    """The 邻里团 page by keys: the rules header (拼团玩法 … 查看详情) opens the rules page on Return and on Space
    alike, as a click does; on the order confirmation the buyer's message is one stop, its field (its title is
    no stop before it), and what is typed there lands and stays as the focus moves on; then a group joined
    from the page a neighbour shared of it (join_from_shared_page)."""
    common.start_to_home(r)
    common.sign_in(r)
    s = r.screen
    activate_window(r)
    for key in ("Return", "space"):
        tour.link(GROUP_LINK)(r)
        s.wait_text("拼团玩法", timeout=30)
        tab_to(r, "push button", contains="查看详情")
        s.shot(f"rules-header-{key.lower()}")
        keys(key)
        s.wait_text("活动规则", timeout=30)
        s.shot(f"rules-by-{key.lower()}")
        tour.back_to_root(r)
    tour.link("quilvane://team?id=12")(r)
    s.press("push button", "立即抢购")
    s.wait_for("tool bar", "确认订单", timeout=30)
    activate_window(r)
    visited = []
    tab_to(r, "text", MESSAGE_FIELD, visited=visited)
    common.check(not any("买家留言" in node.name for node in visited if node.role != "text"),
                 "the message's title is a stop before its field")
    type_text(r, MESSAGE)
    keys("Tab")
    snap = s.settle()
    field = snap.find("text", MESSAGE_FIELD, showing=False)
    common.check(field is not None and field.value == MESSAGE,
                 f"the message typed is not kept: {field.value if field else None!r}")
    s.shot("message-kept")
    join_from_shared_page(r)


def join_from_shared_page(r):
    """The page a neighbour shares of their group (group/group.html), opened by its link: 去参团, reached by Tab
    and pressed with Return, opens the join confirmation of that very group (its item at the group's price),
    which the wallet pays, all by keys; the paid order's detail follows."""
    s = r.screen
    with open(os.path.join(r.program.run_dir, "gateway.url")) as f:
        page = f"{f.read().strip()}group/group.html?id={SHARED_GROUP}"
    tour.link(f"quilvane://h5?url={urllib.parse.quote(page, safe='')}")(r)
    s.wait_text(SHARED_GROUP_TEXT, timeout=30)
    activate_window(r)
    s.shot("shared-group-page")
    # Tab brings the focus into the page at its first link, 去参团 (the bus shows the page's view focused: the
    # page's own focus is the engine's); Return follows it, as a click does.
    tab_to(r, "push button", BACK_BUTTON)
    keys("Tab")
    s.wait(lambda snap: matches(focused(snap), "filler"), "Tab to bring the focus into the page")
    s.settle()
    keys("Return")
    s.wait_for("tool bar", "确认订单", timeout=30)
    # The group's detail has come: its item at the group's price.
    s.wait_text(GROUP_PRICE, timeout=30)
    s.shot("join-confirmation")
    press_with_keys(r, "list item", "支付宝")
    press_with_keys(r, "push button", "确认")
    press_with_keys(r, "push button", "确认付款")
    common.wait_over_popups(r, lambda snap: snap.find("tool bar", "订单详情"), "the paid order's detail",
                            close=escape_popup, timeout=40)
    s.settle()
    s.shot("joined-and-paid")
