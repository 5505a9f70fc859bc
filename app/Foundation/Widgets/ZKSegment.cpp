/*
 * Turns a list of entries into a row of buttons inside a scroll view and keeps one indicator view
 * aligned with them. Setting the entries builds the buttons left to right and may then widen them;
 * a tap or a call by index goes through one selection routine that recolours, reports, slides the
 * indicator and then scrolls. The layout passes share maxWidth_ as a running x position: it starts
 * at half a margin and ends as the content width. Buttons, tags and entries share the same index,
 * so the button and entry lists must be replaced together. A finished picture download lays the
 * existing buttons out again.
 */
#include "app/Foundation/Widgets/ZKSegment.h"

#include <limits>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/views/Accessibility.h"

namespace {

constexpr double kDefaultFontSize = 13.0;
constexpr double kDefaultMargin = 24.0;
constexpr double kPillMargin = 10.0;
constexpr double kUnderlineHeight = 2.0;
constexpr double kPillInset = 8.0;
// The content height the bar reports; it never scrolls vertically.
constexpr double kContentHeight = -4.0;

ui::Color accentRed() {
    return theme::red();
}
ui::Color darkRed() {
    return theme::segmentPressedRed();
}

}  // namespace

ZKSegment::ZKSegment() : ZKSegment(ui::Rect()) {}

ZKSegment::ZKSegment(const ui::Rect& frame) : ZKSegment(frame, ZKSegmentStyleUnderline) {}

ZKSegment::ZKSegment(const ui::Rect& frame, int style) : ui::ScrollView(frame), segmentStyle_(style) {
    commonInit();
}

std::shared_ptr<ZKSegment> ZKSegment::zk_segmentWithFrame(const ui::Rect& frame, int style) {
    return std::make_shared<ZKSegment>(frame, style);
}

ZKSegment::~ZKSegment() = default;

// The order matters here. The indicator's y and height are worked out before its view is made from
// them, and the pill's smaller margin is set before maxWidth_ is derived from it (5 for the pill,
// 12 otherwise). The indicator colour goes through the setter that only stores it, since
// buttonStyle_ is still null at that point and setZk_itemStyleSelectedColor would dereference it.
void ZKSegment::commonInit() {
    setScrollsToTop(false);
    buttonStyleFromSegmentStyle();
    itemFont_ = theme::font(kDefaultFontSize);
    itemMargin_ = kDefaultMargin;
    itemDefaultColor_ = theme::darkText();
    setItemStyleSelectedColor(accentRed());
    switch (segmentStyle_) {
        case ZKSegmentStyleUnderline:
            itemSelectedColor_ = accentRed();
            break;
        case ZKSegmentStylePill:
            itemSelectedColor_ = ui::Color::white();
            itemMargin_ = kPillMargin;
            break;
        case ZKSegmentStylePlain:
        case ZKSegmentStyleDarkUnderline:
            itemSelectedColor_ = darkRed();
            break;
        // Unknown styles name no colour: titles keep the platform's own (white).
        default:
            itemSelectedColor_ = ui::Color::white();
            break;
    }
    setSegmentBackgroundColor(ui::Color::white());
    maxWidth_ = itemMargin_ / 2;
    setBounces(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);

    buttonStyle_ = std::make_shared<ui::View>(ui::Rect(itemMargin_, buttonStyleY_, 0, buttonStyleHeight_));
    buttonStyle_->setBackgroundColor(itemStyleSelectedColor_);
    buttonStyle_->setClipsToBounds(buttonStyleMasksToBounds_);
    buttonStyle_->layer().setCornerRadius(buttonStyleCornerRadius_);
    addSubview(buttonStyle_);

    // The callback holds a plain this, so the registration must not outlive the bar; its token is
    // kept as a member for that reason.
    imageObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        ZKSegmentItem::kImageDownloadSuccessNotification,
        [this](const core::Notification&) { onZKSegmentItemImageDownloadSuccess(); });
}

