/*
 * Swaps the field's left view between a wide one that carries the search icon and a narrow blank
 * one, and filters edits before passing them on. Editing events and the keyboard coming up both
 * run onTextChanged(), which picks the left view first and then decides whether to call the block.
 * The keyboard going away only picks the left view. lastText_ is the memory that keeps repeated
 * events from being reported twice.
 */
#include "app/Location/ZOPMapSearchTextField.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kIconSide = 14.0;
constexpr double kIconRightInset = 4.0;

}  // namespace

ZOPMapSearchTextField::ZOPMapSearchTextField(const ui::Rect& frame) : ui::TextField(frame) {
    layer().setCornerRadius(5);
    layer().setBorderWidth(0.5);
    layer().setBorderColor(theme::yellow());
    setTextColor(theme::darkText());
    setFont(theme::font(14));
    setReturnKeyType(ui::ReturnKeyType::Search);
    setClearButtonMode(ui::TextFieldViewMode::Always);
    ui::TextAttributes placeholder;
    placeholder.color = theme::placeholderGrey();
    placeholder.font = theme::font(14);
    setAttributedPlaceholder(ui::AttributedString(kPlaceholder, placeholder));
    setLeftViewMode(ui::TextFieldViewMode::Always);
    setLeftView(leftSearchView());
    addAction(ui::EditingChanged, [this](auto&&...) { onTextChanged(); });
    auto& centre = core::NotificationCenter::defaultCenter();
    keyboardShow_ =
        centre.addObserver(ui::Keyboard::kWillShowNotification, [this](const auto&) { onTextChanged(); });
    // Goes by the text alone and does not ask isEditing(), unlike onTextChanged(), so an empty
    // field gets its icon back as the keyboard leaves.
    keyboardHide_ = centre.addObserver(ui::Keyboard::kWillHideNotification, [this](const auto&) {
        setLeftView(text().empty() ? leftSearchView() : leftBlankView());
    });
}

const std::shared_ptr<ui::View>& ZOPMapSearchTextField::leftSearchView() {
    if (!leftSearchView_) {
        // The view's width is what pushes the icon towards the middle. On a screen 375 wide it is
        // 107.5, so the icon starts at 107.5 - 4 - 14 = 89.5; in a field 32 high its top is (32 -
        // 14) / 2 = 9.
        const double width = ui::Screen::bounds().width() * 0.5 - 80;
        const double height = bounds().height();
        leftSearchView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, height));
        leftSearchView_->setUserInteractionEnabled(false);
        auto icon = std::make_shared<ui::ImageView>(ui::Image::named("icon_search"));
        icon->setFrame(
            ui::Rect(width - kIconRightInset - kIconSide, (height - kIconSide) / 2, kIconSide, kIconSide));
        leftSearchView_->addSubview(icon);
    }
    return leftSearchView_;
}

const std::shared_ptr<ui::View>& ZOPMapSearchTextField::leftBlankView() {
    if (!leftBlankView_) {
        leftBlankView_ = std::make_shared<ui::View>(ui::Rect(0, 0, kBlankWidth, bounds().height()));
        leftBlankView_->setUserInteractionEnabled(false);
    }
    return leftBlankView_;
}

void ZOPMapSearchTextField::onTextChanged() {
    setLeftView(text().empty() && !isEditing() ? leftSearchView() : leftBlankView());
    // Marked text is still being composed, so its letters are not yet the keyword. The left view
    // has already been switched by then, and lastText_ stays as it was.
    if (ui::Keyboard::shared().primaryLanguage() == "zh-Hans" && hasMarkedText()) return;
    std::string trimmed = trimWhitespace(text());
    // lastText_ holds none at first, so the first call reports even an empty text. After that,
    // going from "ab" to "ab " reports nothing.
    if (trimmed == lastText_) return;
    // Stored before the block runs, so a block that reads lastText() gets the new value.
    lastText_ = std::move(trimmed);
    if (textChangedBlock_) textChangedBlock_();
}
