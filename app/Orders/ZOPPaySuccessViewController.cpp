/*
 * Shows how a payment ended, on top of the order detail. An order reaching setOrder while still
 * unpaid is held back and read again after a delay, up to a limit; after that the screen settles
 * on success, with a coins header and a home button, or on a plain or failed title with no bottom
 * buttons. While the screen is visible the swipe back is off, and both the navigation bar's back
 * button and the bottom button lead to the first tab's root through footTap.
 */
#include "app/Orders/ZOPPaySuccessViewController.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kHeaderHeight = 40;
constexpr double kLabelInset = 10;

ui::AttributedString part(const std::string& text, double size, const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = theme::font(size);
    attributes.color = color;
    return ui::AttributedString(text, attributes);
}

// Whether the order shows the purchase's success: it is paid, or its shop has already taken it on or sent it
// (a quick shop must not turn a payment that went through into "购买失败").
bool paymentWentThrough(const ZOPOrder& order) {
    // Other states count as not gone through: a refunding order, for one, gets the failed title.
    // Unpaid is false here too, but setOrder gives it a title of its own.
    switch (order.orderState()) {
        case kOrderPay:
        case kOrderDelivering:
        case kOrderDelivering2:
            return true;
        default:
            return false;
    }
}

}  // namespace

ZOPPaySuccessViewController::ZOPPaySuccessViewController() = default;

void ZOPPaySuccessViewController::viewDidLoad() {
    ZOPOrderViewController::viewDidLoad();
    // Refreshes the resident, with the coins just earned.
    bag().add(ZOPNetAPIManager::sharedManager().autologinWithBlock(
        [](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error&) {}));
}

void ZOPPaySuccessViewController::viewDidAppear(bool animated) {
    ZOPOrderViewController::viewDidAppear(animated);
    // The recognizer belongs to the navigation controller and is shared by its whole stack, so
    // viewWillDisappear has to turn it on again or the other screens would lose their swipe.
    setSwipeBack(false);
}

void ZOPPaySuccessViewController::viewWillDisappear(bool animated) {
    ZOPOrderViewController::viewWillDisappear(animated);
    setSwipeBack(true);
}

void ZOPPaySuccessViewController::setSwipeBack(bool enabled) {
    if (auto* navigation = navigationController())
        navigation->interactivePopGestureRecognizer().setEnabled(enabled);
}

void ZOPPaySuccessViewController::leadHomeOnly() {
    // Back runs footTap instead of popping one screen, so the resident does not land on the screen
    // the payment started from.
    rq_addLeftBarButtonItemWithImageName(*this, kLeftImage, texts::back,
                                         core::guard(weak_from_this(), [this] { footTap(); }));
    // An empty button in the order screen's place: it does nothing, so it is not there to a screen reader.
    rq_addRightBarButtonItemWithTitle(*this, std::string(), {})->setHidden(true);
}

void ZOPPaySuccessViewController::awaitPayment() {
    leadHomeOnly();
    hudPostLoading(*view(), texts::loading);
    // setOrder may come again while a recheck is waiting. Returning here keeps to one timer and
    // leaves the count alone, so rechecks_ grows once per scheduled read.
    if (core::RunLoop::main().isScheduled(recheck_)) return;
    ++rechecks_;
    recheck_ = bag().addDelayed(
        core::MainQueue::after(kRecheckSeconds, core::guard(weak_from_this(), [this] { loadData(); })));
}

void ZOPPaySuccessViewController::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    const bool unpaid = order && order->orderState() == kOrderUnpay;
    // Returns without calling the base, so an unpaid order is not shown while the payment may
    // still be arriving. Before the view loads there is nothing to put the loading notice on, and
    // once the rechecks are used up the order is shown as it is; both cases go on to the base.
    if (unpaid && isViewLoaded() && rechecks_ < kMaxRechecks) {
        awaitPayment();
        return;
    }
    ZOPOrderViewController::setOrder(order);
    if (!order || !isViewLoaded()) return;
    // Has to follow the base setOrder, which sets its own right bar button; the empty one takes
    // its place.
    leadHomeOnly();
    if (paymentWentThrough(*order)) {
        setTitle(kSucceededTitle);
        createTableViewHeaderViewWithOrder(*order);
        bottomViewWithOrder(*order);
        return;
    }
    // An order still unpaid after the last recheck keeps the plain title, as nothing shows that
    // its payment failed.
    setTitle(unpaid ? kTitle : kFailedTitle);
    // An empty view takes the place of any success header left from an earlier order.
    tableView().setTableHeaderView(std::make_shared<ui::View>());
    if (foot()) foot()->setHidden(true);
    if (leftButton()) leftButton()->setHidden(true);
}

