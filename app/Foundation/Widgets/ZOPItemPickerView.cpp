/*
 * Builds the sheet once in the constructor, then shows and hides it by moving the panel and fading
 * the shade. place is the one source of both positions, and the opening and closing slides animate
 * between its two results. Cancel, the shade's tap and escape all end in cancelPickerView; confirm
 * and Return go through selectPicker, which reports the row before closing the same way. The wheel
 * asks this object for its rows, which come from types_. Showing and closing use sharedFromThis,
 * so the sheet must be owned by a shared_ptr.
 */
#include "app/Foundation/Widgets/ZOPItemPickerView.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kButtonFontSize = 15.0;
constexpr double kButtonInset = 10.0;
constexpr double kButtonWidth = 30.0;
constexpr double kConfirmInsetFromRight = 40.0;
constexpr double kWheelMargin = 20.0;

}  // namespace

ZOPItemPickerView::Look ZOPItemPickerView::standardLook() {
    return {.panelHeight = kPanelHeight,
            .buttonHeight = kButtonHeight,
            .slideDuration = kSlideDuration,
            .shadeColor = ui::Color::black(),
            .shadeAlpha = kDimAlpha,
            .dropShare = std::nullopt};
}

ZOPItemPickerView::ZOPItemPickerView() : ZOPItemPickerView(standardLook(), ui::Screen::bounds().size) {}

ZOPItemPickerView::ZOPItemPickerView(const Look& look, ui::Size size)
    : ui::View(ui::Rect(0, 0, size.width, size.height)), look_(look) {
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
    // createUI takes its measures from the frame and look_, so both must be set by now.
    createUI();
}

ZOPItemPickerView::~ZOPItemPickerView() = default;

void ZOPItemPickerView::createUI() {
    const double w = width(*this);
    const double h = height(*this);

    backView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, h));
    backView_->setBackgroundColor(look_.shadeColor);
    backView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            // Acting only on the ended state keeps one tap from closing the sheet more than once.
            if (tap.state() == ui::GestureState::Ended) tapAction();
        }));
    // Added before the panel, so the panel lies over it and the shade shows only above the panel.
    addSubview(backView_);

    containterView_ = std::make_shared<ui::View>();
    containterView_->setBackgroundColor(ui::Color::white());
    addSubview(containterView_);

    pickerView_ =
        std::make_shared<ui::PickerView>(ui::Rect(0, kButtonStripHeight, w, ui::PickerView::kDefaultHeight));
    pickerView_->setBackgroundColor(theme::pickerGrey());
    pickerView_->setShowsSelectionIndicator(true);
    // types_ is still empty here; the entries arrive with showIn or showWithPickType.
    pickerView_->setDataSource(this);
    pickerView_->setDelegate(this);
    containterView_->addSubview(pickerView_);

    buttonView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kButtonStripHeight));
    buttonView_->setBackgroundColor(ui::Color::white());
    buttonView_->addSubview(lineWithWidth(w, theme::barYellow()));
    containterView_->addSubview(buttonView_);

    cancleBtn_ = makeButton(texts::cancel);
    cancleBtn_->setFrame(ui::Rect(kButtonInset, kButtonInset, kButtonWidth, look_.buttonHeight));
    cancleBtn_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { cancelPickerView(); });
    buttonView_->addSubview(cancleBtn_);

    selectButton_ = makeButton(texts::ok);
    selectButton_->setFrame(cancleBtn_->frame());
    // On a sheet 375 wide the button starts at 335 and, being 30 wide, ends at 365, which leaves
    // the same 10 points at the right as the cancel button has at the left.
    setLeft(*selectButton_, w - kConfirmInsetFromRight);
    selectButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { selectPicker(); });
    buttonView_->addSubview(selectButton_);
    place(true);
}

std::shared_ptr<ui::Button> ZOPItemPickerView::makeButton(const std::string& title) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->titleLabel().setFont(theme::font(kButtonFontSize));
    button->setTitleColor(theme::darkText());
    return button;
}

void ZOPItemPickerView::place(bool shown) {
    const double h = height(*this);
    const double drop = look_.dropShare ? h * *look_.dropShare : look_.panelHeight;
    // With a height of 667 and a panel of 260, the shown top is 407. Hidden, it is 667, just past
    // the bottom edge, or 740.5 with a dropShare of 0.5.
    const double top = h - look_.panelHeight + (shown ? 0 : drop);
    containterView_->setFrame(ui::Rect(0, top, width(*this), look_.panelHeight));
    backView_->setAlpha(shown ? look_.shadeAlpha : 0);
}

void ZOPItemPickerView::showWithPickType(std::vector<std::string> types, Block complete) {
    if (ui::Window* window = ui::Window::keyWindow()) {
        showIn(*window, std::move(types), std::move(complete));
        return;
    }
    // Without a key window the entries and the block are kept, but the sheet is not shown.
    types_ = std::move(types);
    block_ = std::move(complete);
}

void ZOPItemPickerView::showIn(ui::View& parent, std::vector<std::string> types, Block complete) {
    types_ = std::move(types);
    block_ = std::move(complete);
    parent.addSubview(sharedFromThis());
    // createUI left the panel in its shown place, so it must first be moved down or there would be
    // nothing to slide.
    place(false);
    ui::ViewAnimation::animate(look_.slideDuration, [this] { place(true); });
}

void ZOPItemPickerView::cancelPickerView() {
    // Starts the closing slide from the full shown position.
    place(true);
    // Held by the completion, so the sheet lives until the slide ends even if its owner lets go
    // earlier or the parent held the last other reference.
    auto self = sharedFromThis();
    ui::ViewAnimation::animate(
        look_.slideDuration, [this] { place(false); }, [self](bool) { self->removeFromSuperview(); });
}

void ZOPItemPickerView::selectPicker() {
    // The block is the owner's; without one, or without entries, the sheet just closes.
    const std::int64_t row = selectIndex();
    // The block runs while the sheet is still in its parent; the slide starts after it returns.
    // The range check also covers an empty list, where no row is valid.
    if (block_ && row >= 0 && row < static_cast<std::int64_t>(types_.size())) block_(row);
    cancelPickerView();
}

void ZOPItemPickerView::tapAction() {
    cancelPickerView();
}

std::int64_t ZOPItemPickerView::numberOfComponentsInPickerView(ui::PickerView&) {
    return 1;
}

std::int64_t ZOPItemPickerView::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t) {
    return static_cast<std::int64_t>(types_.size());
}

std::optional<double> ZOPItemPickerView::pickerViewWidthForComponent(ui::PickerView&, std::int64_t) {
    return width(*this) - kWheelMargin;
}

std::optional<double> ZOPItemPickerView::pickerViewRowHeightForComponent(ui::PickerView&, std::int64_t) {
    return kRowHeight;
}

std::optional<std::string> ZOPItemPickerView::pickerViewTitleForRow(ui::PickerView&, std::int64_t row,
                                                                    std::int64_t) {
    // The negative check must come before the cast, which would turn -1 into a huge index.
    if (row < 0 || row >= static_cast<std::int64_t>(types_.size())) return std::nullopt;
    return types_[static_cast<std::size_t>(row)];
}

bool ZOPItemPickerView::accessibilityPerformEscape() {
    cancelPickerView();
    return true;
}

bool ZOPItemPickerView::pickerViewShouldReturn(ui::PickerView&) {
    selectPicker();
    return true;
}
