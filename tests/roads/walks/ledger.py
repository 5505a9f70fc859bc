"""The ledger road: a new resident places and pays an order of every kind (three from the flash-sale shop, one
joining a neighbour group that forms with it, one joining a group that stays a member short, one used at a
shop, one served at the door), lets the shops do their part, receives and appraises one, has one refunded and
books a parcel to the door; every figure the screens show on the way (delivery fees, coupons, totals, coins
earned and spent, the coin balance, coupon counts, order states, messages) is compared with the road's own
books, kept from the house rules and the demo world's prices, never from what the gateway answered. On the way
the rules each page states are held to: the group takes the resident after the flash-sale shop's daily limit of
the same apples is reached, a second join is refused in words that stay until read, the order of a group not
yet full reads one state in the list and on its detail, a group whose opening order is cancelled unpaid is gone
from the group list and does not count among the groups a resident may open, a third apple that day is taken
out of its
confirmation, which then asks nothing and promises no day, and the coins of the refunded order are gone from
the coin page as soon as the refund is paid back."""

import datetime
import os
import re
import sqlite3
import subprocess
import time

from harness.pace import quiet_time
from harness.waiting import RoadFailure, wait_until
from . import buying, common
from .common import BACK, TABS
from .tour import link

NEW_MOBILE = "13912340009"
FIRST_ORDER_MOBILE = "13912340010"  # the resident whose first paid order is a group buy

# The demo world as a resident meets it (prices on the item pages, fees in the shop's terms), in cents.
APPLE = ("烟台红富士苹果", 2990, 1)  # the flash-sale shop's (two a day at most); its group of three alike
CHEESE = ("奶酪棒 20支", 3990, 442)  # the flash-sale shop's, enough for the new resident's coupon
LAUNDRY = ("衬衫干洗", 1200, 11)     # used at the laundry with a consumption code (item 11)
CLEANING = ("日常保洁 2小时", 8800, 12)  # served at the door by the same shop (item 12)
COURIER_FEE, COURIER_FREE_FROM = 800, 9900  # the city's courier terms: 翠苑一区 lies in the courier cover
# What a confirmation with nothing left to order shows in place of its rows.
NOTHING_LEFT = "购物车空了，挑点什么吧"
APPLE_GROUPS = 1                     # the apples' group buy: groups of three, two opened per resident
OPEN_GROUP = 2                       # the neighbour's group of three: two have paid, one place is left
SHORT_GROUP = 3                      # the same neighbour's group of three that delivers to each door: one paid
NEW_RESIDENT_COUPON = (1000, 3900)   # what a new resident is given: a 10.00 flash-sale coupon from 39.00 up

# The house rules.
REGISTRATION_COINS = 10              # "注册获得金币"
PARCEL_FEE_COINS = 2                 # the parcel booking's fee ("package_score")


def coins_for(total):
    """"购买商品返金币": a coin per whole yuan paid."""
    return total // 100


def money(cents):
    return f"{cents // 100}.{cents % 100:02d}"


def short_money(cents):
    """Money as the order's detail writes it, without trailing zeros ("29.9")."""
    return money(cents).rstrip("0").rstrip(".")


class Books:
    """What the road knows happened, and what follows from it by the rules."""

    def __init__(self):
        self.orders = []          # dicts: name, kind, total, state
        self.coin_entries = [REGISTRATION_COINS]
        self.paid_any = False
        self.coupon_used = False

    def fee(self, subtotal):
        """The flash-sale shop's delivery fee: free for a resident who has never paid, else the courier's
        below its free-delivery amount."""
        if not self.paid_any or subtotal >= COURIER_FREE_FROM:
            return 0
        return COURIER_FEE

    def coupon(self, subtotal):
        """The coupon the confirmation offers: the new resident's, while unused, once the goods reach its
        amount."""
        amount, threshold = NEW_RESIDENT_COUPON
        if self.coupon_used or subtotal < threshold:
            return 0
        self.coupon_used = True
        return amount

    def paid(self, name, kind, total, state):
        self.orders.append({"name": name, "kind": kind, "total": total, "state": state})
        self.coin_entries.append(coins_for(total))
        self.paid_any = True
        return self.orders[-1]

    def cancelled(self, name, kind, total):
        """An order placed and cancelled unpaid: listed, earning nothing."""
        self.orders.append({"name": name, "kind": kind, "total": total, "state": "已取消"})
        return self.orders[-1]

    def refunded(self, order):
        order["state"] = "已退款"
        self.coin_entries.append(-min(coins_for(order["total"]), self.balance()))

    def parcel_booked(self):
        if self.balance() < PARCEL_FEE_COINS:
            raise RoadFailure("the books hold too few coins for a parcel")
        self.coin_entries.append(-PARCEL_FEE_COINS)

    def balance(self):
        return sum(self.coin_entries)


