"""The tour: every screen that a link opens (and the tabs), each looked at by rule once it has loaded."""

import os
import re
import subprocess

from harness.screen import Node
from harness.tree import is_inside
from harness.waiting import RoadFailure
from . import common
from .common import BACK, TABS

LOADING = ("加载中...", "正在加载...")
# The resident whose orders are in every state and of every kind (the demo data's).
HISTORY_MOBILE = "13800000002"


def link(url):
    """The screen a link opens, as the desktop hands the link over."""
    def way(r):
        before = [n.name for n in r.screen.snapshot().bars() if n.role == "tool bar"]
        subprocess.run(["xdg-open", url], env=r.program.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60, check=True)
        common.wait_over_popups(r, lambda snap: [n.name for n in snap.bars() if n.role == "tool bar"] != before,
                                f"the screen of {url} to open", timeout=30)
    return way


def then(first, *steps):
    """A way that goes on from another: each step presses (role, name) or is a function of the road."""
    def way(r):
        first(r)
        for step in steps:
            if callable(step):
                step(r)
            else:
                r.screen.press(*step)
                r.screen.settle()
    return way


def my_tab(*steps):
    def first(r):
        common.tab(r, "我的")
    return then(first, *steps)


def title(name):
    return lambda r: r.screen.wait_for("tool bar", name, timeout=30)


# Every screen of the screen registry (a headless test holds this table to the registry), by the way the tour
# reaches it from the home tab. The first start's screens and the sign-in screens are looked at on the first
# start (START_SCREENS); the payment result on its way after paying an order.
START_SCREENS = {
    "first-start": "ZOPStartLocationViewController",
    "map-picker": "ZOPMapPickerViewController",
    "launch-offer": "ZOPLoginViewController",
}
SIGN_IN_SCREENS = [
    ("ZOPCodeLoginViewController", ("push button", "短信验证码登录"), "验证手机号"),
    ("ZOPRegistViewController", ("push button", "注册"), "注册"),
    ("ZOPReSetPasswardViewController", ("push button", "忘记密码"), None),
]
SCREENS = [
    ("ZOPHomeViewController", "tab-首页", None),
    ("ZOPNearViewController", "tab-周边优惠", None),
    ("ZOPCommunityServiceViewController", "tab-社区生活", None),
    ("ZOPMyViewController", "tab-我的", None),
    ("ZOPUserViewController", "profile", my_tab(("list item", None, "您好"))),
    ("ZOPExpressesController", "addresses", my_tab(("list item", None, "我的收货地址"))),
    ("ZOPSettingViewController", "about", my_tab(("list item", None, "关于我们"))),
    # The page's own text, as the browser engine offers it, reaches the reader.
    ("ZOPWebviewController", "web-page", my_tab(("list item", None, "关于我们"), ("list item", None, "合作洽谈"),
                                                lambda r: r.screen.wait_for("link", "400-800-1234", timeout=30))),
    ("ZOPPartnerTableViewController", "partners", link("quilvane://partners?group_id=1")),
    ("ZOPPartnerViewController", "partner", link("quilvane://partner?id=2")),
    ("ZOPTeamViewController", "team", link("quilvane://team?id=12")),
    ("MapViewController", "map", then(link("quilvane://team?id=12"), ("push button", None, "查看地图"))),
    ("ZOPPlaceOrderViewController", "confirmation",
     then(link("quilvane://team?id=12"), ("push button", "立即抢购"), title("确认订单"))),
    ("ZOPPackagesViewController", "parcels", link("quilvane://package")),
    ("ZOPMessageTableViewController", "messages", link("quilvane://message")),
    ("ZOPCoinViewController", "coins", link("quilvane://coin")),
    # The coupons screen shows its two lists, each a ZOPRedEnvelopeTableViewController.
    ("ZOPRedEnvelopeViewController", "coupons", link("quilvane://hongbao")),
    ("ZOPRedEnvelopeTableViewController", "coupons-used", then(link("quilvane://hongbao"), ("radio button", "历史红包"))),
    ("ZOPInputCodeViewController", "coupon-code", link("quilvane://hongbaocode")),
    ("ZOPFeedbackViewController", "feedback", link("quilvane://feedback")),
    ("ZOPOrdersViewController", "orders", link("quilvane://orders")),
    ("ZOPOrdersViewController", "consumption-codes", link("quilvane://consumecode")),
    ("ZOPOrderViewController", "order", link("quilvane://order?id=2")),
    ("ZOPRefundViewController", "refund", then(link("quilvane://order?id=4"), ("push button", "申请退款"),
                                                title("申请退款"))),
    ("ZOPComplaintViewController", "complaint", then(link("quilvane://order?id=9"), ("push button", "投诉"))),
    ("ZOPAfterSaleViewController", "after-sale", then(link("quilvane://order?id=11"), ("push button", "申请售后"))),
    ("ZOPPaySuccessViewController", "pay-result",
     then(link("quilvane://order?id=2"), ("push button", "付款"), ("push button", "支付宝"),
          ("push button", "确认付款"), common.payment_result)),
    ("ZOPFBITeamsViewController", "flash-sale", link("quilvane://vuz")),
    ("ZOPVuzSubjectViewController", "topic", link("quilvane://fbitopic?topic_id=1")),
    ("ZOPFoodViewController", "food", link("quilvane://food")),
    ("ZOPFoodViewController", "to-home-service", link("quilvane://tohome_service")),
    ("ZOPToHomeViewController", "to-home", link("quilvane://tohome?column_id=1")),
    ("ZOPShopCarViewController", "cart", link("quilvane://shopcar")),
    ("ZOPTeamGroupViewController", "group-buy", link("quilvane://groupbuy?id=1")),
    ("ZOPGroupPlaceOrderViewController", "group-buy-join", link("quilvane://placeorder?id=1")),
]
# Labels whose Part cuts their text short by design (a name in one line with an ellipsis).
CLIPPED_BY_DESIGN = set()


