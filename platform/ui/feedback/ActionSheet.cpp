#include "platform/ui/feedback/ActionSheet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/detail/WindowCover.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/feedback/SheetButton.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {
constexpr double kButtonHeight = 57.0;
constexpr double kMargin = 8.0;
constexpr double kTitleHeight = 44.0;
constexpr double kTitlePadding = 14.0;
const Color kButtonColor = Color::rgb255(0, 122, 255);
const Color kDestructiveColor = Color::rgb255(255, 59, 48);
}  // namespace

ActionSheet::ActionSheet(std::string title, std::string cancelButtonTitle, std::string destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), cancelTitle_(std::move(cancelButtonTitle)) {
    if (!destructiveButtonTitle.empty()) destructiveIndex_ = buttons_.add(std::move(destructiveButtonTitle));
    for (auto& t : otherButtonTitles) buttons_.add(std::move(t));
    setBackgroundColor(Color(0, 0, 0, 0.4));
}

std::int64_t ActionSheet::addButton(std::string title, Block block) {
    // Buttons added later go before the cancel button, which stays last.
    if (cancelIndex_ >= 0) {
        buttons_.insert(cancelIndex_, std::move(title), std::move(block));
        return cancelIndex_++;
    }
    return buttons_.add(std::move(title), std::move(block));
}

void ActionSheet::setButtonBlock(std::int64_t index, Block block) {
    buttons_.setBlock(index, std::move(block));
}

void ActionSheet::setTitle(std::string title) {
    title_ = std::move(title);
    if (!panel_) return;
    if (View* label = panel_->viewWithTag(1)) label->removeFromSuperview();
    addTitleLabel();
    setNeedsLayout();
}

void ActionSheet::addTitleLabel() {
    if (title_.empty()) return;
    auto label = std::make_shared<Label>();
    label->setText(title_);
    label->setFont(Font::system(13));
    label->setTextColor(Color::rgb255(143, 142, 148));
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setTag(1);
    panel_->addSubview(label);
}

std::string ActionSheet::buttonTitleAtIndex(std::int64_t index) const {
    return buttons_.titleAt(index);
}

void ActionSheet::build() {
    if (!cancelTitle_.empty() && cancelIndex_ < 0) cancelIndex_ = buttons_.add(cancelTitle_);
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews())) sub->removeFromSuperview();
    buttonViews_.clear();
    panel_ = std::make_shared<View>();
    panel_->setBackgroundColor(Color(0.97, 0.97, 0.97, 1.0));
    panel_->layer().setCornerRadius(4.0);
    panel_->setClipsToBounds(true);
    addSubview(panel_);
    cancelPanel_ = std::make_shared<View>();
    cancelPanel_->setBackgroundColor(Color::white());
    cancelPanel_->layer().setCornerRadius(4.0);
    cancelPanel_->setClipsToBounds(true);
    addSubview(cancelPanel_);
    addTitleLabel();
    for (std::int64_t index = 0; index < numberOfButtons(); ++index) {
        const bool cancel = index == cancelIndex_;
        auto view = std::make_shared<SheetButton>(
            buttons_.titleAt(index), cancel ? Font::boldSystem(20) : Font::system(20),
            index == destructiveIndex_ ? kDestructiveColor : kButtonColor,
            [this, index] { pressButtonAtIndex(index); });
        buttonViews_.push_back(view);
        (cancel ? cancelPanel_ : panel_)->addSubview(view);
    }
}

void ActionSheet::layoutSubviews() {
    View::layoutSubviews();
    if (!panel_) return;
    const Rect b = bounds();
    const double width = b.width() - 2 * kMargin;
    double y = 0.0;
    if (View* label = panel_->viewWithTag(1); label != nullptr && !title_.empty()) {
        const double inner = width - 2 * kTitlePadding;
        const double text = std::ceil(label->sizeThatFits(Size(inner, 0)).height);
        const double height = std::max(kTitleHeight, text + 2 * kTitlePadding);
        label->setFrame(Rect(kTitlePadding, 0, inner, height));
        y = height;
    }
    for (std::size_t i = 0; i < buttonViews_.size(); ++i) {
        if (static_cast<std::int64_t>(i) == cancelIndex_) continue;
        buttonViews_[i]->setFrame(Rect(0, y, width, kButtonHeight));
        y += kButtonHeight;
    }
    const double cancelHeight = cancelIndex_ >= 0 ? kButtonHeight : 0.0;
    double bottom = b.height() - kMargin;
    if (cancelIndex_ >= 0) {
        cancelPanel_->setFrame(Rect(kMargin, bottom - cancelHeight, width, cancelHeight));
        buttonViews_[static_cast<std::size_t>(cancelIndex_)]->setFrame(Rect(0, 0, width, cancelHeight));
        bottom -= cancelHeight + kMargin;
    } else {
        cancelPanel_->setFrame(Rect());
    }
    panel_->setFrame(Rect(kMargin, bottom - y, width, y));
}

void ActionSheet::showInView(const View* view) {
    Window* window = view != nullptr ? view->window() : nullptr;
    if (window == nullptr) window = Window::keyWindow();
    if (window == nullptr) {
        QV_LOG_WARN("action sheet not shown: there is no window");
        return;
    }
    build();
    buttons_.setShowing(true);
    detail::coverWindow(*this, *window);
}

bool ActionSheet::pressButtonAtIndex(std::int64_t index) {
    return buttons_.press(*this, index, [this](std::int64_t pressed) {
        if (delegate_ != nullptr) delegate_->actionSheetClickedButtonAtIndex(*this, pressed);
        removeFromSuperview();
    });
}

bool ActionSheet::pressButton(const std::string& title) {
    return pressButtonAtIndex(buttons_.indexOf(title));
}

void ActionSheet::touchesEnded(const TouchList& touches, const Event&) {
    // A tap on the dimmed area outside the panels cancels.
    if (touches.empty() || cancelIndex_ < 0) return;
    const Point p = touches.front()->locationInView(this);
    if (!panel_->frame().contains(p) && !cancelPanel_->frame().contains(p)) pressButtonAtIndex(cancelIndex_);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() {
    return detail::visibleOverlays<ActionSheet>();
}

}  // namespace ui