def close_popup(r):
    """The home advertisement pops up over home at no set moment, and stays over a screen that a link or a
    payment put in front of home meanwhile; a person closes it."""
    r.screen.settle()
    common.close_popups(r)


def go(r, url):
    """The screen of a link, with any pop-up over it closed."""
    link(url)(r)
    close_popup(r)


def log(r, text):
    with open(os.path.join(r.out_dir, "ledger.txt"), "a", encoding="utf-8") as f:
        f.write(text + "\n")


def shows(r, text, timeout=20):
    """The figure `text` shows on the screen (a label's text holds it)."""
    return r.screen.wait(lambda snap: snap.find(contains=text), f"{text!r} on the screen", timeout=timeout)


def pay_with_wallet(r, coins):
    """Pays the confirmed order with the wallet; the result promises `coins` coins."""
    press_pay(r)
    common.payment_result(r, f"result-{coins}")
    shows(r, f"恭喜您再获得{coins}枚金币")
    common.close_popups(r)


def press_pay(r):
    """Chooses the wallet and confirms, then confirms the wallet's sheet."""
    buying.confirm_payment(r, "支付宝", "确认付款")


def confirmation_figures(r, subtotal, fee, coupon, total, promised=True):
    """The confirmation's delivery fee, coupon deduction and total, as the books have them; a flash-sale order
    promises the next day (the demo world's delivery day)."""
    s = r.screen
    s.wait_for("tool bar", "确认订单", timeout=30)
    s.settle()
    s.shot(f"confirmation-{total}")
    shows(r, f"¥{money(total)}")
    if fee == 0 and promised:
        shows(r, "优惠:新用户首单免配送费")
    elif fee:
        shows(r, f"还差¥{money(COURIER_FREE_FROM - subtotal)}免配送费")
        shows(r, f"配送费¥{fee // 100}")
    # The coupon's row lies below the window's fold; the total holds its deduction.
    if promised:
        shows(r, f"预计{delivery_day(r):%Y-%m-%d}到达")
    log(r, f"  confirmation: subtotal {money(subtotal)}, fee {money(fee)}, coupon {money(coupon)}, "
           f"total {money(total)}")


def delivery_day(r):
    """The day flash-sale goods and group buys promise in the demo world: the day after the one, Beijing time,
    on which the gateway made that world (a walk may cross midnight; the promise stays)."""
    made = datetime.datetime.fromtimestamp(r.program.started, buying.CHINA)
    return made.date() + datetime.timedelta(days=1)


def check_out_from_item_page(r):
    """From the item's page: the item into the cart (the floating cart counts it), the cart, 结算."""
    buying.to_cart(r)
    r.screen.press("push button", "结算")


