"""A blind resident with Orca: from the first start to a paid order by keys alone (the keyboard road's steps),
checked by what the screen reader says: each screen's title as it arrives, an alert read as it opens and the
focus back where it was when it goes, notices read out while they show, the names and states of the controls
pressed (a greyed plus button, a checked box, a selected pay method), the total and the success sentence."""

import re
import time

from harness.tree import is_inside
from harness.waiting import RoadFailure, wait_until
from . import common
from .buying import ITEM
from .tour import link
from .keys import (escape_popup, focus_on_wheel, focused, keys, matches, popup_shows, press_with_keys, tab_to,
                   through_intro, type_text)

# The item as its rows and buttons name it, and a password the gateway refuses.
ITEM_NAME = ITEM + " 5斤装"
WRONG_PASSWORD = "654321"
# The demo resident's name, at the head of each of its addresses.
RESIDENT = "李小明"
# What an order's progress row is read as, before its steps.
PROGRESS = "订单进度"
# The demo resident's parcel waiting longest (at another community's station): the last of the station's rows.
LONGEST_WAITING = "YD4000000008"
# A receiver typed into a new address, and thrown away.
NEW_RECEIVER = "王小红"
# How many utterances in a row one announcement may take: Orca says a control's name apart from its role and
# state when their voices differ, a list's size before its row.
TOGETHER = 3


def said_in_order(text, parts):
    at = 0
    for part in parts:
        at = text.find(part, at)
        if at < 0:
            return False
        at += len(part)
    return True


class Ear:
    """What Orca said, from a mark on: at first from Orca's start, which comes before the program's, so that
    the first screen is heard even when Orca read it before the walk began to listen."""

    def __init__(self, r):
        self.r = r
        self.since = 0

    def mark(self):
        self.since = self.r.reader.mark()

    def said(self):
        return self.r.reader.said()[self.since:]

    def hear(self, *parts, exact=False, timeout=30, what=None):
        """Waits until Orca has said every part, in order, since the mark: beginning in one utterance and
        within a few in a row, or (`exact`) as utterances of their own one after the other. Returns what it
        said there and moves the mark past it. Orca reads the program's events in turn, some seconds behind
        on a loaded machine: the wait is long."""
        def found():
            said = self.said()
            for start in range(len(said)):
                if exact:
                    if said[start:start + len(parts)] == list(parts):
                        return start + len(parts), " ".join(parts)
                    continue
                if parts[0] not in said[start]:
                    continue
                for end in range(start + 1, min(start + TOGETHER, len(said)) + 1):
                    heard = " ".join(said[start:end])
                    if said_in_order(heard, parts):
                        return end, heard
            return None
        try:
            end, heard = wait_until(found, timeout, what or f"Orca to say {' … '.join(parts)!r}")
        except RoadFailure as failure:
            self.r.screen.shot("not-heard")
            raise RoadFailure(f"{failure}; it said since: {self.said()[-15:]}") from None
        self.since += end
        return heard