// Derives the indicator's shape from the frame height at construction. In a bar 44 points high an
// underline gets y 42 and height 2, while a pill gets y 8, height 28 and corner radius 14, which
// makes its ends half circles.
void ZKSegment::buttonStyleFromSegmentStyle() {
    const double height = frame().height();
    switch (segmentStyle_) {
        case ZKSegmentStyleUnderline:
        case ZKSegmentStyleDarkUnderline:
            buttonStyleY_ = height - kUnderlineHeight;
            buttonStyleHeight_ = kUnderlineHeight;
            break;
        case ZKSegmentStylePill:
            buttonStyleY_ = kPillInset;
            buttonStyleHeight_ = height - 2 * kPillInset;
            buttonStyleCornerRadius_ = buttonStyleHeight_ / 2;
            buttonStyleMasksToBounds_ = true;
            break;
        // The plain style and unknown styles keep a height of 0, so their indicator moves but
        // draws nothing.
        default:
            break;
    }
}

void ZKSegment::setZk_itemStyleSelectedColor(const ui::Color& color) {
    itemStyleSelectedColor_ = color;
    buttonStyle_->setBackgroundColor(color);
}

void ZKSegment::setSegmentBackgroundColor(const ui::Color& color) {
    segmentBackgroundColor_ = color;
    setBackgroundColor(color);
}

void ZKSegment::zk_setItemTitles(const std::vector<std::string>& titles) {
    std::vector<std::shared_ptr<ZKSegmentItem>> items;
    items.reserve(titles.size());
    for (const std::string& title : titles) items.push_back(ZKSegmentItem::itemWithTitle(title));
    zk_setItems(items);
}

// Rebuilds the row from scratch. Each button takes its margin after it, so half a margin comes off
// at the end to leave the same half margin on both sides: with margin 24 and widths 40 and 60 the
// buttons start at 12 and 76, the running position reaches 160 and the content is 148 wide.
void ZKSegment::zk_setItems(const std::vector<std::shared_ptr<ZKSegmentItem>>& items) {
    if (items.empty()) return;
    // A copy of the list, because removing a view changes the bar's own list during the loop. The
    // indicator stays, as it is made only once.
    const auto subviews = this->subviews();
    for (const auto& view : subviews) {
        if (view != buttonStyle_) view->removeFromSuperview();
    }
    buttonStyle_->setHidden(false);
    maxWidth_ = itemMargin_ / 2;
    allItems_ = items;
    buttonList_.clear();
    // The old selection goes with the old buttons; nothing counts as selected until a tap or
    // zk_itemClickByIndex, although the indicator already stands under the first entry.
    buttonSelected_.reset();
    for (std::size_t i = 0; i < allItems_.size(); ++i) createItem(*allItems_[i], i);
    maxWidth_ -= itemMargin_ / 2;
    setContentSize(ui::Size(maxWidth_, kContentHeight));
    fiexButtonWidth();
    // The new buttons were added after the indicator and so lie above it; this raises it over them
    // again. With noNeedFixWidth_ set it stays behind.
    if (!noNeedFixWidth_) bringSubviewToFront(buttonStyle_.get());
}

void ZKSegment::createItem(const ZKSegmentItem& item, std::size_t index) {
    const double width = itemWidthFromSegmentStyle(item);
    auto button = std::make_shared<ui::Button>(ui::Rect(maxWidth_, 0, width, frame().height()));
    button->titleLabel().setFont(itemFont_);
    button->setTag(static_cast<std::int64_t>(index));
    // One segment of several, read as chosen while it is, by its title (also once a picture takes its place).
    ui::setAccessibilityTraits(*button, ui::AccessibilityTraitOption);
    ui::setAccessibilityLabel(*button, item.title());
    if (!item.image().isEmpty()) {
        button->setBackgroundImage(item.image());
    } else {
        button->setTitle(item.title());
    }
    button->setTitleColor(itemDefaultColor_);
    // The button stores this closure, so capturing its shared_ptr would make it own itself and
    // never be freed.
    ui::Button* raw = button.get();
    button->addTarget(this, ui::TouchUpInside, [this, raw](ui::Control&) { itemClick(*raw, true); });
    if (index == 0) moveIndicator(maxWidth_, width);
    maxWidth_ += width + itemMargin_;
    buttonList_.push_back(button);
    addSubview(button);
}