def flash_sale_order(r, books, item, first):
    """An item of the flash-sale shop through the cart: the first, from home, also signs the new resident in
    and types their first address; a later one from its page (a link)."""
    name, price, team = item
    s = r.screen
    if first:
        # Nobody is signed in yet: the home advertisement, which waits for a resident, cannot take the tap.
        common.tab(r, "首页")
        buying.open_item(r, name)
    else:
        go(r, f"quilvane://team?id={team}")
    check_out_from_item_page(r)
    if first:
        buying.sign_in_new_resident(r, NEW_MOBILE)
        buying.close_gift(r)
        s.wait_for(name="确认订单", timeout=30)
        buying.add_first_address(r)
    fee = books.fee(price)
    coupon = books.coupon(price)
    total = price + fee - coupon
    confirmation_figures(r, price, fee, coupon, total)
    pay_with_wallet(r, coins_for(total))
    shows(r, f"您购买的商品{delivery_day(r):%m月%d日}将会送到")
    return books.paid(name, "flash-sale", total, "配送中")


def group_order(r, books, first=False):
    """Joins the neighbour's group with one place left: the group forms with this order. The resident's first
    order (`first`) types their first address on the group's form."""
    s = r.screen
    go(r, f"quilvane://placeorder?id={OPEN_GROUP}")
    s.wait_for("tool bar", "确认订单", timeout=30)
    if first:
        buying.add_first_address(r)
    s.settle()
    # Group buys carry no delivery fee and take no coupon; the goods come on the delivery day.
    shows(r, "备注说明：免配送费")
    shows(r, f"¥{money(APPLE[1])}")
    shows(r, f"预计{delivery_day(r):%Y-%m-%d}到达")
    s.shot("group-confirmation")
    log(r, f"  group confirmation: fee 0.00, coupon 0.00, total {money(APPLE[1])}")
    # A group-buy order goes from its payment to its own detail: no delivery fee, the price paid. On the way
    # home shows alone for a moment, and the home advertisement, while it still waits for that, pops up then
    # and stays over the detail: a person closes it.
    press_pay(r)
    common.wait_over_popups(r, lambda snap: snap.find("tool bar", "订单详情"), "tool bar '订单详情' to show",
                            timeout=40)
    s.settle()
    shows(r, "免费")
    shows(r, f"¥{short_money(APPLE[1])}")
    s.shot("group-order")
    return books.paid(APPLE[0], "group", APPLE[1], "配送中")


def open_group(r):
    """The apples' group buy opened from its page: 立即开团, and its confirmation."""
    s = r.screen
    go(r, f"quilvane://groupbuy?id={APPLE_GROUPS}")
    s.press("push button", "立即开团")
    s.wait_for("tool bar", "确认订单", timeout=30)
    s.settle()
    shows(r, f"¥{money(APPLE[1])}")


def paid_to_detail(r):
    """Pays the group's confirmation with the wallet and lands on the order's detail."""
    press_pay(r)
    common.wait_over_popups(r, lambda snap: snap.find("tool bar", "订单详情"), "tool bar '订单详情' to show",
                            timeout=40)
    r.screen.settle()
    shows(r, f"¥{short_money(APPLE[1])}")


def own_groups(r):
    """The rows of the group list (邻里团, the gateway's page) that name the resident's own groups."""
    s = r.screen
    with open(os.path.join(r.program.run_dir, "gateway.url")) as f:
        go(r, f"quilvane://h5?url={f.read().strip()}h5/groupbuy.html")
    s.wait(lambda snap: snap.find(contains="拼团规则"), "the group list", timeout=30)
    snap = s.settle()
    s.shot("group-list")
    return [n for n in snap.find_all(contains="我开的团", showing=False) if n.role != "document web"]


