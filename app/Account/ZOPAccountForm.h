#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/CountdownButton.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/text/TextInputTraits.h"

// The pieces the sign-in, registration and password forms are built of, in the house style: white boxes of
// 45-point rows, fields, the show/hide toggle of a password, the filled submit button, the accent text
// buttons, the SMS code button with its countdown and the service-contract footer.
namespace ZOPAccountForm {

constexpr double kRowHeight = 45.0;
constexpr double kFieldInset = 10.0;
constexpr double kBoxMargin = 20.0;
constexpr double kCodeButtonWidth = 80.0;
constexpr double kCodeButtonHeight = 34.0;
constexpr double kToggleWidth = 30.0;
// The top of the SMS-code and registration forms, the gap between their parts and their submit button's
// height.
constexpr double kFormTop = 14.0;
constexpr double kFormGap = 12.0;
constexpr double kSubmitHeight = 44.0;

// The width of a box: the screen width less 20 points on each side.
double boxWidth();
// A white box with a hairline border, box-wide at `top`, `rows` rows high, with a hairline between rows;
// added to the view.
std::shared_ptr<ui::View> addFieldBox(ui::View& view, double top, int rows);
// Where a field of a box's row goes: 10 points in, `narrower` points short of the full row, below the
// hairline above it.
ui::Rect rowFrame(int row, double narrower = 0);

// A field of a form: placeholder in light grey (system 14), body-coloured 15-point text on white without a
// left inset, a clear button while editing; `edited` runs on every change of its text.
std::shared_ptr<ui::TextField> field(const ui::Rect& frame, ui::TextFieldDelegate* delegate,
                                     const std::string& placeholder, ui::KeyboardType keyboard,
                                     ui::ReturnKeyType returnKey, bool secure, std::function<void()> edited);

// A password row of a box: a secure field with the show/hide toggle, 30 points wide, at its right
// ("icon_unsecure", "icon_secure" when selected).
struct PasswordRow {
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::Button> toggle;
};
PasswordRow addPasswordRow(ui::View& box, int row, ui::TextFieldDelegate* delegate, ui::KeyboardType keyboard,
                           ui::ReturnKeyType returnKey, std::function<void()> edited);
// Flips the toggle: selected shows the password. The password field takes the focus.
void toggleSecure(ui::Button& toggle, ui::TextField& password);

// The filled submit button, disabled at first (paler while disabled).
std::shared_ptr<ui::Button> submitButton(const ui::Rect& frame, const std::string& title, double fontSize,
                                         double cornerRadius, std::function<void()> action);
// The forms' "提交": box-wide at `top`, 44 high, system 17, corner radius 2; added to the view.
std::shared_ptr<ui::Button> addSubmitButton(ui::View& view, double top, std::function<void()> action);
// An accent-coloured text button (system 13 unless given).
std::shared_ptr<ui::Button> linkButton(const ui::Rect& frame, const std::string& title,
                                       std::function<void()> action, double fontSize = 13.0);
// The footer "点击提交，即表示您同意《用户服务协议》", screen-wide, opening the contract.
std::shared_ptr<ui::Button> contractButton(double top, ui::ViewController& screen);
// Pushes the service contract, a local page, on the screen's navigation stack.
void pushServiceContract(ui::ViewController& screen);

// The SMS code button at the right of a box's first row, 80 x 34 at y 5: "验证", white on the accent
// yellow, light grey while disabled; "%ds" while counting and, when done, "重发" with the button enabled
// again. `tapped` runs on a tap.
std::shared_ptr<ui::CountdownButton> addCodeButton(ui::View& box, std::function<void()> tapped);
// How much narrower than the row a field beside the code button is.
constexpr double kBesideCodeButton = 80.0;
// Ends editing in the screen's view.
void endEditing(ui::ViewController& screen);
// A short message over the key window, which outlives the screen that shows it.
void announce(const std::string& text);

}  // namespace ZOPAccountForm
