/*
 * Covers the window with a white view showing a bar code made from the given text, turned sideways
 * so that it can be longer than the screen is wide. showBarCodeImageWithCode builds the view,
 * whose constructor lays everything out through show, and hands it to the key window. A tap or the
 * escape gesture leads to cancelView, which takes it off again.
 */
#include "app/Orders/ZOPBarCodeView.h"

#include <cmath>
#include <numbers>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

std::shared_ptr<ZOPBarCodeView> ZOPBarCodeView::showBarCodeImageWithCode(const std::string& code) {
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr) return nullptr;
    auto view = std::make_shared<ZOPBarCodeView>(window->bounds(), code);
    window->addSubview(view);
    return view;
}

ZOPBarCodeView::ZOPBarCodeView(const ui::Rect& frame, const std::string& code)
    : ui::View(frame), barCode_(code) {
    setBackgroundColor(ui::Color::white());
    show();
}

ui::Size ZOPBarCodeView::codeSize() {
    // On a screen 375 wide the scale is about 1.17, giving 468.75 by 234.375, rounded up to 469 by
    // 235.
    const double scale = ui::Screen::bounds().width() / 320;
    return ui::Size(std::ceil(scale * 400), std::ceil(scale * 200));
}

void ZOPBarCodeView::show() {
    const ui::Size size = codeSize();
    imageView_ = std::make_shared<ui::ImageView>(ui::Rect(ui::Point(), size));
    imageView_->setCenter(bounds().center());
    imageView_->setBackgroundColor(ui::Color::white());
    addSubview(imageView_);
    imageView_->setImage(generateBarCode(barCode_, size.width, size.height));
    // At a height of 200 the label starts at 168 and ends at 185, 15 points above the image's
    // lower edge. It is a subview of the image view, so it turns together with the bars.
    codeLabel_ = rq_labelWithFrame(ui::Rect(0, size.height - 15 - 17, size.width, 17), theme::boldFont(15),
                                   theme::darkText(), 1);
    ui::TextAttributes spaced;
    spaced.kern = kKerning;
    codeLabel_->setAttributedText(ui::AttributedString(barCode_, spaced));
    imageView_->addSubview(codeLabel_);
    imageView_->setTransform(ui::AffineTransform::rotation(std::numbers::pi / 2));
    addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { cancelView(); }));
}

void ZOPBarCodeView::cancelView() {
    // The window held the cover; keep it until the tap that closes it has finished.
    auto keep = shared_from_this();
    removeFromSuperview();
    // The task does nothing itself; its copy of keep holds the view until the main queue has run
    // it.
    core::MainQueue::async([keep] {});
}

bool ZOPBarCodeView::accessibilityPerformEscape() {
    cancelView();
    return true;
}