def called_off_group(r, books):
    """A group opened and left unpaid, as a person does who turns the wallet's sheet down and confirms again:
    the second confirmation places a second order (the form keeps no guard), which is paid. The first order,
    cancelled on its detail, calls its group off: the group list shows the resident's paid group alone, and
    the group called off does not count among the two a resident may open, so a third opens and is paid."""
    s = r.screen
    open_group(r)
    s.press("list item", "支付宝")
    s.press("push button", "确认")
    s.press("push button", "取消", timeout=30)  # the wallet's sheet
    s.wait_gone("push button", "确认付款")
    s.shot("group-left-unpaid")
    books.cancelled(APPLE[0], "called off", APPLE[1])  # placed now, cancelled below
    paid_to_detail(r)
    books.paid(APPLE[0], "short group", APPLE[1], "已接单")
    with gateway_data(r) as db:
        unpaid = db.execute(
            "SELECT o.id FROM orders o JOIN users u ON u.id = o.user_id WHERE u.mobile = ? AND o.state = 'unpay'",
            (NEW_MOBILE,)).fetchone()[0]
    back_home(r)
    go(r, f"quilvane://order?id={unpaid}")
    s.wait_for("tool bar", "订单详情", timeout=30)
    s.press("push button", "取消订单")
    s.press("push button", "是")
    s.wait(lambda snap: snap.find(contains="已取消"), "the order to be cancelled", timeout=30)
    s.shot("opening-order-cancelled")
    back_home(r)
    rows = own_groups(r)
    common.check(len(rows) == 1, f"the group list shows {len(rows)} groups of the resident's own, not the paid one "
                                 f"alone: {[n.name for n in rows]}")
    back_home(r)
    open_group(r)
    paid_to_detail(r)
    books.paid(APPLE[0], "short group", APPLE[1], "已接单")
    log(r, "  a group left unpaid and cancelled: called off, not listed; two more opened and paid")


# The steps of a flash-sale order's progress on its detail, the group buys' among them.
PROGRESS = ("已接单", "备货中", "配送中", "已签收")


def detail_state(snap):
    """The state an order's detail tells: the step its progress row lights as the one the order stands at (a
    reader hears it selected); no sentence of the detail tells a group's state of its own."""
    lit = [n.name for n in snap.find_all("label", PROGRESS) if n.selected]
    common.check(len(lit) == 1, f"the detail's progress lights {lit}")
    told = snap.find(contains="拼团")
    common.check(told is None, f"the detail lights {lit[0]} and says {told and told.name!r} too")
    return lit[0]


def short_group_order(r, books):
    """Joins the neighbour's group that still lacks a member after this order: paid, the order waits for the
    group (no shop takes it on), and its detail reads as a paid order of the flash-sale shop does."""
    s = r.screen
    go(r, f"quilvane://placeorder?id={SHORT_GROUP}")
    s.wait_for("tool bar", "确认订单", timeout=30)
    s.settle()
    shows(r, f"¥{money(APPLE[1])}")
    s.shot("short-group-confirmation")
    press_pay(r)
    common.wait_over_popups(r, lambda snap: snap.find("tool bar", "订单详情"), "tool bar '订单详情' to show",
                            timeout=40)
    s.settle()
    shows(r, f"¥{short_money(APPLE[1])}")
    order = books.paid(APPLE[0], "short group", APPLE[1], "已接单")
    state = detail_state(s.settle())
    s.shot("short-group-order")
    common.check(state == order["state"], f"the detail of a group a member short reads {state}")
    log(r, f"  a group a member short: its detail reads {state}")
    return order


def shop_order(r, books, name, team, price, choose_slot=False):
    """An item of the laundry bought from its page: `立即抢购`, confirmed and paid."""
    s = r.screen
    go(r, f"quilvane://team?id={team}")
    s.press("push button", "立即抢购")
    s.wait_for("tool bar", "确认订单", timeout=30)
    if choose_slot:
        # The visit's time: the picker's first range.
        s.press("list item", contains="选择上门时间")
        s.press("push button", "确定")
        s.wait_gone("push button", "确定")
    confirmation_figures(r, price, 0, 0, price, promised=False)
    pay_with_wallet(r, coins_for(price))
    return books.paid(name, "shop", price, "未消费")


def back_home(r):
    s = r.screen
    for _ in range(8):
        common.close_popups(r)
        snap = s.settle()
        if snap.find(TABS, "首页") is not None and snap.find("push button", BACK) is None:
            return
        back = snap.find("push button", BACK)
        if back is None:
            break
        s._act(back, "Press")
        time.sleep(0.5)
    common.tab(r, "首页")


def gateway_data(r):
    return sqlite3.connect(os.path.join(r.program.run_dir, "gateway", "gateway.sqlite"), timeout=30)


