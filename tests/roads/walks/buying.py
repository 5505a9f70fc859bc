"""The buying road of a new resident: an item into the cart, the order confirmed with a first address typed in
the real form, paid with the wallet (and a second order with WeChat), the result, the order's detail and a
refund request with a photo from the album."""

import datetime
import re
import subprocess

from harness.waiting import RoadFailure, wait_until
from . import common
from .common import BACK

ITEM = "烟台红富士苹果"
NEW_MOBILE = "13912340001"
# The shops' hours and days are China Standard Time's.
CHINA = datetime.timezone(datetime.timedelta(hours=8))


def add_item_to_cart(r):
    s = r.screen
    open_item(r, ITEM)
    s.shot("item")
    to_cart(r)
    s.shot("cart")


def open_item(r, name):
    """The page of the item of home's list whose row holds `name`."""
    s = r.screen
    s.press("list item", contains=name)
    s.wait_for("push button", "加入购物车")


def to_cart(r):
    """From an item's page: the item into the cart (the floating cart shows how many pieces it holds), then
    the cart."""
    s = r.screen
    s.press("push button", "加入购物车")
    cart = s.wait(common.counted_cart, "the floating cart to count the item")
    s.press("push button", cart.name)
    s.wait_for(contains="购物车")


def sign_in_new_resident(r, mobile):
    """The sign-in gate of the checkout: SMS-code sign-in with a number that has no account yet."""
    s = r.screen
    s.press("push button", "短信验证码登录")
    s.fill("手机号码", mobile)
    mark = len(r.program.output())
    s.press("push button", "验证")
    s.fill("验证码", r.program.sms_code(mobile, mark))
    s.press("push button", "提交")


def close_gift(r):
    """The registration gift pops up over the screen: its close button."""
    r.screen.press("push button", common.POPUP_CLOSE, timeout=30)


def pick_community(r):
    """The map picker: the community found by a keyword search."""
    s = r.screen
    s.press("text", "请输入地址")
    s.fill("请输入地址", common.COMMUNITY_SEARCH)
    s.press("list item", contains=common.COMMUNITY + " ")


def add_first_address(r):
    """The first delivery address, typed in the real form from the confirmation: the receiver, the community
    from the map picker and the house number in 详细户号 (part, building, unit, room)."""
    s = r.screen
    s.press("list item", "新增收货地址")
    s.wait_for(name="新建收货地址")
    s.shot("address-form")
    s.fill("请输入收货人姓名", "王小红")
    s.fill("联系电话", NEW_MOBILE)
    s.press_beside("收货地址")
    pick_community(r)
    s.wait_for("label", common.COMMUNITY)
    # In a community the house number is picked in 详细户号, not typed.
    s.press("push button", "楼 栋 单元")
    s.wait_for(name="详细户号")
    s.press("push button", "确定")  # the community's first part
    s.fill("例如3栋或A栋", "3")
    s.fill("例如3单元(没有可不填,默认为1)", "2")
    s.fill("例如101", "301")
    s.shot("house-number")
    s.press("push button", "保存")
    s.wait_for(name="新建收货地址")
    # The button it is pressed on is read by the house number picked, shown in its hint's place.
    s.wait(lambda snap: snap.find("push button", contains="3栋2单元301室") is not None and
           snap.find("push button", "楼 栋 单元") is None, "the house number in the form")
    s.shot("address-filled")
    s.press("push button", "保存")
    s.wait_for("label", "确认订单", timeout=30)
    s.wait_text("王小红")
    s.shot("address-saved")


def delivery_day(snap):
    """The delivery day the confirmation shows ("预计2027-01-13到达"), as the result writes it ("01月13日")."""
    node = snap.find("label", contains="到达")
    match = node and re.search(r"\d{4}-(\d{2})-(\d{2})", node.name)
    return f"{match.group(1)}月{match.group(2)}日" if match else None


def pay(r, method, sheet_button):
    """Pays the confirmed order; the result names the day the goods come, the one the confirmation showed."""
    s = r.screen
    day = s.wait(delivery_day, "the delivery day on the confirmation")
    confirm_payment(r, method, sheet_button)
    common.payment_result(r)
    s.wait_text(f"您购买的商品{day}将会送到")
    common.close_popups(r)


def confirm_payment(r, method, sheet_button):
    """Chooses the pay method on the confirmation, confirms, and confirms again on the method's own sheet."""
    s = r.screen
    s.press("list item", method)
    s.press("push button", "确认")
    s.press("push button", sheet_button, timeout=30)


