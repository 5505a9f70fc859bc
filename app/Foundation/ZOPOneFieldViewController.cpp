/*
 * Runs a one-line editor from stored settings to a result. Text, placeholder and keyboard type are
 * kept in members until viewDidLoad builds the field from them; later text and placeholder changes
 * also go straight to the field. The bar button and the return key both lead to finish(), which
 * checks the text, hands it to the result block and closes the screen.
 */
#include "app/Foundation/ZOPOneFieldViewController.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UITextField+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/Guard.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Screen.h"

ZOPOneFieldViewController::~ZOPOneFieldViewController() = default;

void ZOPOneFieldViewController::setText(std::string text) {
    text_ = std::move(text);
    if (field_) field_->setText(text_);
}

void ZOPOneFieldViewController::setPlacehoder(std::string placeholder) {
    placehoder_ = std::move(placeholder);
    if (field_) showPlaceholder();
}

// Uses field_ unchecked, so callers must make sure that the view has loaded.
void ZOPOneFieldViewController::showPlaceholder() {
    ui::TextAttributes grey;
    grey.color = theme::greyText();
    field_->setAttributedPlaceholder(ui::AttributedString(placehoder_, grey));
}

void ZOPOneFieldViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    // The guard holds the screen weakly, so the button's block neither keeps it alive nor runs
    // after it is gone.
    rq_addRightBarButtonItemWithTitle(*this, texts::done,
                                      core::guard(weak_from_this(), [this] { finish(); }));
    addEndEditingGesture(*this);

    const double width = ui::Screen::bounds().width();
    field_ = rq_textfieldWithFrame(ui::Rect(0, kFieldTop, width, kFieldHeight), this, placehoder_,
                                   ui::ReturnKeyType::Done, keyboardType_);
    // An empty left view serves as padding: the text starts 20 points in while the field still
    // spans the full width.
    field_->setLeftView(std::make_shared<ui::View>(ui::Rect(0, 0, kFieldInset, kFieldHeight)));
    field_->setText(text_);
    view()->addSubview(field_);

    auto bottomLine = lineWithWidth(width, theme::hairline());
    setBottom(*bottomLine, bottom(*field_));
    view()->addSubview(bottomLine);
    auto topLine = lineWithWidth(width, theme::hairline());
    setTop(*topLine, top(*field_));
    view()->addSubview(topLine);
}

void ZOPOneFieldViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    // Puts the field's top back at 15 after a layout pass; a pass may come before the field
    // exists.
    if (field_) setTop(*field_, kFieldTop);
}

void ZOPOneFieldViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    if (field_) field_->becomeFirstResponder();
}

bool ZOPOneFieldViewController::textFieldShouldReturn(ui::TextField&) {
    finish();
    return true;
}

std::string ZOPOneFieldViewController::tooLongText(std::int64_t maxLength) {
    return stringWithCount(kTooLongFormat, maxLength);
}

void ZOPOneFieldViewController::finish() {
    // The owner's block may drop its last reference to this screen while it runs.
    const auto self = shared_from_this();
    // Comes before the checks, so the keyboard closes even when the text is refused.
    view()->endEditing(true);
    const std::string text = field_ ? field_->text() : std::string();
    if (text.empty()) return;
    // The sign is tested before the cast, as a negative limit would turn into a huge unsigned one.
    // With a limit of 10, ten units pass and eleven are refused; an emoji outside the basic plane
    // counts as two.
    if (maxLength_ > 0 && ui::Utf16::length(text) > static_cast<std::size_t>(maxLength_)) {
        hudPostError(*view(), tooLongText(maxLength_));
        return;
    }
    if (result_) result_(text);
    // A screen on a navigation stack is popped; one shown without a stack is dismissed.
    if (navigationController()) {
        rq_popBack(*this);
    } else {
        dismissViewController(true);
    }
}