def open_detail(r, order):
    """The order's detail, opened by its link (the order's number is found by its item in the resident's
    records: the way there only, no figure)."""
    with gateway_data(r) as db:
        order_id = db.execute(
            "SELECT o.id FROM orders o JOIN users u ON u.id = o.user_id JOIN order_lines l ON l.order_id = o.id "
            "JOIN teams t ON t.id = l.team_id WHERE u.mobile = ? AND t.title = ? ORDER BY o.id LIMIT 1",
            (NEW_MOBILE, order["name"])).fetchone()[0]
    go(r, f"quilvane://order?id={order_id}")
    r.screen.wait_for("tool bar", "订单详情", timeout=30)
    r.screen.settle()


def refund(r, order):
    """A refund asked for on the order's detail; the shop grants it and pays it back."""
    s = r.screen
    open_detail(r, order)
    s.press("push button", "申请退款")
    s.wait_for("tool bar", "申请退款", timeout=30)
    s.press(contains="选择退款原因")
    s.press("push button", "确定")  # the first reason of the wheel
    s.wait_text("不想买了")
    s.wait_gone("push button", "确定")
    shows(r, f"¥ {short_money(order['total'])}")  # the whole price comes back
    s.settle()
    s.press("push button", "确认提交")
    s.wait(lambda snap: snap.find(contains="提交成功") or snap.find("tool bar", "订单详情"), "the refund to be sent",
           timeout=30)
    s.shot("refund-sent")


def receive_and_appraise(r, order):
    """The order served at the door, received and appraised on its detail; a detail shows the order as it was
    when it opened, so the resident opens it again until it can be received."""
    s = r.screen
    # Served no earlier than the range chosen for it, which may be the next morning (about a minute on the
    # shops' clock).
    deadline = quiet_time() + 240
    while True:
        back_home(r)
        open_detail(r, order)
        try:
            wait_until(lambda: s.snapshot().find("push button", "确认收货"), 4, "确认收货 on the detail")
            break
        except RoadFailure:
            if quiet_time() > deadline:
                raise
    s.press("push button", "确认收货")
    s.press("push button", "确定")
    s.wait_for("tool bar", "评价订单", timeout=30)
    s.settle()
    buying.rate(r, "您对配送服务的评价", 5)
    s.wait_for("spin button", "您对配送服务的评价", contains="非常满意")
    buying.rate(r, "您对商品质量的评价", 4)
    s.wait(lambda snap: (lambda b: b is not None and b.enabled)(snap.find("push button", "提交")),
           "提交 to be enabled")
    s.press("push button", "提交")
    s.wait_for("push button", "已评价", timeout=30)
    order["state"] = "已评价"
    s.shot("appraised")


def parcel_arrives(r):
    """A courier leaves a parcel for the resident at the community's station (the station's records are the
    gateway's data: the road writes them as the station does)."""
    with gateway_data(r) as db:
        user = db.execute("SELECT id FROM users WHERE mobile = ?", (NEW_MOBILE,)).fetchone()[0]
        db.execute("INSERT INTO parcels (user_id, community_id, create_time, express, address, state, name, mobile, "
                   "intro, trackno) VALUES (?, 1, strftime('%s', 'now'), '顺丰速运', '翠苑一区小邮局', 'waiting', "
                   "'王小红', ?, '书籍', 'SF1000000099')", (user, NEW_MOBILE))


def refused_on_confirming(r, title, reason, label):
    """Confirms with the wallet and reads the refusal: an alert titled `title` that says `reason` and stays
    until a person closes it."""
    s = r.screen
    close_popup(r)
    s.press("list item", "支付宝")
    s.press("push button", "确认")
    s.wait_text(title, timeout=30)
    s.wait_text(reason)
    s.shot(label)
    s.press("push button", "确定")
    s.wait_gone(contains=title)


