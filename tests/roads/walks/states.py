"""What a screen shows by its look, checked by what Orca says, by keys alone: an appraised order's greyed
已评价 reached by Tab and read as greyed; Tab from the last notice of 社区生活's first page goes on to the first
notice the next page brought; in 我的红包's 历史红包, a used coupon read as used and an expired one as expired,
their stamps being pictures; in 我的收货地址, an address labelled 家 read after its label, drawn only as
a picture before it; the address form's 楼 栋 单元 (shown once a community is chosen), which opens a
screen to pick from and takes no typing, read as a button: a letter typed there opens nothing, Return opens
详细户号 with its sheet of 苑/区, where the focus arrives on the wheel once it has risen, Down turns it and
Return takes the choice, and once a house number is saved there the focus is back on the button, read by it; in the flash-sale shop, bananas whose sale is still to come, drawn only by the
clock on their grey add button, read with 即将开始, and so is that button, greyed."""

from . import common, tour
from .appraisal import ORDER_LINK, gateway_rows
from .ledger import gateway_data
from .keys import (activate_window, choose_community_by_keys, focus_on_wheel, focused, keys, matches,
                   press_with_keys, tab_to, type_text)
from .reading import Ear, list_of

HOUSE_NUMBER = "楼 栋 单元"
# The parts of the community, in the order of its wheel, and the one the road picks there.
FIRST_PART, PART = "东", "西"
# The house number the road picks in 详细户号, as the button that opened it reads it.
PICKED = PART + "苑3栋2单元301室"
# The flash-sale shop's good whose sale is still to come (the demo world's), and the words of its state.
NOT_BEGUN = "海南香蕉 2斤"
STARTING_SOON = "即将开始"


def appraised_order_id(r):
    """The order of the demo history the resident has appraised (the way there only: what the road checks is
    read from the window)."""
    rows = gateway_rows(r, "SELECT o.id FROM orders o JOIN users u ON u.id = o.user_id "
                           "WHERE u.mobile = ? AND o.state = 'userappraised' AND o.replenish_of = 0 ORDER BY o.id",
                        (tour.HISTORY_MOBILE,))
    common.check(rows, "the demo history holds no appraised order")
    return rows[0][0]


def reader_states(r):
    common.start_to_home(r)
    common.sign_in(r, tour.HISTORY_MOBILE)
    activate_window(r)
    ear = Ear(r)
    appraised_by_ear(r, ear)
    notices_by_ear(r, ear)
    past_coupons_by_ear(r, ear)
    not_begun_by_ear(r, ear)
    house_number_by_ear(r, ear)


def appraised_by_ear(r, ear):
    s = r.screen
    tour.link(ORDER_LINK.format(appraised_order_id(r)))(r)
    s.wait_for("tool bar", "订单详情", timeout=30)
    ear.mark()
    tab_to(r, "push button", "已评价")
    ear.hear("已评价", "push button", "grayed", what="the appraised order's greyed 已评价 read where Tab comes to it")
    s.shot("appraised-heard")
    keys("Escape")
    s.wait(lambda snap: snap.find("tool bar", "订单详情") is None, "Escape to leave the order's detail")


def notices_by_ear(r, ear):
    s = r.screen
    common.tab(r, "社区生活")
    activate_window(r)
    s.wait_for("list item", timeout=30)
    # Down the rows to the last one the first page brought: the rows the list held when the focus came there.
    last = tab_to(r, "list item", where=lambda n: n.acc.getIndexInParent() == list_of(n)[1] - 1, limit=60)
    first_page = list_of(last)[1]
    s.shot("last-notice")
    ear.mark()
    keys("Tab")
    came = s.wait(lambda snap: (lambda n: n if matches(n, "list item") and n.acc.getIndexInParent() == first_page
                                else None)(focused(snap)),
                  "Tab from the last notice to go on to the first notice the next page brought", timeout=30)
    rows = list_of(came)[1]
    common.check(rows > first_page, f"the list holds {rows} rows after loading more, as before")
    ear.hear(came.name[:12], what="the first notice the next page brought, read as the focus comes to it")
    s.shot("next-notice-heard")


def past_coupons_by_ear(r, ear):
    """我的红包 opened by its link, 历史红包 chosen by keys: the resident's used 周末红包 is read with 已使用 and the
    expired 8.00 one with 已过期 where Tab comes to them, each stamp being only a picture."""
    s = r.screen
    tour.link("quilvane://hongbao")(r)
    s.wait_for("tool bar", "我的红包", timeout=30)
    activate_window(r)
    press_with_keys(r, "radio button", "历史红包")
    ear.mark()
    used = tab_to(r, "list item", contains="周末红包", limit=10)
    common.check("已使用" in used.name, f"the used coupon's row is named {used.name!r}, without 已使用")
    ear.hear("5.00", "已使用", "周末红包", what="the used coupon read as used where the focus comes to it")
    expired = tab_to(r, "list item", contains="8.00", limit=5)
    common.check("已过期" in expired.name, f"the expired coupon's row is named {expired.name!r}, without 已过期")
    ear.hear("8.00", "已过期", what="the expired coupon read as expired where the focus comes to it")
    s.shot("past-coupons-heard")
    keys("Escape")
    s.wait(lambda snap: snap.find("tool bar", "我的红包") is None, "Escape to leave 我的红包")


