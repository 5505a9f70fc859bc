"""Payments the gateway did not hear of when they were made: a new resident pays with the wallet while the
gateway is stopped. The wallet keeps the notice the gateway did not take and sends it again, waiting longer
each time, so that the order becomes paid once the gateway is back, with no second payment: while the program
runs, and across a start of the program (which sends what it still owed at once). While the program runs, the
notice goes ahead of the first thing the program asks once the gateway is back; a list read before still
offers to pay, and paying there again is refused by the wallet, which was paid for the order already: the
order is paid once, and nothing is paid back. A notice that comes once the order has closed unpaid is paid
back, and the resident reads so in 消息."""

import os
import signal
import socket
import subprocess
import time

from harness.program import alive
from harness.tree import is_inside
from harness.waiting import wait_until
from . import buying, common, ledger
from .common import BACK
from .remembered import home_shown

# What the resident buys, each order paid while the gateway is away: the apples from home (signing in and
# typing the first address on the way), then a shirt's cleaning at the laundry by its page, twice.
MOBILE = "13912340011"
REFUND_TEXT = "订单已关闭，您为它付的¥{}已原路退回。"
# What the wallet answers a payment of an order it was paid for already.
PAID_ALREADY = "订单已支付，请勿重复付款"
LAUNDRY_FIGURES = (ledger.LAUNDRY[1], 0, 0, ledger.LAUNDRY[1], False)


def gateway_command(r):
    """The gateway as tools/run.sh starts it, on the port the program's settings name."""
    with open(os.path.join(r.program.run_dir, "gateway.url")) as f:
        port = f.read().strip().rstrip("/").rsplit(":", 1)[1]
    run = r.program.run_dir
    return [os.path.join(r.program.build_dir, "gateway", "zop_gateway"), "--data", os.path.join(run, "gateway"),
            "--settings", os.path.join(run, "gateway-settings.json"), "--port", port]