def join_again_is_refused(r):
    """A second join of the same group: the refusal says why in an alert that stays until it is read."""
    s = r.screen
    go(r, f"quilvane://placeorder?id={OPEN_GROUP}")
    s.wait_for("tool bar", "确认订单", timeout=30)
    s.settle()
    refused_on_confirming(r, "未能下单", "您已参加过该团", "group-refused")
    log(r, "  a second join: refused, 您已参加过该团")


def over_the_daily_limit(r):
    """A third apple the same day: the flash-sale shop's limit of two a day is reached, so the confirmation
    takes the apple out when it is confirmed; with nothing left it says so in place of its rows, and shows no
    total, promises no day and offers nothing to confirm."""
    _, price, team = APPLE
    s = r.screen
    go(r, f"quilvane://team?id={team}")
    check_out_from_item_page(r)
    s.wait_for("tool bar", "确认订单", timeout=30)
    s.settle()
    shows(r, f"¥{money(price + COURIER_FEE)}")
    refused_on_confirming(r, "有部分商品状态发生变化", "每人每天限购2份被移除", "over-the-limit")
    shows(r, NOTHING_LEFT)
    snap = s.settle()
    s.shot("nothing-left")
    common.check(snap.find(contains="1970") is None, "an order without goods promises a day of 1970")
    common.check(snap.find(contains=f"¥{money(COURIER_FEE)}") is None,
                 "an order without goods still charges the delivery fee")
    confirm = snap.find("push button", "确认")
    common.check(confirm is None or not confirm.pressable, "an order without goods can still be confirmed")
    log(r, f"  a third apple: taken out, {NOTHING_LEFT} in place of the rows, no day, nothing to confirm")


def coins_after_refund(r, books):
    """The coin page once the refund is paid back (the shop pays it back a moment after granting it): the
    refunded order's coins are gone from the balance; a person opens the page again until the money is back."""
    s = r.screen
    expected = f"{books.balance()} 枚金币"
    deadline = quiet_time() + 120
    while True:
        go(r, "quilvane://coin")
        s.wait_for("tool bar", "我的金币", timeout=30)
        try:
            wait_until(lambda: s.snapshot().find(contains=expected), 5, expected)
            break
        except RoadFailure:
            if quiet_time() > deadline:
                raise
            back_home(r)
    s.shot("coins-after-refund")
    log(r, f"  coins after the refund: {books.balance()}")


def book_parcel(r, books):
    s = r.screen
    parcel_arrives(r)
    go(r, "quilvane://package")
    s.wait_for(name="小邮局", timeout=30)
    s.press("push button", "预约上门")
    s.wait_for(name="预约上门", timeout=30)
    shows(r, f"配送费用: {PARCEL_FEE_COINS}枚金币")
    s.press(contains="选择上门时间")
    s.press("push button", "确定")
    s.press("push button", "确认")
    s.wait(lambda snap: snap.find(contains="已预约"), "the parcel to be booked", timeout=30)
    books.parcel_booked()
    s.shot("parcel-booked")


def check_coins(r, books):
    s = r.screen
    go(r, "quilvane://coin")
    s.wait_for("tool bar", "我的金币", timeout=30)
    shows(r, f"{books.balance()} 枚金币")
    s.shot("coins")


STATES = ("配送中", "已退款", "已评价", "已签收", "已接单", "备货中", "未消费", "已服务", "退款中", "申请退款", "已取消")


def row_texts(snap, row):
    """The texts inside a list row."""
    texts = []
    for node in snap.nodes:
        parent = node.parent
        while parent is not None and parent is not row:
            parent = parent.parent
        if parent is row and node.name:
            texts.append(node.name)
    return texts


def rows_shown(snap, books, nodes=False):
    """The orders' rows on the screen, top to bottom, as (item, state), or with `nodes` as (item, state,
    row)."""
    rows = []
    for row in sorted(snap.find_all("list item"), key=lambda n: n.box[1]):
        texts = row_texts(snap, row) + [row.name or ""]
        name = next((o["name"] for o in books.orders if any(o["name"] in t for t in texts)), None)
        total = next((t for t in texts if t.startswith("合计")), None)
        state = next((st for st in STATES if st in texts), None)
        if name and total and state:
            rows.append((name, state, row) if nodes else (name, state))
    return rows