def reading(r):
    """Keys alone, checked by ear."""
    s = r.screen
    ear = Ear(r)
    ear.hear(common.INTRO_TEXTS[0], "image", what="the intro's first page read as the program starts")
    through_intro(r)
    s.wait(lambda snap: snap.find("label", ("建设中", "定位失败")), "locating to end", timeout=30)
    s.shot("first-start")
    located_by_ear(r, ear)
    press_with_keys(r, "push button", "手动选择")
    ear.hear("选择城市", "label", what="the city list's title as it arrives")
    press_with_keys(r, "list item", "杭州", limit=150)
    ear.hear("请输入地址", "text", what="the map picker's search field, where it puts the focus")
    tab_to(r, "text", "请输入地址")
    type_text(r, common.COMMUNITY_SEARCH)
    s.wait_for("list item", contains=common.COMMUNITY + " ")
    press_with_keys(r, "list item", contains=common.COMMUNITY + " ")
    s.wait_for("push button", common.STROLL, timeout=30)
    # A form: the focus arrives in its first field, and its title is said as it arrives.
    ear.hear("登录", "form", what="the sign-in offer's title as the focus enters its form")
    sign_in_by_ear(r, ear)
    # Home's advertisement comes on the first of its tries (every 30 s) that finds home in front with a
    # resident signed in: the resident waits for it and closes it, so that it takes no key meant for home.
    s.wait(popup_shows, "home's advertisement", timeout=60)
    escape_popup(r)
    s.shot("home")
    counts_by_ear(r, ear)
    sold_out_by_ear(r, ear)
    emptied_cart_by_ear(r, ear)

    press_with_keys(r, "list item", contains=ITEM, limit=150)
    item_page_by_ear(r, ear)
    press_with_keys(r, "push button", "加入购物车")
    cart = s.wait(common.counted_cart, "the floating cart to count the item")
    press_with_keys(r, "push button", cart.name)
    ear.hear("购物车(1)", "label", what="the cart's title as it arrives")
    s.shot("cart")
    cart_by_ear(r, ear)

    press_with_keys(r, "push button", "结算")
    ear.hear("确认订单", "label", what="the confirmation's title as it arrives")
    s.shot("confirmation")
    address_by_ear(r, ear)
    new_address_by_ear(r, ear)
    for method in ("微信支付", "支付宝"):
        choose_pay_method(r, ear, method)
    fee = tab_to(r, contains="配送费用", limit=5)
    ear.hear(fee.name, what="the delivery fee read where the focus comes to it, on the way to the total")
    total = tab_to(r, "label", contains="合计").name
    common.check(total.startswith("合计: ¥"), f"the total reads {total!r}")
    ear.hear(total, "label", what="the total read where the focus comes to it")
    press_with_keys(r, "push button", "确认")
    ear.hear("支付宝", total[len("合计: "):], "dialog", what="the wallet's sheet read whole, with the total")
    press_with_keys(r, "push button", "确认付款")
    common.payment_result(r, close=escape_popup)
    ear.hear("购买成功", "label", what="the result's title as it arrives")
    tab_to(r, contains="购买成功，")
    ear.hear("购买成功，恭喜您", "将会送到", what="the success sentence, both its lines")
    progress_by_ear(r, ear)
    refund_reason_by_ear(r, ear)
    refund_photo_by_ear(r, ear)
    keys("Escape")
    ear.hear("申请退款", "push button", what="the focus back on the button that opened the refund form")
    share_by_ear(r, ear)
    coins_by_ear(r, ear)
    shop_goods_by_ear(r, ear)
    unread_message_by_ear(r, ear)
    order_row_by_ear(r, ear)
    parcel_signed_by_ear(r, ear)
    parcel_booked_by_ear(r, ear)


def sign_in_by_ear(r, ear):
    """The launch sign-in offer: a wrong password first, refused in a red bar read out as it shows, then the
    right one; home's title, its community, read as home comes back."""
    s = r.screen
    tab_to(r, "text", "手机号码")
    type_text(r, common.DEMO_MOBILE)
    keys("Tab")
    s.wait(lambda snap: matches(focused(snap), "password text"), "the password field to take the focus by Tab")
    type_text(r, WRONG_PASSWORD)
    ear.mark()
    keys("Return")
    ear.hear("notification", "手机号或密码错误", what="the refusal's red bar read out as it shows")
    keys("ctrl+a", "BackSpace")
    type_text(r, common.DEMO_PASSWORD)
    keys("Return")
    s.wait_gone("push button", common.STROLL, timeout=30)
    s.wait(lambda snap: (lambda t: t is not None and t.selected)(snap.find(common.TABS, "首页")), "home")
    ear.hear(common.COMMUNITY, "push button", what="home's title, its community, as home comes back")


def counts_by_ear(r, ear):
    """Home's row of the item: each press of its plus and minus buttons is followed by the new count, read
    out as a notice while the focus stays on the button; one is left in the cart."""
    s = r.screen
    plus, minus = "增加 " + ITEM_NAME, "减少 " + ITEM_NAME
    tab_to(r, "push button", plus, limit=150)
    for count in ("1", "2"):
        ear.mark()
        keys("Return")
        ear.hear("notification", count, what=f"the row's count read out as {count} after a press on {plus}")
    tab_to(r, "push button", minus, backwards=True, limit=5)
    ear.mark()
    keys("Return")
    ear.hear("notification", "1", what=f"the row's count read out as 1 after a press on {minus}")
    s.wait(common.counted_cart, "the floating cart to count the item")