def refund_with_photo(r):
    """A refund asked for on the paid order's detail, with a photo chosen from the album sheet."""
    s = r.screen
    s.press("push button", "申请退款")
    s.wait_for("tool bar", "申请退款", timeout=30)
    s.press(contains="选择退款原因")
    s.press("push button", "确定")  # the first reason of the wheel
    s.wait_text("不想买了")
    s.press("push button", "上传凭证")
    s.press("push button", "从相册中选取")
    s.wait_for("label", "相册")
    s.shot("album")
    s.press("push button", "照片 2")
    s.wait_gone("label", "相册")
    s.shot("photo-chosen")
    s.press("push button", "确认提交")
    # "提交成功" shows on the form as it leaves; the detail it goes back to shows the refund.
    s.wait(lambda snap: snap.find(contains="提交成功") or (snap.find("tool bar", "订单详情")
                                                          and snap.find(contains="退款正在处理中")),
           "the refund to be sent", timeout=30)
    s.shot("refund-sent")


def open_paid_order(r):
    """From the payment result to the paid order's detail, through the resident's orders."""
    s = r.screen
    s.press("push button", "回首页抢优惠")
    common.tab(r, "我的")
    s.press("list item", contains="我的订单")
    s.press("list item", contains=ITEM)
    s.wait_for("tool bar", "订单详情", timeout=30)


def rate(r, title, stars):
    """Gives `stars` stars in the rating row titled `title` with a click of the mouse on the star, as a person
    does: the five stars of 30 points, 15 apart, are centred on the window 65 points below the row's top (the
    screen reader's rectangles are in the screen's pixels)."""
    s = r.screen
    snap = s.snapshot()
    row = snap.find("spin button", title)
    window_x, _, window_width, _ = snap.window.box
    scale = window_width / 375  # the screen's pixels a point
    x = window_x + window_width // 2 + round((-105 + (stars - 1) * 45 + 15) * scale)
    y = row.box[1] + round(65 * scale)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def receive_and_appraise(r):
    """The paid order received and appraised on its detail. The shop takes it on and sends it within seconds
    in this road; a detail shows the order as it was when it opened, so the resident opens it again until it
    can be received."""
    s = r.screen
    for _ in range(10):
        try:
            wait_until(lambda: s.snapshot().find("push button", "确认收货"), 4, "确认收货 on the detail")
            break
        except RoadFailure:
            s.press("push button", BACK)
            s.press("list item", contains=ITEM)
            s.wait_for("tool bar", "订单详情", timeout=30)
    s.shot("order-on-its-way")
    s.press("push button", "确认收货")
    s.wait_text("请确保您已经收到货品,是否要确认收货")
    s.press("push button", "确定")
    # Once received, the appraisal opens by itself.
    s.wait_for("tool bar", "评价订单", timeout=30)
    s.settle()
    submit = s.wait_for("push button", "提交")
    common.check(not submit.enabled, "提交 can be pressed before both rows are rated")
    rate(r, "您对配送服务的评价", 5)
    s.wait_for("spin button", "您对配送服务的评价", contains="非常满意")
    common.check(not s.snapshot().find("push button", "提交").enabled, "提交 can be pressed with one row rated")
    rate(r, "您对商品质量的评价", 4)
    s.wait_for("spin button", "您对商品质量的评价", contains="4 星 满意")
    s.wait(lambda snap: (lambda b: b is not None and b.enabled)(snap.find("push button", "提交")),
           "提交 to be enabled once both rows are rated")
    s.fill("其他意见或建议", "送得很快")
    s.shot("appraisal")
    s.press("push button", "提交")
    s.wait_for("tool bar", "订单详情", timeout=30)
    appraised = s.wait_for("push button", "已评价", timeout=30)
    common.check(not appraised.enabled, "已评价 can still be pressed")
    s.shot("order-appraised")


def buying(r):
    common.start_to_home(r)
    add_item_to_cart(r)
    r.screen.press("push button", "结算")
    sign_in_new_resident(r, NEW_MOBILE)
    close_gift(r)
    r.screen.wait_for(name="确认订单", timeout=30)
    r.screen.shot("confirmation")
    add_first_address(r)
    pay(r, "支付宝", "确认付款")
    # The order among the resident's orders, its detail, and a refund asked for there. The shop takes a
    # flash-sale order on a minute after its payment, after which it is no longer refunded: the resident asks
    # within that minute.
    s = r.screen
    open_paid_order(r)
    s.shot("order-detail")
    refund_with_photo(r)
    s.wait_for("tool bar", "订单详情", timeout=30)
    s.wait_text("退款正在处理中")
    s.shot("order-refunded")