def check_orders(r, books):
    """The resident's recent orders, newest first, each in the state the books have it: the rows at the top of
    the list and, scrolled down, those at its bottom."""
    s = r.screen
    go(r, "quilvane://orders")
    s.wait_for("tool bar", "我的订单", timeout=30)
    s.press("radio button", "最近订单")
    expected = [(o["name"], o["state"]) for o in reversed(books.orders)]
    top = s.wait(lambda snap: (lambda rows: rows if len(rows) >= 3 else None)(rows_shown(snap, books)),
                 "the first orders' rows", timeout=30)
    s.shot("orders")
    x, y, w, h = s.snapshot().window.box

    def wheel(notches):
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)] + ["click", "5"] * notches,
                       check=True)
        s.settle()
        return rows_shown(s.settle(), books)
    middle = wheel(4)
    s.shot("orders-middle")
    bottom = wheel(15)
    s.shot("orders-bottom")
    log(r, "order states: " + ", ".join(f"{n} {st}" for n, st in expected))
    common.check(top == expected[:len(top)], f"the list begins with {top}, the books with {expected}")
    common.check(bottom == expected[len(expected) - len(bottom):],
                 f"the list ends with {bottom}, the books with {expected}")
    # The middle of the list joins its top to its bottom.
    joins = any(expected[at:at + len(middle)] == middle and at <= len(top) and
                at + len(middle) >= len(expected) - len(bottom) for at in range(len(expected)))
    common.check(joins or len(top) + len(bottom) >= len(expected),
                 f"the list's top {top}, middle {middle} and bottom {bottom} leave orders of {expected} unseen")


def list_and_detail_alike(r, books, order):
    """The order's row in the list and its detail, opened from that row, read one state, the books' own."""
    s = r.screen
    go(r, "quilvane://orders")
    s.wait_for("tool bar", "我的订单", timeout=30)
    s.press("radio button", "最近订单")
    row = s.wait(lambda snap: next((found for found in rows_shown(snap, books, nodes=True)
                                    if found[0] == order["name"] and found[1] == order["state"]), None),
                 f"the row of {order['name']} {order['state']}", timeout=30)
    s._act(row[2], "Press")
    s.wait_for("tool bar", "订单详情", timeout=30)
    state = detail_state(s.settle())
    s.shot("short-group-detail")
    common.check(state == row[1], f"the list reads {row[1]}, the detail {state}")
    log(r, f"  the group a member short: the list and the detail read {state}")


def check_my_tab(r, books):
    """The My tab counts the orders on their way and the codes waiting to be used: the books' flash-sale and
    group orders not yet received (the laundry's code was refunded)."""
    s = r.screen
    common.tab(r, "我的")
    # A group's order waits for the group before a shop takes it on: it is not on its way yet.
    waiting = sum(1 for o in books.orders
                  if o["state"] in ("配送中", "备货中", "已接单", "未消费") and o["kind"] != "short group")
    shows(r, f"{waiting}单待处理", timeout=30)
    s.shot("my-tab")
    log(r, f"orders waiting: {waiting}")


def check_messages(r, books):
    """The coin messages tell every entry of the books."""
    s = r.screen
    go(r, "quilvane://message")
    s.wait_for("tool bar", "消息", timeout=30)
    s.settle()
    s.shot("messages")
    expected = sorted(books.coin_entries)
    seen = {}  # the amounts read so far, by their row's place in the list

    def told(snap):
        for node in snap.find_all("label"):
            match = re.search(r"([+-])(\d+)枚金币", node.name or "")
            if not match:
                continue
            row = node.parent
            while row is not None and row.role != "list item":
                row = row.parent
            place = row.acc.getIndexInParent() if row is not None else node.box
            seen[place] = int(match.group(2)) * (1 if match.group(1) == "+" else -1)
        return sorted(seen.values()) if sorted(seen.values()) == expected else None
    # The messages run on below the window's foot: read from the top, then wheeled to the end.
    s.wait(lambda snap: told(snap) or seen, "the first coin messages", timeout=30)
    told(s.settle())
    x, y, w, h = s.snapshot().window.box
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)] + ["click", "5"] * 15, check=True)
    s.settle()
    s.wait(told, f"coin messages of {expected}", timeout=30)
    s.shot("messages-end")
    log(r, f"coin messages: {len(expected)}")