def sold_out_by_ear(r, ear):
    """Home's row of the oranges, sold out: the stamp over their picture is read with the row, and the row's
    greyed plus button says why it adds nothing."""
    oranges = "赣南脐橙 3斤装"
    ear.mark()
    tab_to(r, "list item", contains=oranges, limit=20)
    ear.hear("已抢光", oranges, what="the sold-out stamp read with the oranges' row")
    tab_to(r, "push button", "增加 " + oranges, limit=5)
    ear.hear("增加 " + oranges, "push button", "grayed", "已抢光",
             what="the oranges' greyed plus button read with why it adds nothing")


def emptied_cart_by_ear(r, ear):
    """The cart emptied of its one line in edit mode: once the delete question is answered, the focus goes
    from 删除, gone with the bar below the list, to what the list shows in its place, read out; Escape goes
    back home."""
    s = r.screen
    press_with_keys(r, "push button", s.wait(common.counted_cart, "the floating cart").name)
    ear.hear("购物车(1)", "label", what="the cart's title as it arrives")
    press_with_keys(r, "push button", "编辑")
    tab_to(r, "check box", "选择 " + ITEM_NAME)
    keys("Return")
    ear.hear("checked", exact=True, what="the item's box checked")
    press_with_keys(r, "push button", "删除")
    ear.hear("alert", "确认删除这些商品?", what="the delete question read as it opens")
    ear.mark()
    press_with_keys(r, "push button", "确定")
    ear.hear("空空如也", "label", what="the empty cart's sentence, where the focus goes from 删除")
    s.wait(lambda snap: matches(focused(snap), "label", "空空如也"), "the focus on the empty cart's sentence")
    keys("Escape")
    s.wait(lambda snap: (lambda t: t is not None and t.selected)(snap.find(common.TABS, "首页")), "home")


def cart_by_ear(r, ear):
    """The cart: the plus button greyed at the item's daily limit and the notice a press on it shows, the item's
    box checked in edit mode, the delete question read as it opens and the focus back on 删除 after Escape."""
    s = r.screen
    plus = "增加 " + ITEM_NAME
    press_with_keys(r, "push button", plus)
    s.wait(lambda snap: (lambda n: matches(n, "push button", plus) and not n.enabled)(focused(snap)),
           "the plus button greyed at the item's daily limit, the focus still on it")
    ear.mark()
    keys("Return")
    ear.hear("notification", "该商品每天限购2份", what="the daily limit's notice read out as it shows")
    # The notice lies over the window and takes its touches while it shows, and the keys too: a person waits
    # for it to go.
    s.wait(lambda snap: snap.find("notification") is None, "the notice to go", timeout=30)
    keys("shift+Tab")
    s.wait(lambda snap: matches(focused(snap), "push button", "减少 " + ITEM_NAME), "the minus button by Shift+Tab")
    ear.mark()
    keys("Tab")
    ear.hear(plus, "push button", "grayed", what="the greyed plus button read with its state")

    press_with_keys(r, "push button", "编辑")
    box = tab_to(r, "check box", "选择 " + ITEM_NAME)
    ear.hear(box.name, "check box", "not checked", what="the item's box in edit mode, not checked")
    keys("Return")
    ear.hear("checked", exact=True, what="the item's box checked")
    press_with_keys(r, "push button", "删除")
    ear.hear("alert", "确认删除这些商品?", what="the delete question read as it opens")
    keys("Escape")
    ear.hear("删除", "push button", what="the focus back on 删除 once the question is gone")
    s.wait(lambda snap: snap.find("alert") is None, "the question to go")
    press_with_keys(r, "push button", "完成")