def _content(snap):
    """The objects of the screen itself: not the bars and what is in them."""
    bars = snap.bars()
    return [n for n in snap.nodes if not any(n is bar or is_inside(n, bar) for bar in bars)]


def _outside(snap, node):
    wx, wy, ww, wh = snap.window.box
    x, y, w, h = node.box
    return x + w <= wx or x >= wx + ww or y + h <= wy


close_popups = common.close_popups


def look(r, label, problems):
    """Applies the rules to the screen as it shows now."""
    s = r.screen
    s.wait(lambda snap: not any(snap.find(contains=t) for t in LOADING), f"{label} to load", timeout=30)
    # The rules read the screen as it stood still, without a pop-up over it: one may come late (home's
    # advertisement and gift after signing in, whose requests end seconds later under load) or follow the one
    # closed; the person closes each and looks again.
    snap = s.settle()
    for _ in range(3):
        if common.popup_close(snap) is None:
            break
        close_popups(r)
        snap = s.settle()
    else:
        problems.append(f"{label}: a pop-up shows again each time it is closed")
    content = _content(snap)
    if not any(n.name and snap.seen(n) for n in content):
        problems.append(f"{label}: no text shows on the loaded screen")
    # The labels first, while nothing has moved since the reading.
    for node in content:
        if node.role == "label" and node.name and snap.seen(node) and node.name not in CLIPPED_BY_DESIGN:
            right, bottom = node.text_overflow()
            if right > 1 or bottom > 1:
                problems.append(f"{label}: the text {node.name!r} is wider or taller than its label "
                                f"({right}px, {bottom}px beyond it)")
    s.shot(label)
    for node in content:
        interactive = node.pressable or node.editable
        if not interactive or not node.visible:
            continue
        bar = snap.covering_bar(node)
        if bar is None and not _outside(snap, node) and (node.showing or not snap.on_window(node)):
            continue
        # As a person would: scroll it into view where it lies in a scroll view, then read it again.
        if "Show On Screen" in node.actions:
            s._act(node, "Show On Screen")
        again = Node(node.acc, node.depth, node.parent)
        if not snap.seen(again):
            where = f"under {bar.role} {bar.name!r}" if bar is not None else "outside the window"
            problems.append(f"{label}: {node.role} {node.name!r} is {where} and cannot be brought into view")