void ZOPPaySuccessViewController::createTableViewHeaderViewWithOrder(const ZOPOrder& order) {
    const double w = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(theme::paleYellow());
    // The height of 20 is only a start: the label may wrap, and sizeToFit below gives it its real
    // height.
    auto label = std::make_shared<ui::Label>(ui::Rect(kLabelInset, kLabelInset, w - 2 * kLabelInset, 20));
    label->setFont(theme::font(17));
    label->setTextColor(theme::priceOrange());
    label->setNumberOfLines(0);
    const ui::Color dark = theme::darkText();
    ui::AttributedString text = part(kCoinsLead, 13, dark);
    text.append(part(order.scorereturn, 15, theme::priceOrange()));
    text.append(part(kCoinsTail, 13, dark));
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    // An order used at the shop gets the coins sentence alone. A flash-sale order adds a line with
    // its expiry date, and the rest add the to-home line.
    if (!kind.atShop) {
        const std::string line =
            kind.flashSale
                ? stringWithValues(kFlashSaleLine, {LWDateUtil::dateStringMDWithSeconds(order.expire_time)})
                : std::string(kToHomeLine);
        text.append(part(line, 13, dark));
    }
    label->setAttributedText(text);
    label->sizeToFit();
    // The result in a sentence: the keyboard stops at it, so a screen reader reads it.
    ui::setAccessibilityTraits(*label, ui::AccessibilityTraitSummaryElement);
    header->addSubview(label);
    // The starting height of 40 gives way to the text's: a label 36 high makes a header of 36 + 2
    // * 10 = 56. The bottom line is placed after this because it uses the final height.
    setHeight(*header, label->frame().height() + 2 * kLabelInset);
    auto line = lineWithWidth(w, theme::barYellow());
    setNoneCeilfBottom(*line, header->frame().height());
    header->addSubview(line);
    tableView().setTableHeaderView(header);
}

void ZOPPaySuccessViewController::bottomViewWithOrder(const ZOPOrder& order) {
    // A follow-up order has no bar buttons, so there is nothing to arrange.
    if (!foot() || !leftButton()) return;
    const double w = ui::Screen::bounds().width();
    auto& foot = *this->foot();
    auto& left = *leftButton();
    // With a coupon to share the bar is split: on a screen 320 wide the home button is 160 wide
    // and starts at 160, leaving the left half to the share button. The other branch sets the full
    // width and position again, since an earlier order may have split the bar.
    if (order.shareHongBao != 0) {
        left.setBackgroundImage(ui::Image::named(kShareBigImage));
        setWidth(left, w / 2);
        left.setHidden(false);
        setWidth(foot, w / 2);
        setLeft(foot, w / 2);
        auto popup = std::make_shared<ZOPPopWindowsView>();
        popup->setAd(ZOPSettings::sharedInstance().ad());
        popup->showWithType(ZOPPopWindowsView::kHongbao);
        popup->setSendHongBaoBlock(core::guard(weak_from_this(), [this] { sendHongBao(); }));
    } else {
        left.setHidden(true);
        setWidth(foot, w);
        setLeft(foot, 0);
    }
    // Runs after the base setOrder, so this title and visibility override what the order's state
    // put on the button.
    foot.setHidden(false);
    foot.setTitle(std::string(kHomeTitle));
}

void ZOPPaySuccessViewController::footTap() {
    setSwipeBack(true);
    auto* navigation = navigationController();
    if (!navigation) return;
    ui::TabBarController* tabs = tabBarController();
    // The app shell's tab bar is preferred; this screen's own is used only when the shell has
    // none.
    if (auto shell = ZOPAppShell::delegate().tabBarController()) tabs = shell.get();
    // From another tab, say index 2, the first tab is chosen and this stack is popped without
    // animation, as it is no longer in view. On the first tab, or with no tab bar, the pop itself
    // is the visible move, so it is animated.
    if (tabs && tabs->selectedIndex() != 0) {
        tabs->setSelectedIndex(0);
        navigation->popToRootViewController(false);
    } else {
        navigation->popToRootViewController(true);
    }
}