def address_by_ear(r, ear):
    """The confirmation's address row opens the resident's addresses: the one the order goes to is read as
    the selected choice; Escape goes back to the confirmation, the focus on the row, the address unchanged, and
    the confirmation's list is told with the rows it has."""
    s = r.screen
    press_with_keys(r, contains=RESIDENT)
    ear.hear("常用收货地址", "label", what="the address list's title as it arrives")
    tab_to(r, "radio button", contains=RESIDENT)
    ear.hear(RESIDENT, "selected radio button", what="the order's address read as the selected choice")
    ear.mark()
    keys("Escape")
    row = s.wait(lambda snap: (lambda n: n if matches(n, None, contains=RESIDENT) and
                               snap.find("label", "确认订单") is not None else None)(focused(snap)),
                 "the confirmation again, the focus on its address row")
    # Back in the confirmation's list, its size is told anew: the rows it has, as on the first arrival.
    rows = list_of(row)[1]
    ear.hear(f"List with {rows} items", what="the confirmation's list told with its rows on coming back")


def list_of(node):
    """The list a row belongs to, and the rows it holds as a reader counts them."""
    holder = node.parent
    while holder is not None and holder.role != "list":
        holder = holder.parent
    common.check(holder is not None, f"{node.describe()} lies in no list")
    return holder, holder.acc.childCount


def new_address_by_ear(r, ear):
    """From the confirmation's addresses, 新建收货地址: the form's title is said as the focus enters its first
    field, and what is typed at once, before any Tab, lands there. Leaving asks first; 退出编辑 throws the
    typing away, back at the addresses, and Escape goes on back to the confirmation."""
    s = r.screen
    press_with_keys(r, contains=RESIDENT)
    ear.hear("常用收货地址", "label", what="the address list's title as it arrives")
    press_with_keys(r, "push button", "新建收货地址")
    ear.hear("新建收货地址", "form", what="the new address form's title as the focus enters its first field")
    s.wait(lambda snap: matches(focused(snap), "text", "请输入收货人姓名"), "the caret in the receiver's name")
    type_text(r, NEW_RECEIVER)
    ear.hear(NEW_RECEIVER[-1], what="the last character typed echoed where it landed")
    s.shot("new-address-typed")
    keys("Escape")
    ear.hear("alert", "您有尚未保存的地址信息", what="the question before the typing is lost")
    press_with_keys(r, "push button", "退出编辑")
    ear.hear("新建收货地址", "push button", what="the focus back on the button that opened the form")
    keys("Escape")
    s.wait(lambda snap: matches(focused(snap), None, contains=RESIDENT) and snap.find("label", "确认订单") is not None,
           "the confirmation again, the focus on its address row")


def choose_pay_method(r, ear, method):
    """A pay method pressed on the confirmation: the list shows it selected anew, its row built again, and the
    focus stays on it, read as checked."""
    s = r.screen
    ear.mark()
    press_with_keys(r, "list item", method)
    s.wait(lambda snap: (lambda n: matches(n, "list item", method) and n.checked)(focused(snap)),
           f"{method} selected, the focus still on it")
    # A row of the confirmation's list, told as its other rows are (the size said is the size walked), checked.
    heard = ear.hear(method, "checked", what=f"{method} read as the checked pay method")
    common.check("not checked" not in heard, f"{method} was read as not checked: {heard!r}")


