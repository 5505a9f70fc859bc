"""Payments the gateway did not hear of when they were made: a new resident pays with the wallet while the
gateway is stopped. The wallet keeps the notice the gateway did not take and sends it again, waiting longer
each time, so that the order becomes paid once the gateway is back, with no second payment: while the program
runs, and across a start of the program (which sends what it still owed at once). A notice that comes once the
order has closed unpaid is paid back, and the resident reads so in 消息."""

import os
import signal
import socket
import subprocess
import time

from harness.program import alive
from harness.waiting import wait_until
from . import buying, common, ledger
from .common import BACK
from .remembered import home_shown

# What the resident buys, each order paid while the gateway is away: the apples from home (signing in and
# typing the first address on the way), then a shirt's cleaning at the laundry by its page, twice.
MOBILE = "13912340011"
REFUND_TEXT = "订单已关闭，您为它付的¥{}已原路退回。"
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
        self.starts = 0

    def stop(self):
        if self.process is not None:
            pid = self.process.pid
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=30)
            self.process = None
        else:
            pid = self.r.program.pid("zop_gateway")
            os.kill(pid, signal.SIGTERM)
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

    # The second, paid while the gateway is away; the program keeps running, and the gateway comes back.
    ledger.back_home(r)
    laundry(r)
    pay_while_away(r, gateway, LAUNDRY_FIGURES, "paid-while-away")
    second, state = latest_order(r)
    common.check(second != first and state == "unpay", "the second order is not waiting for its payment")
    gateway.start()
    wait_paid(r, second, "the order paid while the gateway was away")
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
