#include "app/Account/ZOPAccountForm.h"

#include "app/Account/ZOPAccountTexts.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UITextField+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/Bundle.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace ZOPAccountForm {

namespace {

ui::Color lightGrey() {
    return theme::lightGreyText();
}
// The yellow of filled buttons.
ui::Color fillYellow() {
    return theme::yellow();
}
ui::Color paleYellow() {
    return theme::paleButtonYellow();
}

}  // namespace

double boxWidth() {
    return ui::Screen::bounds().size.width - 2 * kBoxMargin;
}

std::shared_ptr<ui::View> addFieldBox(ui::View& view, double top, int rows) {
    const ui::Rect frame(kBoxMargin, top, boxWidth(), rows * kRowHeight);
    auto box = std::make_shared<ui::View>(frame);
    box->setBackgroundColor(ui::Color::white());
    box->layer().setBorderWidth(theme::kHairline);
    box->layer().setBorderColor(theme::hairline());
    for (int row = 1; row < rows; ++row) {
        auto line = lineWithWidth(frame.size.width, theme::hairline());
        line->setFrame(ui::Rect(0, row * kRowHeight, frame.size.width, theme::kHairline));
        box->addSubview(line);
    }
    view.addSubview(box);
    return box;
}

ui::Rect rowFrame(int row, double narrower) {
    const double top = row * kRowHeight + (row > 0 ? theme::kHairline : 0.0);
    return ui::Rect(kFieldInset, top, boxWidth() - 2 * kFieldInset - narrower, (row + 1) * kRowHeight - top);
}

std::shared_ptr<ui::TextField> field(const ui::Rect& frame, ui::TextFieldDelegate* delegate,
                                     const std::string& placeholder, ui::KeyboardType keyboard,
                                     ui::ReturnKeyType returnKey, bool secure, std::function<void()> edited) {
    auto made = rq_textfieldWithFrame(frame, delegate, placeholder, returnKey, keyboard);
    ui::TextAttributes placeholderStyle;
    placeholderStyle.color = lightGrey();
    placeholderStyle.font = theme::font(14);
    made->setAttributedPlaceholder(ui::AttributedString(placeholder, placeholderStyle));
    made->setLeftView(nullptr);
    made->setSecureTextEntry(secure);
    if (edited) made->addAction(ui::EditingChanged, [edited = std::move(edited)](ui::Control&) { edited(); });
    return made;
}

PasswordRow addPasswordRow(ui::View& box, int row, ui::TextFieldDelegate* delegate, ui::KeyboardType keyboard,
                           ui::ReturnKeyType returnKey, std::function<void()> edited) {
    const ui::Rect frame = rowFrame(row, kToggleWidth);
    auto password = field(frame, delegate, ZOPAccountTexts::kPasswordPlaceholder, keyboard, returnKey, true,
                          std::move(edited));
    box.addSubview(password);
    auto toggle =
        std::make_shared<ui::Button>(ui::Rect(frame.maxX(), frame.origin.y, kToggleWidth, frame.size.height));
    toggle->setImage(ui::Image::named(ZOPAccountTexts::kUnsecureImage));
    toggle->setImage(ui::Image::named(ZOPAccountTexts::kSecureImage), ui::Selected);
    toggle->setImage(ui::Image::named(ZOPAccountTexts::kSecureImage), ui::Selected | ui::Highlighted);
    ui::setAccessibilityLabel(*toggle, ZOPAccountTexts::kShowPassword);
    // Checked while the password shows.
    ui::setAccessibilityTraits(*toggle, ui::AccessibilityTraitToggle);
    std::weak_ptr<ui::TextField> weakPassword = password;
    toggle->addAction(ui::TouchUpInside, [weakPassword](ui::Control& control) {
        if (auto shown = weakPassword.lock()) toggleSecure(static_cast<ui::Button&>(control), *shown);
    });
    box.addSubview(toggle);
    return {password, toggle};
}

void toggleSecure(ui::Button& toggle, ui::TextField& password) {
    toggle.setSelected(!toggle.isSelected());
    password.setSecureTextEntry(!toggle.isSelected());
    password.becomeFirstResponder();
}