def refund_reason_by_ear(r, ear):
    """The paid order's refund form and its reason sheet, opened twice: each time the sheet is announced as it
    opens with the focus on its wheel; Escape gives the focus back to the reason's row; the second time Tab
    stays inside it, and Return on the wheel takes the reason shown and gives the focus back to the reason's
    row, read with the reason chosen."""
    s = r.screen
    # The shop takes the order on a minute after it was paid, and then offers no refund: the way there is
    # the short one, back from the result's first line to the order's buttons below its goods.
    tab_to(r, "push button", "申请退款", backwards=True, limit=12)
    keys("Return")
    ear.hear("申请退款", "form", what="the refund form's title as the focus enters it")
    s.shot("refund-form")
    row = tab_to(r, contains="选择退款原因")
    ear.mark()
    keys("Return")
    ear.hear("选择退款原因", "dialog", what="the reason sheet announced as it opens")
    ear.hear("不想买了", what="the wheel's reason where the focus arrives")
    keys("Escape")
    s.wait(lambda snap: snap.find("dialog", "选择退款原因") is None, "Escape to close the reason sheet")
    s.wait(lambda snap: matches(focused(snap), row.role, contains="选择退款原因"),
           "the focus back on the reason's row after Escape")
    ear.hear("选择退款原因", what="the reason's row read as the sheet goes")
    # Opened again, it takes the focus as the first time.
    keys("Return")
    ear.hear("选择退款原因", "dialog", what="the reason sheet announced as it opens again")
    ear.hear("不想买了", what="the wheel's reason where the focus arrives again")
    s.shot("refund-reason-sheet")
    for _ in range(3):
        keys("Tab")
        time.sleep(0.5)
        snap = s.snapshot()
        node, sheet = focused(snap), snap.find("dialog", "选择退款原因")
        common.check(node is not None and sheet is not None and is_inside(node, sheet),
                     f"Tab inside the sheet reached {node.describe() if node else None}, outside it")
    tab_to(r, where=lambda n: n.name == "不想买了" and n.role != "push button", limit=4)
    ear.mark()
    keys("Return")
    s.wait(lambda snap: snap.find("dialog", "选择退款原因") is None, "Return on the wheel to take the reason")
    back = s.wait(lambda snap: (lambda n: n if n is not None and "不想买了" in n.name else None)(focused(snap)),
                  "the focus back on the reason's row, which reads the reason")
    common.check(back.role == row.role, f"the focus came back to {back.describe()}, not to the row {row.describe()}")
    ear.hear("不想买了", what="the reason's row read with the reason as the sheet goes")
    s.shot("refund-reason-chosen")


def share_by_ear(r, ear):
    """The paid order's red envelope shared to a WeChat chat by keys: the share sheet and WeChat's sheet that
    takes its place are announced as they open with the focus on their first answer; 发送 is told as sent, and
    the focus goes back to the button that opened the share sheet."""
    s = r.screen
    opener = tab_to(r, "push button", "抢红包", limit=20)
    ear.mark()
    keys("Return")
    ear.hear("分享", "dialog", what="the share sheet announced as it opens")
    ear.hear("微信好友", what="the chat target where the focus arrives")
    keys("Return")
    ear.hear("发送给朋友", "dialog", what="WeChat's sheet announced as it opens")
    ear.hear("发送", what="its answer where the focus arrives")
    s.shot("wechat-share")
    keys("Return")
    ear.hear("已发送", what="WeChat telling the page went")
    s.wait(lambda snap: matches(focused(snap), opener.role, "抢红包"), "the focus back on the share button")
    s.shot("shared")


def located_by_ear(r, ear):
    """The first-start screen once locating has ended: the focus goes from the locating title that went to the
    title the bar shows now, read as it comes; Orca's where-am-I then reads that title, never the locating one."""
    s = r.screen
    bar = s.wait(lambda snap: (lambda n, bar: bar if bar is not None and matches(n, "label", bar.name) else None)(
        focused(snap), snap.find("tool bar")), "the focus on the bar's title once locating ended")
    common.check(s.snapshot().find(contains="正在定位") is None, "the locating title is still in the tree once it ended")
    title = bar.name
    ear.hear(title, "label", what="the bar's title read as the focus goes to it")
    start = ear.since
    keys("KP_Enter")
    ear.hear(title, "label", what="Orca's where-am-I once locating ended: the title the bar shows")
    said = r.reader.said()[start:ear.since]
    common.check(not any("正在定位" in text for text in said), f"where-am-I read the locating title: {said}")
    s.shot("located-where-am-i")


def refund_photo_by_ear(r, ear):
    """A photo attached to the refund form from the album sheet: adding it is said with its place, and the photo
    is a stop of its own, read by that place."""
    s = r.screen
    press_with_keys(r, "push button", "上传凭证")
    s.wait_for("push button", "从相册中选取")
    press_with_keys(r, "push button", "从相册中选取", limit=5)
    s.wait_for("label", "相册")
    ear.mark()
    press_with_keys(r, "push button", "照片 2")
    ear.hear("已添加凭证 1，共 1 张", what="the photo's coming said as the album goes")
    tab_to(r, "push button", "凭证 1，共 1 张", limit=20)
    ear.hear("凭证 1，共 1 张", "push button", what="the photo read by its place where the focus comes to it")
    s.shot("refund-photo")


