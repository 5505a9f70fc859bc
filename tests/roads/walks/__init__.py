"""The roads, by name."""

from . import (account, appraisal, buying, desktop, keys, ledger, neighbourhood, notices, pages, reader_keys,
               reading, remembered, states, tour)
from .common import start_to_home


def first_start(r):
    """First start: the community is settled, home shows its tabs and content."""
    start_to_home(r)
    snap = r.screen.snapshot()
    from .common import check
    check(len(snap.find_all("page tab")) >= 4, "home shows fewer than four tabs")
    check(len(snap.texts()) > 5, "home shows almost no text")


# What a road's run of tools/run.sh is given beyond ./x run's own: the WeChat and ledger roads follow orders
# until they are received, appraised or refunded, so their shops act within seconds, not minutes. The ledger's
# cleaning is served no earlier than its range, which may be the next morning: its shops' clock runs six
# hundred times faster, so that even half a day passes in about a minute. The reader's keys road has Orca's
# answers reach the program's keys late, as from a reader busy on a loaded machine.
ENVIRONMENTS = {"wechat": {"QV_SHOPS_SPEED": "60"}, "ledger": {"QV_SHOPS_SPEED": "600"},
                "reader_keys": {"QV_READER_ANSWERS_LATE_MS": str(reader_keys.LATE_MS)}}

# Warnings of the program's output a road walks into on purpose, each with the reason (besides those every road
# expects, harness/log.py): a road fails on any other.
_REFUSAL = r"RQNetAPIClient\.cpp:\d+ showError: net work error "
_WRONG_PASSWORD = (_REFUSAL + r"zop\.u\.login: ZOPNetWorkErrorDomain 300 手机号或密码错误$",
                   "the road signs in with a wrong password: the gateway refuses it, the program shows why")
EXPECTED_LINES = {
    "wrong_password": [_WRONG_PASSWORD],
    "screen_reader": [_WRONG_PASSWORD],
    "register": [(_REFUSAL + r"zop\.c\.sendSms: ZOPNetWorkErrorDomain 302 该手机号已注册$",
                  "the road first registers a number that is taken: the gateway refuses it")],
    "ledger": [(_REFUSAL + r"zop\.g\.placeOrder: ZOPNetWorkErrorDomain 410 您已参加过该团$",
                "the road joins the same group a second time: the gateway refuses it"),
               (_REFUSAL + r"zop\.O\.placeOrder: ZOPNetWorkErrorDomain 514 部分商品无法购买$",
                "the road orders a third apple past the shop's daily limit: the gateway takes it out")],
    "late_notice": [(r"RQNetAPIClient\.cpp:\d+ (finish: response error|showError: net work error) zop\.[\w.]+: "
                     r"(\*\*\*|NSURLErrorDomain -1004 未能连接到服务器。)$",
                     "the road stops the gateway while the program runs: what the program asks meanwhile finds no "
                     "server"),
                    (r"PaymentNotice\.cpp:\d+ operator\(\): the merchant did not take a payment notice$",
                     "the wallet's notice finds the gateway stopped: it is kept and sent again")],
}

# The roads that Orca listens to (harness/reader.py), started before the program.
WITH_READER = {"screen_reader", "reader_keys", "page_by_lines", "reader_states"}

# Seconds a road may take before it is stopped (and says where it was); ctest allows a minute more.
TIME_LIMITS = {"tour": 1200, "ledger": 900, "keyboard_only": 420, "screen_reader": 600, "reader_keys": 420,
               "page_by_lines": 360, "reader_states": 420, "late_notice": 420}

ROADS = {
    "first_start": first_start,
    "wrong_password": account.wrong_password,
    "sms_sign_in": account.sms_sign_in,
    "register": account.register,
    "buying": buying.buying,
    "wechat": buying.wechat,
    "to_home": buying.to_home,
    "profile": neighbourhood.profile,
    "parcel": neighbourhood.parcel,
    "link": desktop.link,
    "closing": desktop.closing,
    "edges": desktop.edges,
    "keyboard_only": keys.keyboard_only,
    "clipboard": keys.clipboard,
    "keyboard_address": keys.address_by_keys,
    "group_keys": keys.group_by_keys,
    "appraisal_keys": appraisal.appraisal_by_keys,
    "screen_reader": reading.reading,
    "reader_keys": reader_keys.reader_keys,
    "page_by_lines": pages.page_by_lines,
    "tour": tour.tour,
    "ledger": ledger.ledger,
    "first_order": ledger.first_order,
    "remembered_reminder": remembered.remembered_reminder,
    "reader_states": states.reader_states,
    "late_notice": notices.late_notice,
    "wheel_after_drag": desktop.wheel_after_drag,
}