std::shared_ptr<ui::Button> submitButton(const ui::Rect& frame, const std::string& title, double fontSize,
                                         double cornerRadius, std::function<void()> action) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->titleLabel().setFont(theme::font(fontSize));
    button->setBackgroundImage(createImageWithColor(fillYellow()));
    button->setBackgroundImage(createImageWithColor(paleYellow()), ui::Disabled);
    button->layer().setCornerRadius(cornerRadius);
    button->layer().setMasksToBounds(true);
    button->setEnabled(false);
    button->addAction(ui::TouchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    return button;
}

std::shared_ptr<ui::Button> addSubmitButton(ui::View& view, double top, std::function<void()> action) {
    auto button = submitButton(ui::Rect(kBoxMargin, top, boxWidth(), kSubmitHeight), texts::submit, 17, 2,
                               std::move(action));
    view.addSubview(button);
    return button;
}

std::shared_ptr<ui::Button> linkButton(const ui::Rect& frame, const std::string& title,
                                       std::function<void()> action, double fontSize) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(theme::barYellow());
    button->titleLabel().setFont(theme::font(fontSize));
    button->addAction(ui::TouchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    return button;
}

std::shared_ptr<ui::Button> contractButton(double top, ui::ViewController& screen) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, top, ui::Screen::bounds().size.width, 30));
    ui::TextAttributes lead;
    lead.font = theme::font(13);
    lead.color = theme::greyText();
    ui::TextAttributes link = lead;
    link.color = fillYellow();
    ui::AttributedString title(ZOPAccountTexts::kContractLead, lead);
    title.append(ui::AttributedString(ZOPAccountTexts::kContractLink, link));
    button->setAttributedTitle(title);
    std::weak_ptr<ui::ViewController> weakScreen = screen.weak_from_this();
    button->addAction(ui::TouchUpInside, [weakScreen](ui::Control&) {
        if (auto alive = weakScreen.lock()) pushServiceContract(*alive);
    });
    return button;
}

void pushServiceContract(ui::ViewController& screen) {
    ui::NavigationController* navigation = screen.navigationController();
    if (navigation == nullptr) return;
    const std::string path = core::Bundle::main().pathForResource(ZOPAccountTexts::kServiceContractResource);
    navigation->pushViewController(
        ZOPScreenRegistry::shared().makeScreen(ZOPAccountTexts::kWebScreen,
                                               {{"title", texts::serviceContract}, {"urlStr", path}}),
        true);
}

std::shared_ptr<ui::CountdownButton> addCodeButton(ui::View& box, std::function<void()> tapped) {
    auto button = std::make_shared<ui::CountdownButton>(
        ui::Rect(boxWidth() - kCodeButtonWidth - 5, 5, kCodeButtonWidth, kCodeButtonHeight));
    button->setTitle(ZOPAccountTexts::kCodeButton);
    button->setTitleColor(ui::Color::white());
    button->titleLabel().setFont(theme::font(14));
    button->setBackgroundImage(createImageWithColor(fillYellow()));
    button->setBackgroundImage(createImageWithColor(lightGrey()), ui::Disabled);
    button->layer().setCornerRadius(2);
    button->layer().setMasksToBounds(true);
    button->setChangeBlock([](ui::CountdownButton&, int second) { return std::to_string(second) + "s"; });
    button->setFinishBlock([](ui::CountdownButton& done, int) {
        done.setEnabled(true);
        return std::string(ZOPAccountTexts::kCodeButtonAgain);
    });
    button->setTouchHandler([tapped = std::move(tapped)](ui::CountdownButton&) { tapped(); });
    box.addSubview(button);
    return button;
}

void endEditing(ui::ViewController& screen) {
    screen.view()->endEditing(true);
}

void announce(const std::string& text) {
    if (ui::Window* window = ui::Window::keyWindow())
        hudPostMessage(*window, std::optional<std::string>(text));
}

}  // namespace ZOPAccountForm
