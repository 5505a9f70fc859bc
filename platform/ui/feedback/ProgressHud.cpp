#include "platform/ui/feedback/ProgressHud.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Window.h"

namespace ui {

std::shared_ptr<ProgressHud> ProgressHud::forView(const View& host) {
    return std::make_shared<ProgressHud>(host.bounds());
}

std::shared_ptr<ProgressHud> ProgressHud::showText(const std::string& text, double seconds) {
    Window* window = Window::keyWindow();
    if (window == nullptr) return nullptr;
    auto hud = forView(*window);
    hud->setMode(Mode::Text);
    hud->setLabelText(text);
    hud->setRemoveFromSuperViewOnHide(true);
    window->addSubview(hud);
    hud->show(true);
    hud->hide(true, seconds);
    return hud;
}

ProgressHud::ProgressHud(const Rect& frame) : View(frame) {
    setOpaque(false);
    setBackgroundColor(Color::clear());
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    setAlpha(0.0);
    bezel_ = std::make_shared<View>();
    bezel_->setBackgroundColor(Color::black().withAlpha(kOpacity));
    bezel_->layer().setCornerRadius(kCornerRadius);
    bezel_->setUserInteractionEnabled(false);
    addSubview(bezel_);
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
    addSubview(indicator_);
    label_ = std::make_shared<Label>();
    label_->setFont(Font::boldSystem(kFontSize));
    label_->setTextColor(Color::white());
    label_->setTextAlignment(TextAlignment::Center);
    label_->setBackgroundColor(Color::clear());
    label_->setOpaque(false);
    addSubview(label_);
    updateContent();
}

ProgressHud::~ProgressHud() {
    cancelPendingHides();
}

void ProgressHud::setMode(Mode mode) {
    mode_ = mode;
    updateContent();
}

void ProgressHud::setLabelText(const std::string& text) {
    labelText_ = text;
    label_->setText(text);
    setNeedsLayout();
}

void ProgressHud::setCustomView(std::shared_ptr<View> view) {
    if (customView_) customView_->removeFromSuperview();
    customView_ = std::move(view);
    updateContent();
}

void ProgressHud::updateContent() {
    if (mode_ == Mode::Indeterminate) {
        indicator_->startAnimating();
    } else {
        indicator_->stopAnimating();
    }
    if (customView_) {
        if (mode_ == Mode::CustomView) {
            addSubview(customView_);
        } else {
            customView_->removeFromSuperview();
        }
    }
    setNeedsLayout();
}

void ProgressHud::layoutSubviews() {
    View::layoutSubviews();
    const Rect b = bounds();
    const double maxWidth = std::max(0.0, b.width() - 4 * kMargin);

    View* content = nullptr;
    if (mode_ == Mode::Indeterminate) content = indicator_.get();
    if (mode_ == Mode::CustomView && customView_) content = customView_.get();
    const Size contentSize = content != nullptr ? content->frame().size : Size();

    Size labelSize = labelText_.empty() ? Size() : label_->sizeThatFits(Size(maxWidth, 0));
    labelSize.width = std::min(std::ceil(labelSize.width), maxWidth);
    labelSize.height = std::ceil(labelSize.height);

    double width = std::max(contentSize.width, labelSize.width);
    double height = contentSize.height + labelSize.height;
    if (contentSize.height > 0 && labelSize.height > 0) height += kPadding;
    width += 2 * kMargin;
    height += 2 * kMargin;

    const Rect box(std::round((b.width() - width) / 2.0), std::round((b.height() - height) / 2.0), width,
                   height);
    bezel_->setFrame(box);
    double y = box.y() + kMargin;
    if (content != nullptr) {
        content->setFrame(Rect(std::round(box.x() + (width - contentSize.width) / 2.0), y, contentSize.width,
                               contentSize.height));
        y += contentSize.height + (contentSize.height > 0 && labelSize.height > 0 ? kPadding : 0.0);
    }
    label_->setFrame(
        Rect(std::round(box.x() + (width - labelSize.width) / 2.0), y, labelSize.width, labelSize.height));
    label_->setHidden(labelText_.empty());
}

void ProgressHud::show(bool animated) {
    setHidden(false);
    setNeedsLayout();
    layoutIfNeeded();
    if (animated) {
        ViewAnimation::animate(kAnimationDuration, 0.0, AnimationBeginFromCurrentState,
                               [this] { setAlpha(1.0); });
    } else {
        setAlpha(1.0);
    }
}

void ProgressHud::hide(bool animated) {
    auto finish = [weak = std::weak_ptr<View>(sharedFromThis())](bool) {
        auto self = std::static_pointer_cast<ProgressHud>(weak.lock());
        if (!self || self->alpha() > 0.0) return;  // shown again meanwhile
        if (self->removeOnHide_) self->removeFromSuperview();
    };
    if (animated) {
        ViewAnimation::animate(
            kAnimationDuration, 0.0, AnimationBeginFromCurrentState, [this] { setAlpha(0.0); }, finish);
    } else {
        setAlpha(0.0);
        finish(true);
    }
}

void ProgressHud::hide(bool animated, double delay) {
    auto weak = std::weak_ptr<View>(sharedFromThis());
    const auto id = std::make_shared<core::RunLoop::TaskId>(0);
    *id = core::RunLoop::main().schedule(delay, [weak, animated, id] {
        auto self = std::static_pointer_cast<ProgressHud>(weak.lock());
        if (!self) return;
        std::erase(self->pendingHides_, *id);
        self->hide(animated);
    });
    pendingHides_.push_back(*id);
}

void ProgressHud::cancelPendingHides() {
    for (const auto id : pendingHides_) core::RunLoop::main().cancel(id);
    pendingHides_.clear();
}

}  // namespace ui
