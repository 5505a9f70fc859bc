#include "platform/ui/feedback/AlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/detail/WindowCover.h"
#include "platform/ui/feedback/SheetButton.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/KeyWindowWait.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {
constexpr double kButtonHeight = 44.0;
constexpr double kPadding = 16.0;
const Color kButtonColor = Color::rgb255(0, 122, 255);

// The alerts asked to show and waiting for a key window.
std::vector<const AlertView*>& waitingAlerts() {
    static std::vector<const AlertView*> alerts;
    return alerts;
}
}  // namespace

AlertView::AlertView(std::string title, std::string message, std::string cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)) {
    if (!cancelButtonTitle.empty()) cancelIndex_ = buttons_.add(std::move(cancelButtonTitle));
    for (auto& t : otherButtonTitles) buttons_.add(std::move(t));
    setBackgroundColor(Color(0, 0, 0, 0.4));
}

AlertView::~AlertView() = default;

std::int64_t AlertView::addButton(std::string title, Block block) {
    return buttons_.add(std::move(title), std::move(block));
}

void AlertView::setButtonBlock(std::int64_t index, Block block) {
    buttons_.setBlock(index, std::move(block));
}

std::string AlertView::buttonTitleAtIndex(std::int64_t index) const {
    return buttons_.titleAt(index);
}

std::int64_t AlertView::defaultButtonIndex() const {
    for (std::int64_t i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    }
    return cancelIndex_;
}

void AlertView::build() {
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews())) sub->removeFromSuperview();
    buttonViews_.clear();
    box_ = std::make_shared<View>(Rect(0, 0, kBoxWidth, 100));
    box_->setBackgroundColor(Color(0.97, 0.97, 0.97, 1.0));
    box_->layer().setCornerRadius(7.0);
    box_->setClipsToBounds(true);
    addSubview(box_);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setText(title_);
    titleLabel_->setFont(Font::boldSystem(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    box_->addSubview(titleLabel_);
    messageLabel_ = std::make_shared<Label>();
    messageLabel_->setText(message_);
    messageLabel_->setFont(Font::system(13));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    box_->addSubview(messageLabel_);
    for (std::int64_t index = 0; index < numberOfButtons(); ++index) {
        const bool cancel = index == cancelIndex_;
        auto view = std::make_shared<SheetButton>(buttons_.titleAt(index),
                                                  cancel ? Font::boldSystem(17) : Font::system(17),
                                                  kButtonColor, [this, index] { pressButtonAtIndex(index); });
        buttonViews_.push_back(view);
        box_->addSubview(view);
    }
}

void AlertView::layoutSubviews() {
    View::layoutSubviews();
    if (!box_) return;
    const double inner = kBoxWidth - 2 * kPadding;
    double y = kPadding + 4.0;
    if (!title_.empty()) {
        const Size s = titleLabel_->sizeThatFits(Size(inner, 1e6));
        titleLabel_->setFrame(Rect(kPadding, y, inner, std::ceil(s.height)));
        y += std::ceil(s.height) + 4.0;
    } else {
        titleLabel_->setFrame(Rect(kPadding, y, inner, 0));
    }
    if (!message_.empty()) {
        const Size s = messageLabel_->sizeThatFits(Size(inner, 1e6));
        messageLabel_->setFrame(Rect(kPadding, y, inner, std::ceil(s.height)));
        y += std::ceil(s.height);
    } else {
        messageLabel_->setFrame(Rect(kPadding, y, inner, 0));
    }
    y += kPadding + 4.0;
    // Two buttons sit side by side (cancel on the left); any other number stack up, cancel at the bottom.
    if (buttonViews_.size() == 2) {
        buttonViews_[0]->setFrame(Rect(0, y, kBoxWidth / 2.0, kButtonHeight));
        buttonViews_[1]->setFrame(Rect(kBoxWidth / 2.0, y, kBoxWidth / 2.0, kButtonHeight));
        y += kButtonHeight;
    } else {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < buttonViews_.size(); ++i) {
            if (static_cast<std::int64_t>(i) != cancelIndex_) order.push_back(i);
        }
        if (cancelIndex_ >= 0) order.push_back(static_cast<std::size_t>(cancelIndex_));
        for (std::size_t i : order) {
            buttonViews_[i]->setFrame(Rect(0, y, kBoxWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    const Rect b = bounds();
    box_->setFrame(
        Rect(std::round((b.width() - kBoxWidth) / 2.0), std::round((b.height() - y) / 2.0), kBoxWidth, y));
}

void AlertView::show() {
    // Asked for before the window is shown (a refusal met while the program starts), the alert waits for the
    // window and keeps itself alive meanwhile.
    waitingAlerts().push_back(this);
    withKeyWindow([self = std::static_pointer_cast<AlertView>(sharedFromThis())](Window& window) {
        if (std::erase(waitingAlerts(), self.get()) == 0) return;
        self->build();
        self->buttons_.setShowing(true);
        detail::coverWindow(*self, window);
    });
}

bool AlertView::pressButtonAtIndex(std::int64_t index) {
    return buttons_.press(*this, index, [this](std::int64_t pressed) {
        if (delegate_ != nullptr) delegate_->alertViewClickedButtonAtIndex(*this, pressed);
        close(pressed);
    });
}

bool AlertView::pressButton(const std::string& title) {
    return pressButtonAtIndex(buttons_.indexOf(title));
}

void AlertView::dismissWithClickedButtonIndex(std::int64_t index, bool) {
    std::erase(waitingAlerts(), this);
    if (superview() == nullptr) return;
    auto keep = sharedFromThis();
    buttons_.setShowing(false);
    close(index);
}

void AlertView::close(std::int64_t index) {
    removeFromSuperview();
    if (delegate_ != nullptr) delegate_->alertViewDidDismissWithButtonIndex(*this, index);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    return detail::visibleOverlays<AlertView>();
}

}  // namespace ui