def _signature(snap):
    """What the screen holds, by role and name: another screen holds something else."""
    return [(n.role, n.name) for n in snap.nodes]




def back_to_root(r):
    """Goes back (the back button, or closing a presented screen) until a tab's root shows, with its tab bar."""
    s = r.screen
    for _ in range(6):
        close_popups(r)
        # Home's advertisement may be on its way in as home comes back: its backdrop hides the tabs before its
        # close button shows. The person waits for it and closes it, then looks again.
        snap = common.wait_over_popups(
            r, lambda sn: sn if sn.find("push button", BACK) or any(n.selected for n in sn.find_all(TABS)) else None,
            "a way back to a tab (a back button, or a tab shown)")
        back = snap.find("push button", BACK)
        if back is None:
            return
        if not back.pressable:
            raise RoadFailure("no way back to a tab from the screen")
        before = _signature(snap)
        s._act(back, "Press")
        s.wait(lambda sn: _signature(sn) != before, "the screen to go back", timeout=30)
    raise RoadFailure("could not go back to a tab")


def look_at_start(r, label, problems):
    """The first start's screens; on the launch sign-in offer, the sign-in screens it leads to as well."""
    look(r, START_SCREENS[label], problems)
    if label != "launch-offer":
        return
    s = r.screen
    for class_name, button, screen_title in SIGN_IN_SCREENS:
        try:
            s.press(*button)
            s.wait(lambda snap: snap.find("push button", common.STROLL) is None, f"{class_name} to open")
            if screen_title:
                s.wait_for("tool bar", screen_title)
            look(r, class_name, problems)
            s.press("push button", "返回")
            s.wait_for("push button", common.STROLL)
        except RoadFailure as failure:
            problems.append(f"{class_name}: {failure}")
            s.shot(f"{class_name}-failed")


def registry_screens():
    """The screens of the registry, as ARCHITECTURE.md lists them (a headless test holds that list to the
    registry)."""
    path = os.path.join(os.path.dirname(__file__), "..", "..", "..", "ARCHITECTURE.md")
    names, inside = set(), False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                inside = line.strip() == "## Screens"
            match = re.match(r"^- `([^`]+)`", line)
            if inside and match:
                names.add(match.group(1))
    return names


def unvisited():
    """The registry's screens the tour has no way to."""
    visited = set(START_SCREENS.values()) | {c for c, _, _ in SIGN_IN_SCREENS} | {c for c, _, _ in SCREENS}
    return sorted(registry_screens() - visited)


def tour(r):
    problems = [f"no way to the screen {name}" for name in unvisited()]
    common.start_to_home(r, lambda label: look_at_start(r, label, problems))
    common.sign_in(r, HISTORY_MOBILE)
    for class_name, label, way in SCREENS:
        tab_name = label[len("tab-"):] if label.startswith("tab-") else "首页"
        try:
            common.tab(r, tab_name)
            if way is not None:
                way(r)
            look(r, f"{label} ({class_name})", problems)
            back_to_root(r)
        except RoadFailure as failure:
            problems.append(f"{label} ({class_name}): {failure}")
            r.screen.shot(f"{label}-failed")
            try:
                back_to_root(r)
            except RoadFailure:
                pass
    with open(f"{r.out_dir}/problems.txt", "w") as f:
        f.write("\n".join(problems) + "\n")
    if problems:
        raise RoadFailure(f"{len(problems)} problems on the tour:\n  " + "\n  ".join(problems))