// A picture keeps its proportions at the bar's height: 120 by 60 in a bar 44 high gives 88. The
// height check avoids a division by zero and falls back to the title. A pill title 50 wide gives
// 66.
double ZKSegment::itemWidthFromSegmentStyle(const ZKSegmentItem& item) const {
    const ui::Image& image = item.image();
    if (!image.isEmpty() && image.size().height > 0) {
        return image.size().width / image.size().height * bounds().height();
    }
    double width = textWidthWithFont(itemFont_, item.title());
    if (segmentStyle_ == ZKSegmentStylePill) width += kPillPadding;
    return width;
}

// The practically unlimited width keeps the title on one line while it is measured.
double ZKSegment::textWidthWithFont(const ui::Font& font, const std::string& text) const {
    return ceilToPoint(font.boundingSize(text, std::numeric_limits<float>::max()).width);
}

// Shares spare room among the narrow buttons and leaves those wider than the average alone.
// Example: bar 375, margin 24, widths 40, 60 and 100. The room is 375 - 4 * 24 = 279 and the
// average 93, so only the 100 counts as wide; the other two become (279 - 100) / 2 = 89.5. The
// content ends up 351 wide, one margin less than the bar, because the room sets aside one margin
// more than the layout uses. It needs at least one button, which zk_setItems ensures by ignoring
// empty lists.
void ZKSegment::fiexButtonWidth() {
    const double barWidth = frame().width();
    const double margin = itemMargin_;
    if (noNeedFixWidth_ || !(barWidth - contentSize().width > margin)) return;
    const double count = static_cast<double>(buttonList_.size());
    const double room = barWidth - (count + 1) * margin;
    const double average = room / count;
    double wideSum = 0;
    std::size_t wideCount = 0;
    for (const auto& button : buttonList_) {
        if (button->frame().width() > average) {
            wideSum += button->frame().width();
            ++wideCount;
        }
    }
    // When every button is wide there is nobody to widen.
    const bool anyNarrow = wideCount < buttonList_.size();
    const double equal =
        anyNarrow ? (room - wideSum) / static_cast<double>(buttonList_.size() - wideCount) : 0;
    const auto selected = buttonSelected_.lock();
    maxWidth_ = margin / 2;
    for (const auto& button : buttonList_) {
        double width = button->frame().width();
        if (anyNarrow && width < equal) width = equal;
        button->setFrame(ui::Rect(maxWidth_, 0, width, frame().height()));
        if (button == selected) moveIndicator(maxWidth_, width);
        maxWidth_ += width + margin;
    }
    maxWidth_ -= margin / 2;
    setContentSize(ui::Size(maxWidth_, kContentHeight));
}

// Measures the entries again and updates the existing buttons in place, so selection, tags and tap
// handlers survive. Title and background picture exclude each other: setting one clears the other,
// otherwise a downloaded picture would be drawn together with the old title.
void ZKSegment::resetButtonsFrame() {
    const auto selected = buttonSelected_.lock();
    maxWidth_ = itemMargin_ / 2;
    for (std::size_t i = 0; i < allItems_.size() && i < buttonList_.size(); ++i) {
        const ZKSegmentItem& item = *allItems_[i];
        ui::Button& button = *buttonList_[i];
        const double width = itemWidthFromSegmentStyle(item);
        if (!item.image().isEmpty()) {
            button.setTitle(std::nullopt);
            button.setBackgroundImage(item.image());
        } else {
            button.setBackgroundImage(ui::Image());
            button.setTitle(item.title());
        }
        if (buttonList_[i] == selected) moveIndicator(maxWidth_, width);
        button.setFrame(ui::Rect(maxWidth_, 0, width, frame().height()));
        maxWidth_ += width + itemMargin_;
    }
    maxWidth_ -= itemMargin_ / 2;
    setContentSize(ui::Size(maxWidth_, kContentHeight));
}

void ZKSegment::zk_itemClickByIndex(std::int64_t index, bool callback) {
    // Checked as a signed number, since a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<std::int64_t>(buttonList_.size())) return;
    itemClick(*buttonList_[static_cast<std::size_t>(index)], callback);
}