def first_order(r):
    """A new resident whose first paid order is the neighbour group buy, joined by its link and paid: the
    flash-sale shop's free first delivery has gone with it, so the cart and the confirmation of the apples
    that follow charge the courier's fee, and the order is paid at that total on the first 确认."""
    books = Books()
    s = r.screen
    common.start_to_home(r)
    common.tab(r, "我的")
    s.press(contains="点击登录")
    s.wait_for(name="登录")
    buying.sign_in_new_resident(r, FIRST_ORDER_MOBILE)
    buying.close_gift(r)
    group_order(r, books, first=True)
    back_home(r)
    name, price, team = APPLE
    go(r, f"quilvane://team?id={team}")
    buying.to_cart(r)
    s.settle()
    s.shot("cart-after-group")
    common.check(s.snapshot().find(contains="新用户首单免配送费") is None,
                 "the cart still offers the new resident's free delivery after a paid group buy")
    shows(r, f"还差¥{money(COURIER_FREE_FROM - price)}免配送费")
    s.press("push button", "结算")
    fee = books.fee(price)
    common.check(fee == COURIER_FEE, "the books hold the group buy as paid")
    coupon = books.coupon(price)
    total = price + fee - coupon
    confirmation_figures(r, price, fee, coupon, total)
    pay_with_wallet(r, coins_for(total))
    books.paid(name, "flash-sale", total, "配送中")
    log(r, f"after a group buy: {name} paid at {money(total)}")


def ledger(r):
    books = Books()
    common.start_to_home(r)
    log(r, "the ledger road's books")

    orders = []
    orders.append(flash_sale_order(r, books, APPLE, first=True))
    back_home(r)
    # Right after the first payment: the next confirmation knows that the resident has paid.
    orders.append(flash_sale_order(r, books, CHEESE, first=False))
    back_home(r)
    # The second apple of the day: the flash-sale shop's limit is reached.
    orders.append(flash_sale_order(r, books, APPLE, first=False))
    back_home(r)
    laundry = shop_order(r, books, LAUNDRY[0], LAUNDRY[2], LAUNDRY[1])
    orders.append(laundry)
    back_home(r)
    # The group states its own rules only: the shop's daily limit does not keep the resident out.
    orders.append(group_order(r, books))
    back_home(r)
    join_again_is_refused(r)
    back_home(r)
    short_group = short_group_order(r, books)
    orders.append(short_group)
    back_home(r)
    over_the_daily_limit(r)
    back_home(r)
    called_off_group(r, books)
    back_home(r)
    cleaning = shop_order(r, books, CLEANING[0], CLEANING[2], CLEANING[1], choose_slot=True)
    cleaning["state"] = "待商户确认"
    orders.append(cleaning)
    back_home(r)
    for o in orders:
        log(r, f"{o['kind']} {o['name']}: {money(o['total'])}, coins +{coins_for(o['total'])}")

    refund(r, laundry)
    books.refunded(laundry)
    back_home(r)
    coins_after_refund(r, books)
    back_home(r)
    receive_and_appraise(r, cleaning)
    back_home(r)
    book_parcel(r, books)
    back_home(r)
    check_coins(r, books)
    back_home(r)
    check_orders(r, books)
    back_home(r)
    list_and_detail_alike(r, books, short_group)
    back_home(r)
    check_my_tab(r, books)
    check_messages(r, books)
    log(r, f"coins: {' '.join(f'{e:+d}' for e in books.coin_entries)} = {books.balance()}")