def wechat(r):
    """A second order, paid with WeChat: the result must say what the gateway holds (paid); then received and
    appraised."""
    common.start_to_home(r)
    add_item_to_cart(r)
    r.screen.press("push button", "结算")
    sign_in_new_resident(r, "13912340002")
    close_gift(r)
    r.screen.wait_for(name="确认订单", timeout=30)
    add_first_address(r)
    pay(r, "微信支付", "确认支付")
    open_paid_order(r)
    receive_and_appraise(r)


SERVICE = "日常保洁 2小时"


def wheel_choice(snap, wheel):
    """The row of a picker's wheel that rests in its middle band: the list's selected row."""
    return next((node.name for node in snap.nodes if node.parent is wheel and node.selected), None)


def is_wheel(node):
    """A picker's wheel: a list that scrolls, of rows one of which is selected."""
    rows = node.children
    return node.role == "list" and "Scroll Down" in node.actions and rows and \
        all(c.role == "list item" for c in rows) and sum(1 for c in rows if c.selected) == 1


def choose_slot(r):
    """The time picker of a service at the door: the second day it offers, a later range than the first;
    returns the text the confirmation should show for it ("12月15日 10:30~11:00"). Until the day's last range
    the days are 今天 and 明天; once it has passed (the evening, China time) they start tomorrow and are
    called by date."""
    s = r.screen
    s.press("list item", contains="选择上门时间")

    def wheels(snap):
        # The sheet's two wheels are drawn last, in front of the screen's lists.
        found = [n for n in snap.find_all("list") if is_wheel(n)][-2:]
        return found if len(found) == 2 else None

    s.wait(wheels, "the day and time wheels")
    # The picker slides up from the bottom: its wheels are read where they stop, as a person reads them.
    settled = s.settle()
    days, hours = wheels(settled)
    s.shot("time-picker")
    first_day = wheel_choice(settled, days)
    s._act(days, "Scroll Down")
    day = s.wait(lambda snap: (lambda c: c if c and c != first_day else None)(wheel_choice(snap, _same(snap, days))),
                 "the second day on the day wheel")
    common.check(first_day == "今天" and day == "明天" or re.fullmatch(r"\d\d月\d\d日", day) is not None,
                 f"the day wheel offers {first_day!r} then {day!r}")
    settled = s.settle()
    first = wheel_choice(settled, _same(settled, hours))
    s._act(_same(s.snapshot(), hours), "Scroll Down")
    slot = s.wait(lambda snap: (lambda c: c if c and c != first else None)(wheel_choice(snap, _same(snap, hours))),
                  "a later range on the time wheel")
    s.shot("slot-chosen")
    s.press("push button", "确定")
    if day == "明天":
        tomorrow = datetime.datetime.now(CHINA) + datetime.timedelta(days=1)
        day = f"{tomorrow:%m}月{tomorrow:%d}日"
    return f"{day} {slot}"


def _same(snap, node):
    """The object of a new reading at the place of `node` of an older one."""
    return next((n for n in snap.nodes if n.role == node.role and n.box == node.box), None)


def to_home(r):
    """A service at the door with a chosen time: 服务到家 → the cleaning → its confirmation with a range of
    tomorrow → paid with the wallet; the result and the order's detail name the chosen day and range."""
    common.start_to_home(r)
    common.sign_in(r)
    s = r.screen
    common.tab(r, "首页")
    # Signed in, home alone on the screen: the home advertisement may pop up as 服务到家 is pressed.
    common.press_to(r, "push button", "服务到家", lambda snap: snap.find("tool bar", "服务到家"),
                    "tool bar '服务到家' to show")
    s.press("push button", contains=SERVICE)
    s.press("push button", "立即抢购")
    s.wait_for("tool bar", "确认订单", timeout=30)
    chosen = choose_slot(r)
    s.wait_for("label", chosen)
    # The message field is named by its row's title, not by its hint.
    s.wait_for("text", "买家留言")
    s.shot("confirmation")
    confirm_payment(r, "支付宝", "确认付款")
    common.payment_result(r)
    s.wait_text("商户会尽快确认您的订单")
    s.wait(lambda snap: snap.find("list item", contains="上门时间 " + chosen), f"the detail's 上门时间 {chosen}")