// The one path for taps and calls by index. Choosing the selected entry again does nothing, not
// even the callback. The bar must be owned by a shared_ptr, as sharedFromThis is used to keep it
// alive.
void ZKSegment::itemClick(ui::Button& button, bool callback) {
    auto previous = buttonSelected_.lock();
    if (previous.get() == &button) return;
    // The owner's block may let go of the bar; it stays alive until this selection is done.
    auto self = std::static_pointer_cast<ZKSegment>(sharedFromThis());
    if (previous) {
        previous->setTitleColor(itemDefaultColor_);
        ui::setAccessibilityTrait(*previous, ui::AccessibilityTraitSelected, false);
    }
    button.setTitleColor(itemSelectedColor_);
    ui::setAccessibilityTrait(button, ui::AccessibilityTraitSelected, true);
    // Stored before the block runs, so zk_selectedItemIndex() already gives the new index inside
    // it.
    buttonSelected_ = std::static_pointer_cast<ui::Button>(button.sharedFromThis());
    if (callback && itemClickBlock_) itemClickBlock_(button.tag());

    // The completion runs after the slide, when the bar or the button may be gone; weak references
    // let it stop quietly. The offset is worked out only then, so it uses the frames and content
    // width of that moment.
    std::weak_ptr<ZKSegment> weakSelf = self;
    std::weak_ptr<ui::Button> weakButton = buttonSelected_;
    const ui::Rect target = button.frame();
    ui::ViewAnimation::animate(
        kAnimationDuration, 0, 0, [this, target] { moveIndicator(target.x(), target.width()); },
        [weakSelf, weakButton](bool) {
            auto bar = weakSelf.lock();
            auto shown = weakButton.lock();
            if (!bar || !shown) return;
            const auto offset = bar->offsetShowingButton(*shown);
            if (!offset) return;
            ui::ViewAnimation::animate(kAnimationDuration, [bar, offset] { bar->setContentOffset(*offset); });
        });
}

// Centres the button where the content allows it and otherwise stops at an end. With a bar of 300
// and content of 800, a button centred at 400 gives 250, one centred at 100 gives 0, and one at x
// 740 with width 40 gives 500, the furthest offset. When the content fits the bar, a button in the
// right half gives none.
std::optional<ui::Point> ZKSegment::offsetShowingButton(const ui::Button& button) const {
    const double barWidth = frame().width();
    const double content = contentSize().width;
    const double x = button.frame().x();
    const double width = button.frame().width();
    const double centre = x + width / 2;
    if (content > barWidth && centre > barWidth / 2 && content - centre > barWidth / 2) {
        return ui::Point(centre - barWidth / 2, 0);
    }
    if (centre < barWidth / 2) return ui::Point(0, 0);
    if (content - x < barWidth / 2 + width / 2 || x + width + itemMargin_ == content) {
        if (content > barWidth) return ui::Point(content - barWidth, 0);
    }
    return std::nullopt;
}

void ZKSegment::moveIndicator(double x, double width) {
    buttonStyle_->setFrame(ui::Rect(x, buttonStyleY_, width, buttonStyleHeight_));
}

// The weak reference expires once the selected button is destroyed, which also reads as no
// selection.
std::int64_t ZKSegment::zk_selectedItemIndex() const {
    const auto selected = buttonSelected_.lock();
    return selected ? selected->tag() : -1;
}

std::shared_ptr<ZKSegmentItem> ZKSegment::zk_selectedItem() const {
    const std::int64_t index = zk_selectedItemIndex();
    if (index < 0 || index >= static_cast<std::int64_t>(allItems_.size())) return nullptr;
    return allItems_[static_cast<std::size_t>(index)];
}

// A picture may belong to any bar's entry; every bar re-lays its buttons on the main queue's next turn.
void ZKSegment::onZKSegmentItemImageDownloadSuccess() {
    // A weak reference, since the bar may be destroyed before the queued block runs.
    std::weak_ptr<ui::View> weakSelf = weak_from_this();
    core::MainQueue::async([weakSelf] {
        if (auto self = weakSelf.lock()) std::static_pointer_cast<ZKSegment>(self)->resetButtonsFrame();
    });
}
