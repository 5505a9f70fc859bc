#include "app/Orders/ZOPStarRatingViewController.h"

#include <algorithm>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kDeliverHeight = 110;
constexpr double kProductHeight = 130;
constexpr double kSideInset = 20;
constexpr double kRemarkHeight = 90;
constexpr double kButtonGap = 10;
constexpr double kButtonHeight = 44;

ui::Color submitColor() {
    return theme::yellow();
}

}  // namespace

ZOPStarRatingViewController::ZOPStarRatingViewController() = default;

void ZOPStarRatingViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(kTitle);
    rq_addNavBarBackButton(*this);
    addEndEditingGesture(*this);
    view()->setBackgroundColor(ui::Color::white());
    createView();
    auto& center = core::NotificationCenter::defaultCenter();
    bag().add(center.addObserver(
        ui::Keyboard::kWillShowNotification,
        core::guard(weak_from_this(),
                    [this](const core::Notification& notification) { keyboardWillShow(notification); })));
    bag().add(center.addObserver(
        ui::Keyboard::kWillHideNotification,
        core::guard(weak_from_this(),
                    [this](const core::Notification& notification) { keyboardWillHide(notification); })));
    ratingChange();
}

void ZOPStarRatingViewController::createView() {
    const double w = ui::Screen::bounds().width();
    backView_ = std::make_shared<ui::View>(view()->bounds());
    backView_->setBackgroundColor(ui::Color::clear());
    view()->addSubview(backView_);
    deliverView_ = std::make_shared<ZOPStarRatingView>(ui::Rect(0, 0, w, kDeliverHeight), kDeliverTitle);
    backView_->addSubview(deliverView_);
    productView_ = std::make_shared<ZOPStarRatingView>(
        ui::Rect(0, deliverView_->frame().maxY(), w, kProductHeight), kProductTitle);
    backView_->addSubview(productView_);
    for (const auto& row : {deliverView_, productView_}) {
        row->addTarget(this, ui::ValueChanged,
                       core::guard(weak_from_this(), [this](ui::Control&) { ratingChange(); }));
    }
    textView_ = std::make_shared<ui::PlaceholderTextView>(
        ui::Rect(kSideInset, productView_->frame().maxY(), w - 2 * kSideInset, kRemarkHeight));
    textView_->setFont(theme::font(15));
    textView_->setTextColor(theme::darkText());
    textView_->setPlaceholder(kPlaceholder);
    textView_->setPlaceholderTextColor(theme::placeholderGrey());
    textView_->layer().setBorderWidth(theme::kHairline);
    textView_->layer().setBorderColor(submitColor());
    textView_->layer().setCornerRadius(2);
    textView_->setBackgroundColor(ui::Color::clear());
    textView_->setDelegate(this);
    backView_->addSubview(textView_);
    button_ = std::make_shared<ui::Button>(ui::Rect(textView_->frame().minX(),
                                                    textView_->frame().maxY() + kButtonGap,
                                                    textView_->frame().width(), kButtonHeight));
    button_->setBackgroundImage(createImageWithColor(submitColor()));
    // The system shows a disabled button's picture faded: so does this one, while a rating is missing.
    button_->setBackgroundImage(createImageWithColor(submitColor().withAlpha(0.4)), ui::Disabled);
    button_->setTitle(std::string(texts::submit));
    button_->setTitleColor(ui::Color::white());
    button_->titleLabel().setFont(theme::boldFont(16));
    button_->layer().setCornerRadius(2);
    button_->setClipsToBounds(true);
    button_->addTarget(this, ui::TouchUpInside,
                       core::guard(weak_from_this(), [this](ui::Control&) { rightButton(); }));
    backView_->addSubview(button_);
}

void ZOPStarRatingViewController::ratingChange() {
    button_->setEnabled(deliverView_->rating() >= 1 && productView_->rating() >= 1);
}

void ZOPStarRatingViewController::rightButton() {
    hudPostLoading(*view(), texts::loading);
    textView_->endEditing(true);
    services::Analytics::shared().event(kSubmitEvent);
    // The success block travels with the request: an appraisal accepted after the screen has gone still
    // reaches the opener, or the order would keep offering an appraisal the server no longer takes.
    const auto success = successBlock_;
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto task = ZOPNetAPIManager::sharedManager().appraiseaddWithOrder_id(
        order_id_, deliverView_->rating(), productView_->rating(), textView_->text(),
        [weak, success](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            auto screen = std::static_pointer_cast<ZOPStarRatingViewController>(weak.lock());
            if (screen) hudCleanUp(*screen->view(), true);
            if (error) return;
            if (*success) (*success)();
            if (ui::Window* window = ui::Window::keyWindow()) hudPostSuccess(*window, kSuccessText);
            if (!screen) return;
            if (auto* navigation = screen->navigationController()) navigation->popViewController(true);
        });
    request_ = task;
}

bool ZOPStarRatingViewController::textViewShouldChangeTextInRange(ui::TextView& textView, ui::TextRange range,
                                                                  const std::string& text) {
    const std::string& current = textView.text();
    const std::size_t length = ui::Utf16::length(current);
    const std::size_t from = std::min(range.location, length);
    const std::string result = ui::Utf16::substring(current, 0, from) + text +
                               ui::Utf16::substring(current, from + range.length, length);
    if (ui::Utf16::length(result) <= kRemarkLimit) return true;
    // Cut on a character boundary: an emoji that straddles the limit is left out whole.
    textView.setText(prefixWithinUtf16Units(result, kRemarkLimit));
    return false;
}

void ZOPStarRatingViewController::keyboardWillShow(const core::Notification& notification) {
    const ui::Rect keyboard =
        view()->convertRectFrom(ui::Keyboard::frameEnd(notification), ui::Window::keyWindow());
    const double offset =
        view()->bounds().height() - keyboard.height() - kKeyboardGap - button_->frame().maxY();
    moveBackView(std::min(offset, 0.0), notification);
}

void ZOPStarRatingViewController::keyboardWillHide(const core::Notification& notification) {
    moveBackView(0, notification);
}

void ZOPStarRatingViewController::moveBackView(double top, const core::Notification& notification) {
    const unsigned options = (static_cast<unsigned>(ui::Keyboard::animationCurve(notification)) << 16) |
                             ui::AnimationBeginFromCurrentState;
    ui::ViewAnimation::animate(ui::Keyboard::animationDuration(notification), 0, options,
                               [this, top] { setTop(*backView_, top); });
}
