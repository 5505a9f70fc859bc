/*
 * Builds a grid of title buttons and reports taps by index. setItemNames discards the old buttons,
 * measures all titles first and then places the new ones. Each button's tag carries its position
 * through itemPressed to the delegate.
 */
#include "app/Foundation/Widgets/SCPopView.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Screen.h"

double SCPopView::titleWidth(const std::string& title) {
    return theme::font(ui::Font::kSystemFontSize).widthOfText(title);
}

std::vector<double> SCPopView::getButtonsWidthWithTitles(const std::vector<std::string>& titles) {
    std::vector<double> widths;
    widths.reserve(titles.size());
    for (const std::string& title : titles) {
        widths.push_back(static_cast<float>(titleWidth(title) + kEntryPadding));
    }
    return widths;
}

void SCPopView::setItemNames(const std::vector<std::string>& names) {
    itemNames_ = names;
    for (const auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    const std::vector<double> widths = getButtonsWidthWithTitles(itemNames_);
    const double screenWidth = ui::Screen::bounds().width();
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < itemNames_.size(); ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect(x, y, widths[i], kRowHeight));
        button->setTag(static_cast<std::int64_t>(i));
        button->setTitle(itemNames_[i]);
        button->setTitleColor(ui::Color::black());
        ui::Button* raw = button.get();
        // The button's own handler captures a raw pointer, as a shared one would keep the button
        // alive through itself.
        button->addTarget(this, ui::TouchUpInside, [this, raw](ui::Control&) { itemPressed(*raw); });
        addSubview(button);
        buttons_.push_back(button);
        x += widths[i];
        // Looks one entry ahead, so the row closes before a button that would reach the right
        // edge. On a 320-point screen, widths 120, 110 and 100 would end at 330, so the third
        // starts at x 0, y 44.
        if (i + 1 < itemNames_.size() && x + widths[i + 1] >= screenWidth) {
            y += kRowHeight;
            x = 0;
        }
    }
}

void SCPopView::itemPressed(const ui::Button& button) {
    if (delegate_ != nullptr) delegate_->itemPressedWithIndex(button.tag());
}
