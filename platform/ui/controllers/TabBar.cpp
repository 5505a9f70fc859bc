/*
 * Builds a row of equal-width buttons from a list of items it does not own and paints the bar
 * behind them. Replacing the items rebuilds the buttons, while a change inside an item only marks
 * the buttons for redrawing. Taps travel from a button through its captured index to the tap
 * handler; the bar does not change the selection itself.
 */
#include "platform/ui/controllers/TabBar.h"

#include "platform/ui/controllers/BarBackground.h"
#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

namespace {
const Color kUnselectedColor = Color::rgb255(146, 146, 146);
}  // namespace

TabBar::TabBar(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

void TabBar::setItems(std::vector<TabBarItem*> items) {
    // The outgoing items are still dereferenced here, so they must live until this call; their
    // handlers capture this bar and have to be cleared.
    for (TabBarItem* item : items_) item->setChangeHandler(nullptr);
    items_ = std::move(items);
    for (TabBarItem* item : items_) {
        item->setChangeHandler([this] {
            for (auto& b : buttons_) b->setNeedsDisplay();
        });
    }
    rebuild();
}

void TabBar::rebuild() {
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<TabBarButton>(*items_[i], [this, i] {
            if (onTap_) onTap_(i);
        });
        button->setColors(tint_, kUnselectedColor);
        button->setSelected(i == selected_);
        buttons_.push_back(button);
        addSubview(button);
    }
    setNeedsLayout();
    layoutIfNeeded();
}

void TabBar::setSelectedIndex(std::size_t index) {
    selected_ = index;
    // An index past the last button matches none of them, so all become unselected.
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(i == selected_);
}

void TabBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    setNeedsDisplay();
}

void TabBar::setTintColor(const Color& color) {
    tint_ = color;
    for (auto& b : buttons_) b->setColors(tint_, kUnselectedColor);
}

void TabBar::setBarTintColor(const Color& color) {
    barTint_ = color;
    setNeedsDisplay();
}

void TabBar::setBackgroundImage(const Image& image) {
    backgroundImage_ = image;
    setNeedsDisplay();
}

void TabBar::setShadowImage(const Image& image) {
    shadowImage_ = image;
    setNeedsDisplay();
}

void TabBar::layoutSubviews() {
    View::layoutSubviews();
    if (buttons_.empty()) return;
    const Rect b = bounds();
    const double width = b.width() / static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // With a 320-point bar and four buttons, each is 80 wide and the third starts at x = 160.
        buttons_[i]->setFrame(Rect(width * static_cast<double>(i), 0, width, b.height()));
    }
}

void TabBar::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    BarBackground::draw(context, b, backgroundImage_, barTint_, translucent_);
    if (!shadowImage_.isEmpty()) {
        // The negative y puts the image just above the bar: one 3 points high covers y from -3 to
        // 0.
        context.drawImage(shadowImage_,
                          Rect(0, -shadowImage_.size().height, b.width(), shadowImage_.size().height));
    } else {
        context.fillRect(Rect(0, 0, b.width(), 0.5), Color(0, 0, 0, 0.3));
    }
}

}  // namespace ui