class Gateway:
    """The run's gateway, stopped and started again by the road on the same port and data."""

    def __init__(self, r):
        self.r = r
        self.process = None  # the road's own, once it started one
        self.paused = None  # the process hung by pause()
        self.starts = 0

    def pid(self):
        return self.process.pid if self.process is not None else self.r.program.pid("zop_gateway")

    def pause(self):
        """The gateway hangs: it takes connections and answers nothing."""
        self.paused = self.pid()
        os.kill(self.paused, signal.SIGSTOP)

    def stop(self):
        """The gateway ends; a hung one dies at once, answering nothing of what it holds."""
        pid = self.pid()
        os.kill(pid, signal.SIGKILL if self.paused == pid else signal.SIGTERM)
        if self.process is not None:
            self.process.wait(timeout=30)
            self.process = None
        self.paused = None
        wait_until(lambda: not alive(pid), 30, "the gateway to stop")

    def start(self):
        self.starts += 1
        log = open(os.path.join(self.r.out_dir, f"gateway-{self.starts}.log"), "w")
        self.process = subprocess.Popen(gateway_command(self.r), env=self.r.program.env, stdout=log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        log.close()

        wait_until(lambda: self.process.poll() is None and _listening(self.r), 30, "the gateway to answer again")


def _listening(r):
    """Whether the gateway's port takes connections."""
    port = int(gateway_command(r)[-1])
    try:
        socket.create_connection(("127.0.0.1", port), timeout=5).close()
        return True
    except OSError:
        return False


def latest_order(r):
    """The newest order of the resident: its id and state, as the gateway holds them."""
    with ledger.gateway_data(r) as db:
        return db.execute("SELECT o.id, o.state FROM orders o JOIN users u ON u.id = o.user_id WHERE u.mobile = ? "
                          "ORDER BY o.id DESC LIMIT 1", (MOBILE,)).fetchone()


def order_state(r, order_id):
    with ledger.gateway_data(r) as db:
        return db.execute("SELECT state FROM orders WHERE id = ?", (order_id,)).fetchone()[0]


def payments_of(r, order_id):
    """What the gateway took for the order: the outcome of each payment notice, and the coin entries it
    earned."""
    with ledger.gateway_data(r) as db:
        outcomes = [row[0] for row in db.execute("SELECT outcome FROM payment_notices WHERE order_id = ?",
                                                  (order_id,))]
        coins = db.execute("SELECT COUNT(*) FROM coin_entries WHERE order_id = ? AND amount > 0",
                           (order_id,)).fetchone()[0]
    return outcomes, coins


def pay_while_away(r, gateway, figures, shot):
    """On the confirmation, once it shows `figures` (subtotal, fee, coupon, total, whether a day is promised):
    the order placed with the wallet, the gateway stops while the wallet's sheet shows, then the resident pays
    there. The wallet took the money; the gateway could not hear of it."""
    s = r.screen
    ledger.confirmation_figures(r, *figures)
    s.press("list item", "支付宝")
    s.press("push button", "确认")
    s.wait_for("push button", "确认付款", timeout=30)
    s.shot(shot + "-sheet")
    gateway.stop()
    mark = len(r.program.output())
    s.press("push button", "确认付款")
    wait_until(lambda: any("the merchant did not take a payment notice" in line
                           for line in r.program.output()[mark:]), 60, "the wallet's notice to go untaken")
    s.settle()
    s.shot(shot)


def refunds_of(r, order_id):
    """The messages that told the resident of money paid back for the order."""
    with ledger.gateway_data(r) as db:
        return db.execute("SELECT COUNT(*) FROM messages WHERE order_id = ? AND title = '付款已退回'",
                          (order_id,)).fetchone()[0]


def unpaid_listed(r):
    """The laundry's shirt ordered and its wallet sheet turned down, so that the order waits for its payment;
    我的订单 on the My tab lists it with 付款, and its detail opens from there. Returns the order's id."""
    s = r.screen
    laundry(r)
    ledger.confirmation_figures(r, *LAUNDRY_FIGURES)
    s.press("list item", "支付宝")
    s.press("push button", "确认")
    s.wait_for("push button", "确认付款", timeout=30)
    s.press("push button", "取消")
    s.wait(lambda snap: snap.find("tool bar", "订单详情") and snap.find("push button", "付款"),
           "the unpaid order's detail", timeout=30)
    order_id, state = latest_order(r)
    common.check(state == "unpay", f"the order turned down in the wallet is {state}")
    ledger.back_home(r)
    common.tab(r, "我的")
    s.press("list item", contains="我的订单")
    s.wait(lambda snap: snap.find("tool bar", "我的订单") and snap.find("push button", "付款"),
           "the unpaid order offered for payment in 我的订单", timeout=30)
    s.shot("listed-unpaid")
    s.press("list item", contains="衬衫干洗")
    s.wait(lambda snap: snap.find("tool bar", "订单详情") and detail_pay_button(snap),
           "the unpaid order's detail from the list", timeout=30)
    s.settle()
    return order_id


def detail_pay_button(snap):
    """The order detail's own 付款 at its foot, not a row's of a list that may lie under the detail."""
    return next((n for n in snap.find_all("push button", "付款")
                 if not any(is_inside(n, lst) for lst in snap.find_all("list"))), None)


def pay_while_hung(r, gateway):
    """On the unpaid order's detail: 付款 with the wallet, the gateway hanging while the wallet's sheet shows.
    The resident pays there; the wallet waits for the gateway to answer its notice before it answers, and the
    resident goes back to the list meanwhile. The gateway dies; the notice finds nobody, and the wallet's
    answer finds the detail gone."""
    s = r.screen
    s._act(s.wait(detail_pay_button, "the detail's 付款", timeout=30), "Press")
    s.press("push button", "支付宝")
    s.wait_for("push button", "确认付款", timeout=30)
    gateway.pause()
    mark = len(r.program.output())
    s.press("push button", "确认付款")
    s.press("push button", "返回")
    s.wait(lambda snap: snap.find("tool bar", "我的订单") and snap.find("push button", "付款"),
           "我的订单 as it was read before", timeout=30)
    # The detail has gone once the list has come to rest: the wallet's answer does not find it sliding away.
    s.settle()
    gateway.stop()
    # The resident is read again after the payment the wallet reports: that finds the gateway away too.
    wait_until(lambda: any("net work error zop.u.tokenLogin" in line for line in r.program.output()[mark:]), 120,
               "the wallet's answer to be taken while the gateway is away")
    s.shot("paid-while-hung")


def pay_again_refused(r, order_id):
    """我的订单 as it was read before the payment still offers 付款: paid again with the wallet, which refuses,
    its memo shown as a payment that failed; the order ends paid once, with nothing paid back, and the list
    reads it paid."""
    s = r.screen
    since = s.notices.mark()
    s.press("push button", "付款")
    s.press("push button", "支付宝")
    s.wait_notice(PAID_ALREADY, since, timeout=30)
    s.shot("paid-again-refused")
    common.check(s.snapshot().find("push button", "确认付款") is None, "the wallet offered to take the money again")
    wait_paid(r, order_id, "the order paid while the gateway hung")
    common.check(refunds_of(r, order_id) == 0, "money of the order paid while the gateway hung was paid back")
    s.wait(lambda snap: snap.find("push button", "付款") is None, "我的订单 to read the order paid", timeout=30)
    s.settle()
    s.shot("listed-paid")


def wait_paid(r, order_id, what):
    """The gateway holds the order paid, by one payment whose notice it took once, and its coins once."""
    wait_until(lambda: order_state(r, order_id) not in ("unpay", "cancel"), 120, f"{what} to be paid")
    outcomes, coins = payments_of(r, order_id)
    common.check(outcomes == ["paid"], f"{what}: the gateway took the payment notices {outcomes}")
    common.check(coins == 1, f"{what}: the order earned coins {coins} times")


def detail_shows_paid(r, order_id, shot):
    """The order's detail, opened by its link from home, reads it paid: nothing left to pay."""
    s = r.screen
    ledger.back_home(r)
    ledger.go(r, f"quilvane://order?id={order_id}")
    s.wait_for("tool bar", "订单详情", timeout=30)
    s.wait(lambda snap: any(snap.find(contains=state) for state in ("已接单", "备货中", "配送中", "未消费")),
           "the detail to read the order paid", timeout=30)
    s.settle()
    common.check(s.snapshot().find("push button", "付款") is None, "the paid order still offers 付款")
    s.shot(shot)


def close_window(r):
    """Closes the window as a person does, and waits for the program to end."""
    s = r.screen
    program = r.program.pid("quilvane")
    subprocess.run(["xdotool", "windowactivate", "--sync", s.xid], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=20)
    subprocess.run(["xdotool", "key", "alt+F4"], check=True, timeout=20)
    wait_until(lambda: not alive(program), 60, "the program to stop")
    r.program.stop()


def restart_program(r):
    """Closes the window and starts the program again on the same data folder and run: the same keys, settings
    and gateway address (tools/run.sh's QV_RUN_KEEP), the gateway started with it."""
    s = r.screen
    close_window(r)
    os.replace(os.path.join(r.out_dir, "program.log"), os.path.join(r.out_dir, "program-1.log"))
    r.program.extra_environment["QV_RUN_KEEP"] = "1"
    r.program.start()
    s.attach()
    # Signed in, the start shows home, with the home advertisement over it at times.
    common.wait_over_popups(r, home_shown, "home after the new start", timeout=60)


def laundry(r):
    """The laundry's shirt, bought from its page: its confirmation. (An order used at the shop asks no delivery
    fee: the program's figures do not hang on whether it has heard yet that the resident has paid before.)"""
    ledger.go(r, f"quilvane://team?id={ledger.LAUNDRY[2]}")
    r.screen.press("push button", "立即抢购")


def late_notice(r):
    s = r.screen
    gateway = Gateway(r)
    common.start_to_home(r)

    # The first order, paid while the gateway is away; the program ends before the gateway is back, and its
    # next start sends the notice it still owed.
    common.tab(r, "首页")
    buying.open_item(r, ledger.APPLE[0])
    ledger.check_out_from_item_page(r)
    buying.sign_in_new_resident(r, MOBILE)
    buying.close_gift(r)
    s.wait_for(name="确认订单", timeout=30)
    buying.add_first_address(r)
    _, price, _ = ledger.APPLE
    pay_while_away(r, gateway, (price, 0, 0, price, True), "paid-before-the-end")
    first, state = latest_order(r)
    common.check(state == "unpay", f"the gateway heard of a payment while stopped: {state}")
    restart_program(r)
    wait_paid(r, first, "the order paid before the program ended")
    detail_shows_paid(r, first, "paid-after-the-start")

    # The second, paid on its detail, opened from 我的订单, while the gateway hangs and then dies; the program
    # keeps running, and the gateway comes back. 我的订单, read before, still offers to pay it: the wallet
    # refuses to be paid again, and its notice goes then.
    ledger.back_home(r)
    second = unpaid_listed(r)
    common.check(second != first, "the second order is the first")
    pay_while_hung(r, gateway)
    gateway.start()
    pay_again_refused(r, second)
    detail_shows_paid(r, second, "paid-once-back")
    ledger.back_home(r)

    # The third, paid while the gateway is away, which stays away past the order's time to pay: the gateway
    # closes the order, and pays back the money when the notice comes.
    laundry(r)
    pay_while_away(r, gateway, LAUNDRY_FIGURES, "paid-too-late")
    third, state = latest_order(r)
    common.check(third not in (first, second) and state == "unpay", "the third order is not waiting for payment")
    # The fifteen minutes an order waits pass while the gateway is away: its time to pay ends now.
    with ledger.gateway_data(r) as db:
        db.execute("UPDATE orders SET pay_deadline = ? WHERE id = ?", (int(time.time()) - 1, third))
        price = db.execute("SELECT price FROM orders WHERE id = ?", (third,)).fetchone()[0]
    gateway.start()
    wait_until(lambda: payments_of(r, third)[0] == ["refunded"], 120, "the late payment to be paid back")
    common.check(order_state(r, third) == "cancel", "the order paid too late is not closed")
    common.check(payments_of(r, third)[1] == 0, "the order paid back earned coins")
    ledger.back_home(r)
    ledger.go(r, "quilvane://message")
    s.wait_for("tool bar", "消息", timeout=30)
    s.wait(lambda snap: snap.find(contains=REFUND_TEXT.format(price)), "the message of the money paid back",
           timeout=30)
    s.settle()
    s.shot("paid-back-told")
    s.press(contains=REFUND_TEXT.format(price))
    s.wait_for("tool bar", "订单详情", timeout=30)
    s.wait(lambda snap: snap.find(contains="交易关闭"), "the closed order's detail", timeout=30)
    s.shot("closed-order")
    # The program ends before the gateway the road started, so that what it asks while it stops is answered.
    close_window(r)
    gateway.stop()
