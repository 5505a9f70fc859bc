"""A received order appraised by keys alone (xdotool; the tree is only read, as a screen reader reads the
focus out): both star rows reached by Tab and set by the arrows, the remark typed, 提交 sent by Return."""

from . import common, tour
from .ledger import gateway_data
from .keys import activate_window, focused, keys, matches, press_with_keys, tab_to, type_text

# The demo resident's order delivered a day ago and not yet appraised (the demo history's order of that state).
ORDER_LINK = "quilvane://order?id={}"
REMARK = "送得很快"
ROWS = ("您对配送服务的评价", "您对商品质量的评价")


def gateway_rows(r, query, arguments):
    with gateway_data(r) as db:
        return db.execute(query, arguments).fetchall()


def received_order_id(r):
    """The order of the demo history in the received state, as its orders list names it: 待评价 (the way there
    only: what the road checks is read from the window)."""
    rows = gateway_rows(r, "SELECT o.id FROM orders o JOIN users u ON u.id = o.user_id "
                           "WHERE u.mobile = ? AND o.state = 'delivered' AND o.replenish_of = 0 ORDER BY o.id",
                        (tour.HISTORY_MOBILE,))
    common.check(rows, "the demo history holds no received order")
    return rows[0][0]


def set_row(r, title, keys_pressed, said):
    """Tab to the star row titled `title`, then the arrows: the row reads `said` with the focus still on it."""
    s = r.screen
    tab_to(r, "spin button", title)
    keys(*keys_pressed)
    s.wait(lambda snap: matches(focused(snap), "spin button", title) and focused(snap).value == said,
           f"{title} to read {said!r} with the focus on it")


def appraisal_by_keys(r):
    common.start_to_home(r)
    common.sign_in(r, tour.HISTORY_MOBILE)
    s = r.screen
    order = received_order_id(r)
    tour.link(ORDER_LINK.format(order))(r)
    s.wait_for("tool bar", "订单详情", timeout=30)
    activate_window(r)
    press_with_keys(r, "push button", "评价")
    s.wait_for("tool bar", "评价订单", timeout=30)
    submit = s.wait_for("push button", "提交")
    common.check(not submit.enabled, "提交 works before the rows are set")
    # Right past the last star stays on it; Left takes one back, Up gives it again.
    set_row(r, ROWS[0], ("Right",) * 6, "5 星 非常满意")
    set_row(r, ROWS[0], ("Left", "Down", "Up"), "4 星 满意")
    common.check(not s.snapshot().find("push button", "提交").enabled, "提交 works with one row set")
    set_row(r, ROWS[1], ("Up", "Up", "Up"), "3 星 一般")
    s.wait(lambda snap: (lambda b: b is not None and b.enabled)(snap.find("push button", "提交")),
           "提交 to work once both rows are set")
    tab_to(r, "text", "其他意见或建议")
    type_text(r, REMARK)
    s.shot("appraisal")
    press_with_keys(r, "push button", "提交")
    s.wait_for("tool bar", "订单详情", timeout=30)
    appraised = s.wait_for("push button", "已评价", timeout=30)
    common.check(not appraised.enabled, "已评价 can still be pressed")
    s.shot("appraised")
    stored = gateway_rows(r, "SELECT state, appraise_service, appraise_product, appraise_content FROM orders "
                             "WHERE id = ?", (order,))
    common.check(stored == [("userappraised", 4, 3, REMARK)], f"the gateway holds {stored} for the order")