def item_page_by_ear(r, ear):
    """The item's page: its price and the stock left are read where Tab comes to them, on the way from where the
    page puts the focus to 加入购物车 below them."""
    s = r.screen
    s.wait_for("push button", "加入购物车")
    ear.mark()
    price = tab_to(r, where=lambda n: re.search(r"¥ ?\d", n.name) is not None, limit=10)
    ear.hear(price.name, what="the item's price read where the focus comes to it")
    stock = tab_to(r, where=lambda n: re.search(r"仅剩\d+份", n.name) is not None, limit=10)
    ear.hear(re.search(r"仅剩\d+份", stock.name).group(0), what="the stock left read where the focus comes to it")
    s.shot("item-heard")


def coins_by_ear(r, ear):
    """我的金币 opened by its link: the balance is read where Tab comes to it."""
    s = r.screen
    link("quilvane://coin")(r)
    s.wait_for("tool bar", "我的金币", timeout=30)
    ear.mark()
    balance = tab_to(r, where=lambda n: re.search(r"\d+ ?枚金币", n.name) is not None, limit=10)
    ear.hear(re.search(r"\d+ ?枚金币", balance.name).group(0), what="the coin balance read where the focus comes to it")
    s.shot("coins-heard")


def shop_goods_by_ear(r, ear):
    """邻里便利店 opened by its link: its goods stand two to a row, and each is read whole where Tab comes to it,
    its name with its own price, then its add button named with it; the good beside it follows with its own
    price, not the one read before."""
    s = r.screen
    link("quilvane://partner?id=301")(r)
    s.wait_for("tool bar", "邻里便利店", timeout=30)
    for name, price in (("烟台苹果 4个装", "¥12.8"), ("赣南脐橙 2斤", "¥9.9")):
        ear.mark()
        tab_to(r, "push button", where=lambda n: n.name.startswith(name + " "), limit=30)
        ear.hear(name + " " + price, "push button", what=f"{name} read with its own price where Tab comes to it")
        tab_to(r, "push button", "加入购物车 " + name, limit=2)
        ear.hear("加入购物车 " + name, "push button", what=f"the add button read with {name}")
    s.shot("shop-goods-heard")
    # A shelf chosen in the row pinned over the goods: the next Tab goes to that shelf's first good.
    tab_to(r, where=lambda n: n.name == "休闲零食", backwards=True, limit=12)
    keys("Return")
    ear.mark()
    tab_to(r, "push button", where=lambda n: n.name.startswith("手工饼干 200g "), limit=2)
    ear.hear("手工饼干 200g", "push button", what="the chosen shelf's first good read at the next Tab")
    s.shot("chosen-shelf-heard")


def progress_by_ear(r, ear):
    """The paid order's progress row under the success sentence, read whole where Tab comes to it: the step
    the order stands at told as the current one, the steps to come as not reached yet."""
    s = r.screen
    ear.mark()
    tab_to(r, "list item", contains=PROGRESS, limit=5)
    ear.hear(PROGRESS, "已接单（当前）", "未到：备货中", what="the order's progress read with the step it stands at")
    s.shot("progress-heard")
    # Back where the result left the focus, on its success sentence, for what the resident does there next.
    tab_to(r, contains="购买成功，", backwards=True, limit=5)


def unread_message_by_ear(r, ear):
    """消息 opened by its link (home's bell button leads there as well): a message that came new is read as
    unread where Tab comes to it."""
    s = r.screen
    link("quilvane://message")(r)
    s.wait_for("tool bar", "消息", timeout=30)
    ear.mark()
    row = tab_to(r, "list item", where=lambda n: "未读" in (n.acc.description or ""), limit=5)
    ear.hear(row.name.split()[0], "未读", what="an unread message read as unread where the focus comes to it")
    s.shot("unread-message-heard")


