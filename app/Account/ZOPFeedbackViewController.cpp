/*
 * Takes a feedback text, checks its length and sends it. The button's state follows the text
 * through textViewDidChange, and feedback() turns it off for the request. A successful answer
 * confirms and closes the form, while a failed one leaves the text in place for another try.
 */
#include "app/Account/ZOPFeedbackViewController.h"

#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPMyTexts.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIViewController+UIAdapter.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPMyTexts;

namespace {
constexpr double kIntroHeight = 44.0;
constexpr double kTextHeight = 110.0;
}  // namespace

ZOPFeedbackViewController::ZOPFeedbackViewController() {
    lw_setIOS7Special(*this);
}

void ZOPFeedbackViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    setTitle(kFeedback);
    addEndEditingGesture(*this);
    finishBtn_ = rq_addRightBarButtonItemWithTitle(*this, std::string(texts::done),
                                                   core::guard(weak_from_this(), [this] { feedback(); }));
    // The text starts empty, and no change has been reported yet that would set the button's
    // state.
    finishBtn_->setEnabled(false);

    const double width = ui::Screen::bounds().width();
    auto intro = std::make_shared<ui::Label>(ui::Rect(10, 0, width - 20, kIntroHeight));
    intro->setFont(theme::font(12));
    intro->setTextColor(theme::greyText());
    intro->setNumberOfLines(0);
    intro->setText(kFeedbackIntro);
    view()->addSubview(intro);
    // Placed from the intro's lower edge, so a new intro height moves the text field along.
    auto band = std::make_shared<ui::View>(ui::Rect(0, intro->frame().maxY(), width, kTextHeight));
    band->setBackgroundColor(ui::Color::white());
    textView_ = std::make_shared<ui::PlaceholderTextView>(ui::Rect(10, 0, width - 20, kTextHeight));
    textView_->setFont(theme::font(15));
    textView_->setTextColor(theme::darkText());
    textView_->setPlaceholder(kFeedbackPlaceholder);
    textView_->setPlaceholderTextColor(theme::greyText());
    textView_->setDelegate(this);
    band->addSubview(textView_);
    view()->addSubview(band);
}

void ZOPFeedbackViewController::textViewDidChange(ui::TextView& view) {
    // One character is enough, and a blank or a line break counts as well.
    finishBtn_->setEnabled(!view.text().empty());
}

void ZOPFeedbackViewController::feedback() {
    const std::string text = textView_->text();
    // Counts UTF-16 units, not bytes: a common Chinese character is one, an emoji beyond the basic
    // plane two. A text of exactly the limit passes. The check stands before the button is turned
    // off, so a refused text can be shortened and sent again.
    if (ui::Utf16::length(text) > kFeedbackLimit) {
        ZOPAccountForm::announce(kFeedbackTooLong);
        return;
    }
    // Keeps an immediate second tap from sending the same text twice.
    finishBtn_->setEnabled(false);
    bag().add(ZOPNetAPIManager::sharedManager().feedbackWithContent(
        text,
        core::guard(weak_from_this(), [this](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
            // Comes before the error check, because after a failure the user needs the button to
            // try again.
            finishBtn_->setEnabled(true);
            if (error) return;
            ZOPAccountForm::announce(kFeedbackSent);
            if (auto* navigation = navigationController()) navigation->popViewController(true);
        })));
}