def not_begun_by_ear(r, ear):
    """The flash-sale shop opened by its link: the bananas, whose sale has not begun, are read with 即将开始
    where Tab comes to them, then their add button, greyed, with the same words: its clock says them."""
    s = r.screen
    tour.link("quilvane://vuz")(r)
    s.wait_for("label", "苹果梨", timeout=30)
    activate_window(r)
    ear.mark()
    good = tab_to(r, "list item", contains=NOT_BEGUN, limit=30)
    common.check(STARTING_SOON in good.name, f"the bananas' row is named {good.name!r}, without {STARTING_SOON}")
    ear.hear(NOT_BEGUN, STARTING_SOON, what="the bananas read with their sale still to come")
    tab_to(r, "push button", "加入购物车 " + NOT_BEGUN, limit=3)
    ear.hear("加入购物车 " + NOT_BEGUN, "push button", "grayed", STARTING_SOON,
             what="the bananas' greyed add button read with why it adds nothing")
    s.shot("not-begun-heard")
    keys("Escape")
    s.wait(lambda snap: snap.find("list item", contains=NOT_BEGUN) is None, "Escape to leave the flash-sale shop")


def label_home(r):
    """Labels the resident's first address 家 at the gateway (the way there only); returns the address."""
    with gateway_data(r) as db:
        first = db.execute("SELECT e.id, e.express FROM expresses e JOIN users u ON u.id = e.user_id "
                           "WHERE u.mobile = ? ORDER BY e.id LIMIT 1", (tour.HISTORY_MOBILE,)).fetchone()
        common.check(first is not None, "the demo history's resident has no address")
        db.execute("UPDATE expresses SET express_type = 1 WHERE id = ?", (first[0],))
    return first[1]


def house_number_by_ear(r, ear):
    s = r.screen
    address = label_home(r)
    common.tab(r, "我的")
    activate_window(r)
    press_with_keys(r, "list item", contains="我的收货地址")
    s.wait_for("tool bar", "我的收货地址", timeout=30)
    ear.mark()
    tab_to(r, "image", "家", limit=20)
    # Orca reads a focus some seconds late on a loaded machine, and passes over one the focus has already left:
    # the next Tab waits until the label has been heard, as a listener would.
    ear.hear("家", "image", what="the address's 家 label, a picture, read where Tab comes to it")
    keys("Tab")
    ear.hear(address, what="the address read after its 家 label")
    s.shot("address-label-heard")
    press_with_keys(r, "push button", "新建收货地址")
    ear.hear("新建收货地址", "form", what="the new address form's title as the focus enters its first field")
    choose_community_by_keys(r)
    ear.mark()
    tab_to(r, "push button", HOUSE_NUMBER)
    ear.hear(HOUSE_NUMBER, "push button", what="楼 栋 单元 read as the button it is")
    # A letter typed there opens nothing; Return does.
    keys("a")
    snap = s.settle()
    common.check(snap.find(name="详细户号") is None and matches(focused(snap), "push button", HOUSE_NUMBER),
                 "a letter typed on 楼 栋 单元 opened 详细户号 or moved the focus")
    keys("Return")
    ear.hear("苑/区", "dialog", what="详细户号's sheet of 苑/区 opened by Return on 楼 栋 单元")
    s.shot("house-number-heard")
    # Once the sheet has risen the focus is on its wheel, resting on the community's first part; Down turns it
    # to the next, read as it comes, and Return takes that choice and closes the sheet. Then the building,
    # unit and room typed, and 保存: the focus is back on the button that opened 详细户号, read by the house
    # number picked.
    s.wait(lambda snap: focus_on_wheel(snap, FIRST_PART), "the focus on the wheel of 苑/区, at " + FIRST_PART)
    ear.mark()
    keys("Down")
    ear.hear(PART, what="the wheel of 苑/区 turned to " + PART + " by Down")
    keys("Return")
    s.wait(lambda snap: snap.find("dialog", "苑/区") is None, "Return on the wheel to take " + PART)
    for field, text in (("例如3栋或A栋", "3"), ("例如3单元(没有可不填,默认为1)", "2"), ("例如101", "301")):
        tab_to(r, "text", field)
        type_text(r, text)
    ear.mark()
    press_with_keys(r, "push button", "保存")
    ear.hear(PICKED, "push button", what="the house number picked, read on the button that opened 详细户号")
    s.wait(lambda snap: snap.find(name="详细户号") is None and
           matches(focused(snap), "push button", contains=PICKED), "the focus back on the house-number button")
    s.shot("house-number-picked-heard")