def order_row_by_ear(r, ear):
    """我的订单 opened by its link: the paid order, which offers no buttons, is read with its state and total
    where Tab comes to its row from its goods above."""
    s = r.screen
    link("quilvane://orders")(r)
    s.wait_for("tool bar", "我的订单", timeout=30)
    ear.mark()
    # Its total ends the reading of a row without buttons.
    row = tab_to(r, where=lambda n: ITEM_NAME in n.name and re.search(r"合计: ¥[\d.]+$", n.name), limit=30)
    state = row.name.split("合计")[0].split()[-1]
    ear.hear(ITEM_NAME, state, "合计", what="an order without buttons read with its state and total by Tab")
    s.shot("order-row-heard")


def parcel_row(node):
    """The parcel's row that holds `node`; None where it lies in none."""
    row = node.parent
    while row is not None and row.role != "list item":
        row = row.parent
    return row


def parcel_row_of(button):
    """The parcel's row that holds `button`, and the waybill number it reads."""
    row = parcel_row(button)
    common.check(row is not None, f"{button.name} lies in no parcel's row")
    waybill = re.search(r"运单编号: ?\S+", row.name)
    common.check(waybill is not None, f"the parcel's row reads no waybill number: {row.name!r}")
    return row, waybill.group(0)


def parcel_signed_by_ear(r, ear):
    """小邮局 opened by its link: a parcel waiting at the station signed for by keys, 确认收货 and Return on the
    alert that asks (its 确定). The list reloads with the parcel signed: the focus stays with that parcel, its
    row read with 已签收 and its own waybill number, not on the next parcel's row or 确认收货."""
    s = r.screen
    link("quilvane://package")(r)
    s.wait_for("tool bar", "小邮局", timeout=30)
    _, waybill = parcel_row_of(tab_to(r, "push button", "确认收货", limit=30))
    ear.mark()
    keys("Return")
    ear.hear("确认签收", what="the alert that asks whether the parcel came, read as it opens")
    keys("Return")
    ear.hear("已签收", waybill, what="the parcel signed for read with its new state where the focus stays")
    now = focused(s.settle())
    common.check(now is not None and waybill in now.name and "已签收" in now.name,
                 f"the focus is on {now.describe() if now else None}, not on the parcel signed for")
    s.shot("parcel-signed-heard")


def parcel_booked_by_ear(r, ear):
    """Still at 小邮局, the parcel waiting longest, at the foot of the list below what the window shows, booked
    to the door by keys: 预约上门 by Return, a time taken on the sheet's wheel by Return, 确认 by Return. The
    booking's outcome is what the station shows: back there, its lists reloaded (back at their top), the focus
    is on that parcel's row, brought into sight, read with 已预约 and its own waybill number, not on another row,
    the station's title or a control out of sight."""
    s = r.screen
    _, waybill = parcel_row_of(tab_to(r, "push button", "预约上门", limit=40,
                                      where=lambda n: LONGEST_WAITING in (parcel_row(n) or n).name))
    ear.mark()
    keys("Return")
    ear.hear("预约上门", what="the booking screen's title as it arrives")
    tab_to(r, contains="选择上门时间", limit=10)
    keys("Return")
    # The focus comes to the sheet's wheel once the sheet has risen: Return before that would go elsewhere.
    s.wait(lambda snap: snap.find("dialog") and focus_on_wheel(snap),
           "the time's sheet to open with the focus on its wheel")
    keys("Return")
    s.wait(lambda snap: snap.find("dialog") is None and snap.find(contains="选择上门时间 "),
           "the sheet to close with the time it took")
    tab_to(r, "push button", "确认", limit=10)
    s.shot("booking")
    ear.mark()
    keys("Return")
    ear.hear("已预约", waybill, what="the parcel booked read with its new state where the focus comes back")
    snap = s.settle()
    now = focused(snap)
    common.check(now is not None and waybill in now.name and "已预约" in now.name and snap.seen(now),
                 f"the focus is on {now.describe() if now else None}, not on the parcel booked, in sight")
    s.shot("parcel-booked-heard")
