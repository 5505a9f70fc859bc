#include "platform/host/keys/KeyInput.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Pasteboard.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/host/window/HostWindow.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/text/EditMenu.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/KeyPress.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/host/support/KeyWindowTest.h"
#include "tests/platform/host/support/NumberedRows.h"

namespace {

using host::TestDriver;
using qvtest::kCtrl;
using qvtest::Key;
using qvtest::kShift;

// Answers the field's questions: a length limit, as the application's phone and code fields have, and
// whether return submits.
class Limit : public ui::TextFieldDelegate {
  public:
    std::size_t maxLength = 0;  // 0: none
    int returns = 0;
    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacement) override {
        if (maxLength == 0) return true;
        const std::string after = ui::Utf16::substring(field.text(), 0, range.location) + replacement +
                                  ui::Utf16::substring(field.text(), range.location + range.length, 1000);
        return ui::Utf16::length(after) <= maxLength;
    }
    bool textFieldShouldReturn(ui::TextField& field) override {
        ++returns;
        // A refused submit: the screen ends editing, as the sign-in form does before it asks the server.
        field.resignFirstResponder();
        return false;
    }
};

// A view shown over a screen that closes on the escape gesture, as its own close control would.
class PopUp : public ui::View {
  public:
    using ui::View::View;
    int closed = 0;
    bool accessibilityPerformEscape() override {
        ++closed;
        removeFromSuperview();
        return true;
    }
};

// A view that takes the keys as they come, as a web page does.
class KeyTaker : public ui::View {
  public:
    using ui::View::View;
    std::vector<ui::KeyPress> presses;
    bool canBecomeFirstResponder() const override { return true; }
    bool pressKey(const ui::KeyPress& press) override {
        presses.push_back(press);
        return true;
    }
};

// A banner over a row, laid out top to bottom as a list lays out its rows: the banner as high as it is told.
class BannerOverRow : public ui::View {
  public:
    using ui::View::View;
    double bannerHeight = 100;
    void layoutSubviews() override {
        subviews().at(0)->setFrame({0, 0, bounds().width(), bannerHeight});
        subviews().at(1)->setFrame({0, bannerHeight, bounds().width(), 40});
    }
};

class KeyInputTest : public qvtest::KeyWindowTest {
  protected:
    // A field of three words, and where a place of its text is in the window.
    std::shared_ptr<ui::TextField> threeWords() {
        auto field = add<ui::TextField>({10, 100, 300, 40});
        field->setFont(ui::Font::system(17));
        field->setText("hello world again");
        return field;
    }
    static ui::Point pointAt(const ui::TextField& field, std::size_t position) {
        const double x = field.font().widthOfText(ui::Utf16::substring(field.text(), 0, position));
        return field.convertPointTo({x, 20}, nullptr);
    }
};

// --- editing

struct EditCase {
    const char* what;
    const char* text;
    std::size_t anchor;
    std::size_t caret;
    std::vector<Key> keys;
    ui::TextRange selected;
    const char* after = nullptr;  // the text afterwards, when it changed
};

TEST_F(KeyInputTest, KeysMoveTheCaretAndSelectInAField) {
    const char* words = "hello world, again";  // 18 units
    const std::vector<EditCase> cases = {
        {"left", words, 18, 18, {{Qt::Key_Left}}, {17, 0}},
        {"right at the end stays", words, 18, 18, {{Qt::Key_Right}}, {18, 0}},
        {"a word back", words, 18, 18, {{Qt::Key_Left, kCtrl}}, {13, 0}},
        {"two words back", words, 18, 18, {{Qt::Key_Left, kCtrl}, {Qt::Key_Left, kCtrl}}, {6, 0}},
        {"a word on", words, 0, 0, {{Qt::Key_Right, kCtrl}}, {5, 0}},
        {"past the comma", words, 5, 5, {{Qt::Key_Right, kCtrl}}, {11, 0}},
        {"home", words, 7, 7, {{Qt::Key_Home}}, {0, 0}},
        {"end", words, 7, 7, {{Qt::Key_End}}, {18, 0}},
        {"ctrl home and end", words, 7, 7, {{Qt::Key_End, kCtrl}, {Qt::Key_Home, kCtrl}}, {0, 0}},
        {"up and down go to the ends of one line", words, 7, 7, {{Qt::Key_Down}}, {18, 0}},
        {"shift right selects", words, 5, 5, {{Qt::Key_Right, kShift}, {Qt::Key_Right, kShift}}, {5, 2}},
        {"shift left selects backwards", words, 5, 5, {{Qt::Key_Left, kShift}}, {4, 1}},
        {"shift back over the anchor",
         words,
         5,
         7,
         {{Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}},
         {4, 1}},
        {"a word selected", words, 6, 6, {{Qt::Key_Right, kCtrl | kShift}}, {6, 5}},
        {"to the end selected", words, 0, 0, {{Qt::Key_End, kShift}}, {0, 18}},
        {"left collapses a selection to its start", words, 2, 9, {{Qt::Key_Left}}, {2, 0}},
        {"right collapses it to its end", words, 9, 2, {{Qt::Key_Right}}, {9, 0}},
        {"select all", words, 3, 3, {{Qt::Key_A, kCtrl}}, {0, 18}},
        {"delete takes the next character", words, 5, 5, {{Qt::Key_Delete}}, {5, 0}, "helloworld, again"},
        {"backspace takes the selection", words, 0, 6, {{Qt::Key_Backspace}}, {0, 0}, "world, again"},
        {"delete takes the selection", words, 11, 18, {{Qt::Key_Delete}}, {11, 0}, "hello world"},
        {"typing replaces the selection", words, 0, 5, {{0, Qt::NoModifier, "H"}}, {1, 0}, "H world, again"},
        {"a character of two units", "a\U0001F44Db", 1, 1, {{Qt::Key_Right}}, {3, 0}},
        {"deleting it whole", "a\U0001F44Db", 1, 1, {{Qt::Key_Delete}}, {1, 0}, "ab"},
    };
    for (const EditCase& c : cases) {
        auto field = add<ui::TextField>({10, 100, 300, 40});
        field->setText(c.text);
        ASSERT_TRUE(field->becomeFirstResponder()) << c.what;
        field->placeCaret(c.anchor, false);
        field->placeCaret(c.caret, true);
        press(c.keys);
        EXPECT_EQ(field->selectedRange(), c.selected)
            << c.what << ": " << field->selectedRange().location << "," << field->selectedRange().length;
        EXPECT_EQ(field->text(), c.after ? c.after : c.text) << c.what;
        field->removeFromSuperview();
    }
}

TEST_F(KeyInputTest, KeysMoveTheCaretAlongTheLinesOfATextView) {
    const char* lines = "ab\ncdef\ng";  // lines start at 0, 3 and 8
    const std::vector<EditCase> cases = {
        {"up keeps the column", lines, 5, 5, {{Qt::Key_Up}}, {2, 0}},
        {"down keeps the column", lines, 1, 1, {{Qt::Key_Down}}, {4, 0}},
        {"down to a shorter line stops at its end", lines, 6, 6, {{Qt::Key_Down}}, {9, 0}},
        {"up from the first line goes to the start", lines, 1, 1, {{Qt::Key_Up}}, {0, 0}},
        {"end stops before the line break", lines, 4, 4, {{Qt::Key_End}}, {7, 0}},
        {"home goes to the line's start", lines, 6, 6, {{Qt::Key_Home}}, {3, 0}},
        {"shift down selects to the line below", lines, 1, 1, {{Qt::Key_Down, kShift}}, {1, 3}},
        {"return breaks the line", lines, 2, 2, {{Qt::Key_Return}}, {3, 0}, "ab\n\ncdef\ng"},
    };
    for (const EditCase& c : cases) {
        auto area = add<ui::TextView>({10, 100, 300, 120});
        area->setText(c.text);
        ASSERT_TRUE(area->becomeFirstResponder()) << c.what;
        area->placeCaret(c.anchor, false);
        area->placeCaret(c.caret, true);
        press(c.keys);
        EXPECT_EQ(area->selectedRange(), c.selected)
            << c.what << ": " << area->selectedRange().location << "," << area->selectedRange().length;
        EXPECT_EQ(area->text(), c.after ? c.after : c.text) << c.what;
        area->removeFromSuperview();
    }
}

TEST_F(KeyInputTest, TheClipboardGoesBothWaysThroughTheFieldsRules) {
    auto& pasteboard = core::Pasteboard::general();
    Limit phoneRules;
    phoneRules.maxLength = 11;
    auto phone = add<ui::TextField>({10, 100, 300, 40});
    phone->setKeyboardType(ui::KeyboardType::NumberPad);
    phone->setDelegate(&phoneRules);
    ASSERT_TRUE(phone->becomeFirstResponder());

    // What a paste into the phone field takes, and what it says when it takes nothing.
    struct Paste {
        const char* clipboard;
        const char* taken;
        const char* said;
    };
    const std::vector<Paste> pastes = {
        {"13912345678\n", "13912345678", nullptr},  // as a line copied from a terminal ends
        {"139 1234 5678", "13912345678", nullptr},  // digits grouped as people write them
        {"139-1234-5678", "13912345678", nullptr},
        {"139123456789012", "", ui::TextInput::kPasteRefusedText},  // too many digits: refused as typing is
        {"139abc12345", "", ui::TextInput::kOnlyDigitsText},        // a number pad types no letters
    };
    for (const Paste& p : pastes) {
        phone->setText("");
        for (ui::ProgressHud* notice : TestDriver::findAll<ui::ProgressHud>(*window))
            notice->removeFromSuperview();
        pasteboard.setString(p.clipboard);
        press({Qt::Key_V, kCtrl});
        EXPECT_EQ(phone->text(), p.taken) << p.clipboard;
        const auto notices = TestDriver::findAll<ui::ProgressHud>(*window);
        EXPECT_EQ(notices.empty() ? "" : notices.front()->labelText(), p.said ? p.said : "") << p.clipboard;
    }

    auto address = add<ui::TextField>({10, 150, 300, 40});
    pasteboard.setString("翠苑一区\n3栋2单元");
    ASSERT_TRUE(address->becomeFirstResponder());
    press({Qt::Key_V, kCtrl});
    EXPECT_EQ(address->text(), "翠苑一区 3栋2单元");
    press({{Qt::Key_Left, kShift},
           {Qt::Key_Left, kShift},
           {Qt::Key_Left, kShift},
           {Qt::Key_Left, kShift},
           {Qt::Key_Left, kShift},
           {Qt::Key_C, kCtrl}});
    EXPECT_EQ(pasteboard.string(), "3栋2单元");
    press({{Qt::Key_A, kCtrl}, {Qt::Key_X, kCtrl}});
    EXPECT_EQ(pasteboard.string(), "翠苑一区 3栋2单元");
    EXPECT_EQ(address->text(), "");

    auto password = add<ui::TextField>({10, 200, 300, 40});
    password->setSecureTextEntry(true);
    password->setText("secret77");
    ASSERT_TRUE(password->becomeFirstResponder());
    press({{Qt::Key_A, kCtrl}, {Qt::Key_C, kCtrl}, {Qt::Key_X, kCtrl}});
    EXPECT_EQ(pasteboard.string(), "翠苑一区 3栋2单元") << "a password went to the clipboard";
    EXPECT_EQ(password->text(), "secret77");
    EXPECT_FALSE(password->canCopy());
}

// Selected text is the desktop's primary selection (a password's never is); a middle click on an input pastes
// it where the pointer is, through the input's rules.
TEST_F(KeyInputTest, ASelectionIsOfferedAndAMiddleClickPastesIt) {
    auto& primary = core::Pasteboard::selection();
    primary.setString("before");
    core::Pasteboard::general().setString(std::nullopt);
    auto address = add<ui::TextField>({10, 100, 300, 40});
    address->setFont(ui::Font::system(17));
    address->setText("翠苑一区 3栋2单元");
    ASSERT_TRUE(address->becomeFirstResponder());
    press({{Qt::Key_End}, {Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}});
    EXPECT_EQ(primary.string(), "单元");
    EXPECT_EQ(core::Pasteboard::general().string(), std::nullopt) << "selecting is not copying";

    auto password = add<ui::TextField>({10, 150, 300, 40});
    password->setSecureTextEntry(true);
    password->setText("secret77");
    ASSERT_TRUE(password->becomeFirstResponder());
    press({Qt::Key_A, kCtrl});
    EXPECT_EQ(primary.string(), "单元") << "a password was offered";

    const auto middleClick = [&](ui::Point at) {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(at.x, at.y), QPointF(at.x, at.y),
                          Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hostWindow.get(), &click);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at.x, at.y), QPointF(at.x, at.y),
                            Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(hostWindow.get(), &release);
    };
    middleClick(pointAt(*address, 4));
    EXPECT_TRUE(address->isFirstResponder());
    EXPECT_EQ(address->text(), "翠苑一区单元 3栋2单元");

    Limit phoneRules;
    phoneRules.maxLength = 11;
    auto phone = add<ui::TextField>({10, 200, 300, 40});
    phone->setKeyboardType(ui::KeyboardType::NumberPad);
    phone->setDelegate(&phoneRules);
    primary.setString("139 1234 5678");
    middleClick(phone->convertPointTo({5, 20}, nullptr));
    EXPECT_EQ(phone->text(), "13912345678");
    middleClick({150, 600});  // beside every input: nothing
    EXPECT_EQ(phone->text(), "13912345678");
}

TEST_F(KeyInputTest, AnInputMethodComposesAtTheCaretAndCommitsThere) {
    auto field = add<ui::TextField>({10, 100, 300, 40});
    field->setText("我家");
    ASSERT_TRUE(field->becomeFirstResponder());
    press({Qt::Key_Left});
    QInputMethodEvent composing("zai", {});
    QCoreApplication::sendEvent(hostWindow.get(), &composing);
    EXPECT_EQ(field->text(), "我zai家");
    EXPECT_EQ(field->markedTextRange(), (ui::TextRange{1, 3}));
    // Keys belong to the input method while it composes.
    press({Qt::Key_Home});
    EXPECT_EQ(field->markedTextRange(), (ui::TextRange{1, 3}));
    QInputMethodEvent committed;
    committed.setCommitString("在");
    QCoreApplication::sendEvent(hostWindow.get(), &committed);
    EXPECT_EQ(field->text(), "我在家");
    EXPECT_FALSE(field->hasMarkedText());
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{2, 0}));
}

TEST_F(KeyInputTest, AClickPlacesTheCaretADragSelectsAndADoubleClickTakesAWord) {
    auto field = threeWords();
    const auto at = [&](std::size_t position) { return pointAt(*field, position); };
    // The tap that starts editing keeps the caret after the text, as the phone's does; the next click places
    // it.
    ASSERT_TRUE(TestDriver::tapAt(*window, at(3)));
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{17, 0}));
    // A click in a word puts the caret at its end, as the phone's tap does; between words, where it lands.
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::tapAt(*window, at(3)));
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{5, 0}));
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::tapAt(*window, at(6)));
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{6, 0}));
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::drag(*window, at(6), at(11), 5, 0.2));
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{6, 5}));
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::tapAt(*window, at(14)));
    ASSERT_TRUE(TestDriver::tapAt(*window, at(14)));
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{12, 5}));
}

// A drag selects from where it was pressed, inside a word too, however long the pointer rested first: a drag
// is no long press, and only a long press shows the edit menu.
TEST_F(KeyInputTest, ADragSelectsFromWhereItWasPressedHoweverLongItRestedFirst) {
    auto field = threeWords();
    const auto at = [&](std::size_t position) { return pointAt(*field, position); };
    ASSERT_TRUE(TestDriver::tapAt(*window, at(3)));
    ASSERT_TRUE(field->isFirstResponder());
    struct Case {
        const char* what;
        std::size_t from;
        std::size_t to;
        double rest;  // seconds held still before moving
        ui::TextRange selected;
    };
    const std::vector<Case> cases = {
        {"inside a word, forward", 2, 9, 0.0, {2, 7}},
        {"inside a word, backward", 9, 2, 0.0, {2, 7}},
        {"after a short rest", 2, 9, 0.15, {2, 7}},
        {"after a rest near a long press", 13, 16, 0.3, {13, 3}},
    };
    for (const Case& c : cases) {
        TestDriver::advance(1.0);
        field->setSelectedRange({0, 0});
        // Slowly, a point every 50 ms, so that the long press's time runs out on the way.
        const ui::Point from = at(c.from);
        const ui::Point to = at(c.to);
        const int steps = static_cast<int>(std::abs(to.x - from.x));
        ASSERT_TRUE(window->sendTouch(ui::TouchPhase::Began, from)) << c.what;
        TestDriver::advance(c.rest);
        for (int i = 1; i <= steps; ++i) {
            TestDriver::advance(0.05);
            window->sendTouch(ui::TouchPhase::Moved, from + (to - from) * (static_cast<double>(i) / steps));
        }
        window->sendTouch(ui::TouchPhase::Ended, to);
        TestDriver::advance(0.1);
        EXPECT_EQ(field->selectedRange(), c.selected) << c.what;
        EXPECT_EQ(ui::EditMenu::visibleMenu(), nullptr) << c.what;
    }
    // Held still, the press is a long press.
    TestDriver::advance(1.0);
    ASSERT_TRUE(window->sendTouch(ui::TouchPhase::Began, at(4)));
    TestDriver::advance(0.3);
    window->sendTouch(ui::TouchPhase::Moved, at(4) + ui::Point{1, 1});
    TestDriver::advance(0.5);
    window->sendTouch(ui::TouchPhase::Ended, at(4) + ui::Point{1, 1});
    TestDriver::advance(0.1);
    ASSERT_NE(ui::EditMenu::visibleMenu(), nullptr);
    ui::EditMenu::visibleMenu()->dismiss();

    // A drag that has selected a letter within the tremor's slop, then rests: still a drag.
    TestDriver::advance(1.0);
    field->setSelectedRange({0, 0});
    const ui::Point letter = at(3) - at(2);
    ASSERT_TRUE(window->sendTouch(ui::TouchPhase::Began, at(2) + letter * 0.2));
    TestDriver::advance(0.1);
    window->sendTouch(ui::TouchPhase::Moved, at(2) + letter * 0.6);
    ASSERT_LT((letter * 0.4).x, ui::TextInput::kEditMenuPressSlop) << "the move stays within the slop";
    TestDriver::advance(0.8);
    window->sendTouch(ui::TouchPhase::Ended, at(2) + letter * 0.6);
    TestDriver::advance(0.1);
    EXPECT_EQ(field->selectedRange(), (ui::TextRange{2, 1}));
    EXPECT_EQ(ui::EditMenu::visibleMenu(), nullptr);
}

// --- the focus chain

TEST_F(KeyInputTest, TabGoesThroughFieldsAndButtonsInReadingOrder) {
    int pressed = 0;
    // Added out of reading order: the chain follows the places, not the order of adding.
    auto right = addButton({200, 300, 100, 40}, "注册", &pressed);
    auto login = addButton({10, 240, 300, 40}, "登录", &pressed);
    auto password = add<ui::TextField>({10, 160, 300, 40});
    password->setSecureTextEntry(true);
    password->setPlaceholder("密码");
    auto phone = add<ui::TextField>({10, 100, 300, 40});
    phone->setPlaceholder("手机号码");
    auto left = addButton({10, 305, 100, 30}, "忘记密码", &pressed);
    addButton({10, 400, 100, 40}, "hidden", &pressed)->setHidden(true);
    auto disabled = addButton({10, 450, 100, 40}, "disabled", &pressed);
    disabled->setEnabled(false);

    // The greyed button is a stop too, read as unavailable.
    const std::vector<ui::View*> order = {phone.get(), password.get(), login.get(),
                                          left.get(),  right.get(),    disabled.get()};
    EXPECT_EQ(host::KeyFocus::chain(*window), order);
    std::vector<ui::View*> visited;
    for (std::size_t i = 0; i < order.size() + 1; ++i) {
        press({Qt::Key_Tab});
        visited.push_back(host::KeyFocus::focused());
    }
    EXPECT_EQ(visited, (std::vector<ui::View*>{phone.get(), password.get(), login.get(), left.get(),
                                               right.get(), disabled.get(), phone.get()}));
    press({Qt::Key_Backtab, kShift});
    EXPECT_EQ(host::KeyFocus::focused(), disabled.get());

    // The password is typed into the password field, reached by Tab from the phone number: a field the
    // keyboard reaches begins editing with the first key meant for it.
    press({Qt::Key_Tab});
    EXPECT_FALSE(phone->isFirstResponder());
    type("138");
    EXPECT_TRUE(phone->isFirstResponder());
    press({Qt::Key_Tab});
    EXPECT_FALSE(phone->isFirstResponder());
    EXPECT_EQ(host::KeyFocus::focused(), password.get());
    EXPECT_FALSE(host::KeyFocus::ringRect().isEmpty());
    type("654321");
    EXPECT_TRUE(password->isFirstResponder());
    EXPECT_EQ(phone->text(), "138");
    EXPECT_EQ(password->text(), "654321");
    // A button with the focus is pressed by Return and by Space, and takes the field's focus away.
    press({Qt::Key_Tab});
    EXPECT_FALSE(password->isFirstResponder());
    press({Qt::Key_Return});
    press({Qt::Key_Space, Qt::NoModifier, " "});
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(host::KeyFocus::ringRect(), login->frame());
}

// A search field's clear button is a stop of its own after the field, pressed by Return; one that shows
// only while its field is edited goes as the focus leaves the field, so Tab passes it by.
TEST_F(KeyInputTest, TabReachesTheClearButtonOfAFieldThatAlwaysShowsIt) {
    auto search = add<ui::TextField>({10, 100, 300, 40});
    search->setPlaceholder("请输入地址");
    search->setClearButtonMode(ui::TextFieldViewMode::Always);
    search->setText("翠苑");
    auto code = add<ui::TextField>({10, 160, 300, 40});
    code->setPlaceholder("验证码");
    code->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    code->setText("1234");
    int pressed = 0;
    auto next = addButton({10, 240, 300, 40}, "下一步", &pressed);
    window->layoutIfNeeded();
    ASSERT_TRUE(search->isClearButtonShown());

    const std::vector<ui::View*> chain = host::KeyFocus::chain(*window);
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[0], search.get());
    ui::View* clear = chain[1];
    EXPECT_EQ(clear->superview(), search.get());
    EXPECT_EQ(host::ViewRoles::name(*clear), "清除文本");
    EXPECT_EQ(chain[2], code.get());
    EXPECT_EQ(chain[3], next.get());

    press({Qt::Key_Tab});
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), clear);
    EXPECT_EQ(host::KeyFocus::ringRect(), clear->convertRectTo(clear->bounds(), nullptr));
    press({Qt::Key_Return});
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(pressed, 0);

    // While the code is typed its clear button shows, but the keyboard goes on to the button.
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), code.get());
    type("5");
    ASSERT_TRUE(code->isClearButtonShown());
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), next.get());
    EXPECT_EQ(code->text(), "12345");

    // A search field in a bar's title: the bar is not named by the field's button.
    ui::NavigationItem item;  // outlives the bar, which keeps it
    auto bar = add<ui::NavigationBar>({0, 20, 375, 44});
    auto titled = std::make_shared<ui::TextField>(ui::Rect{0, 0, 240, 30});
    titled->setClearButtonMode(ui::TextFieldViewMode::Always);
    titled->setText("翠苑");
    item.setTitleView(titled);
    bar->setItems({&item}, false);
    window->layoutIfNeeded();
    EXPECT_EQ(host::ViewRoles::name(*bar), "");
    bar->removeFromSuperview();
}

TEST_F(KeyInputTest, APopUpOverTheScreenTakesTheChainAndACarouselShowsOnePage) {
    int pressed = 0;
    auto under = addButton({10, 100, 300, 40}, "under", &pressed);
    // A carousel of three pages that each press: only the page that shows is in the chain.
    auto carousel = add<ui::ScrollView>({0, 300, 375, 100});
    carousel->setPagingEnabled(true);
    carousel->setContentSize({375 * 3, 100});
    std::vector<std::shared_ptr<ui::Button>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(std::make_shared<ui::Button>(ui::Rect(375.0 * i, 0, 375, 100)));
        pages.back()->addAction(ui::TouchUpInside, [&pressed](ui::Control&) { ++pressed; });
        carousel->addSubview(pages.back());
    }
    auto below = addButton({10, 500, 300, 40}, "below", &pressed);
    EXPECT_EQ(host::KeyFocus::chain(*window).size(), 3u);
    EXPECT_EQ(host::KeyFocus::chain(*window)[1], pages[0].get());

    // The carousel turns by itself while its page has the focus: the keys go on from the page that shows.
    for (const bool forward : {false, true}) {
        carousel->setContentOffset({0, 0});
        host::KeyFocus::pointerPressed();
        press({Qt::Key_Tab});
        press({Qt::Key_Tab});
        ASSERT_EQ(host::KeyFocus::focused(), pages[0].get());
        carousel->setContentOffset({375, 0});
        press(forward ? Key{Qt::Key_Tab} : Key{Qt::Key_Backtab, kShift});
        EXPECT_EQ(host::KeyFocus::focused(), forward ? below.get() : under.get())
            << (forward ? "Tab" : "Shift+Tab");
    }

    // The screen's own pop-up, a dimmed view over everything with a close button.
    auto popUp = add<ui::View>(window->bounds());
    popUp->setBackgroundColor(ui::Color::black().withAlpha(0.4));
    auto close = std::make_shared<ui::Button>(ui::Rect(300, 150, 40, 40));
    close->addAction(ui::TouchUpInside, [&pressed](ui::Control&) { pressed += 10; });
    popUp->addSubview(close);
    EXPECT_EQ(host::KeyFocus::chain(*window), std::vector<ui::View*>{close.get()});
    press({Qt::Key_Tab});
    press({Qt::Key_Return});
    EXPECT_EQ(pressed, 10);
}

// Return presses the focused row where it lies when the key comes, and nothing but the row.
TEST_F(KeyInputTest, ReturnPressesTheFocusedRowAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(BannerOverRow&, ui::Button& row)> meanwhile;
        int rowPresses;
    };
    const std::vector<Case> cases = {
        {"the banner grew and the layout is still to come",
         [](BannerOverRow& list, ui::Button&) {
             list.bannerHeight = 200;
             list.setNeedsLayout();
         },
         1},
        // Out of reach as it is out of a finger's: the press is refused, not given to the view in front.
        {"a view in front of the row's middle",
         [](BannerOverRow& list, ui::Button& row) {
             auto passing = std::make_shared<ui::Button>(row.frame());
             passing->addAction(ui::TouchUpInside,
                                [](ui::Control&) { ADD_FAILURE() << "the view in front"; });
             list.addSubview(passing);
         },
         0},
    };
    for (const Case& c : cases) {
        int banner = 0;
        int row = 0;
        auto list = add<BannerOverRow>({0, 100, 375, 400});
        auto bannerButton = std::make_shared<ui::Button>(ui::Rect{});
        bannerButton->addAction(ui::TouchUpInside, [&banner](ui::Control&) { ++banner; });
        list->addSubview(bannerButton);
        auto rowButton = std::make_shared<ui::Button>(ui::Rect{});
        rowButton->addAction(ui::TouchUpInside, [&row](ui::Control&) { ++row; });
        list->addSubview(rowButton);
        list->layoutIfNeeded();
        host::KeyFocus::pointerPressed();
        press({Qt::Key_Tab});
        press({Qt::Key_Tab});
        ASSERT_EQ(host::KeyFocus::focused(), rowButton.get()) << c.what;
        c.meanwhile(*list, *rowButton);
        press({Qt::Key_Return});
        EXPECT_EQ(row, c.rowPresses) << c.what;
        EXPECT_EQ(banner, 0) << c.what;
        list->removeFromSuperview();
    }
}

// A list that opens with a carousel, its page dots laid over its foot (home): Tab goes from the page to the
// dots and on to the first row, Shift+Tab back the same way; the list moves on only past what shows.
TEST_F(KeyInputTest, TabGoesFromACarouselOverItsDotsToTheRowsOfItsList) {
    qvtest::NumberedRows rows("row", 20);
    auto list = add<ui::TableView>({0, 64, 375, 500});
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 150));
    auto carousel = std::make_shared<ui::ScrollView>(header->bounds());
    carousel->setPagingEnabled(true);
    carousel->setContentSize({375 * 2, 150});
    std::vector<std::shared_ptr<ui::Button>> pages;
    for (int i = 0; i < 2; ++i) {
        pages.push_back(std::make_shared<ui::Button>(ui::Rect(375.0 * i, 0, 375, 150)));
        pages.back()->setTitle("page " + std::to_string(i + 1));
        pages.back()->addAction(ui::TouchUpInside, [](ui::Control&) {});
        carousel->addSubview(pages.back());
    }
    header->addSubview(carousel);
    auto dots = std::make_shared<ui::PageControl>(ui::Rect(0, 130, 375, 20));
    dots->setNumberOfPages(2);
    ui::setAccessibilityTraits(*dots, ui::AccessibilityTraitSummaryElement);
    header->addSubview(dots);
    list->setTableHeaderView(header);
    list->setDataSource(&rows);
    list->reloadData();
    window->layoutIfNeeded();

    const auto title = [](ui::View* view) {
        return view == nullptr
                   ? std::string("none")
                   : host::AccessibleTree::interfaceFor(view)->text(QAccessible::Name).toStdString();
    };
    std::vector<std::string> read;
    ASSERT_TRUE(host::KeyFocus::focus(*pages.front(), true));
    for (int i = 0; i < 3; ++i) {
        press({Qt::Key_Tab});
        read.push_back(title(host::KeyFocus::focused()));
    }
    for (int i = 0; i < 3; ++i) {
        press({Qt::Key_Backtab, kShift});
        read.push_back(title(host::KeyFocus::focused()));
    }
    const std::string position = "第 1 页，共 2 页";
    EXPECT_EQ(read, (std::vector<std::string>{position, "row 1", "row 2", "row 1", position, "page 1"}));
    EXPECT_EQ(list->contentOffset().y, 0);
}

// Pages of icons counted by dots at the head of a list (home's entries): Tab goes on from the last icon of
// the first page to the icon on the second, the pager turning with it and the list staying, and Shift+Tab
// back; a banner's pictures stay left to paging (above).
TEST_F(KeyInputTest, TabGoesAcrossPagesOfIconsAndThePagerTurnsWithIt) {
    qvtest::NumberedRows rows("row", 20);
    auto list = add<ui::TableView>({0, 64, 375, 500});
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 200));
    auto pager = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 375, 180));
    pager->setPagingEnabled(true);
    pager->setContentSize({375 * 2, 180});
    std::vector<std::shared_ptr<ui::Button>> icons;
    for (const auto& [title, x, y] : std::vector<std::tuple<std::string, double, double>>{
             {"超市", 0, 0}, {"洗衣", 94, 0}, {"保洁", 0, 90}, {"社区活动", 375, 0}}) {
        icons.push_back(std::make_shared<ui::Button>(ui::Rect(x, y, 94, 90)));
        icons.back()->setTitle(title);
        icons.back()->addAction(ui::TouchUpInside, [](ui::Control&) {});
        pager->addSubview(icons.back());
    }
    header->addSubview(pager);
    auto dots = std::make_shared<ui::PageControl>(ui::Rect(0, 180, 375, 20));
    dots->setNumberOfPages(2);
    header->addSubview(dots);
    list->setTableHeaderView(header);
    list->setDataSource(&rows);
    list->reloadData();
    window->layoutIfNeeded();

    // The second page's icon lies on the first line of the pager, above the last icon of the first page.
    ASSERT_TRUE(host::KeyFocus::focus(*icons[2], true));
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), icons[3].get());
    EXPECT_EQ(pager->contentOffset().x, 375);
    EXPECT_EQ(list->contentOffset().y, 0);
    press({Qt::Key_Backtab, kShift});
    EXPECT_EQ(host::KeyFocus::focused(), icons[2].get());
    EXPECT_EQ(pager->contentOffset().x, 0);
}

// Pages of tabs, the one shown empty: the text that says so is read, not the rows of the other tabs' pages.
TEST_F(KeyInputTest, AnEmptyPageSaysWhyAndLeavesTheOtherPagesToPaging) {
    int pressed = 0;
    auto pages = add<ui::ScrollView>({0, 100, 375, 400});
    pages->setPagingEnabled(true);
    pages->setContentSize({375 * 2, 400});
    auto row = std::make_shared<ui::Button>(ui::Rect(0, 0, 375, 60));
    row->setTitle(std::string("order"));
    row->addAction(ui::TouchUpInside, [&pressed](ui::Control&) { ++pressed; });
    pages->addSubview(row);
    auto empty = std::make_shared<ui::Label>(ui::Rect(375, 200, 375, 20));
    empty->setText("暂无相应订单");
    ui::setAccessibilityTraits(*empty, ui::AccessibilityTraitSummaryElement);
    pages->addSubview(empty);
    pages->setContentOffset({375, 0});
    EXPECT_EQ(host::KeyFocus::chain(*window), std::vector<ui::View*>{empty.get()});
    pages->setContentOffset({0, 0});
    EXPECT_EQ(host::KeyFocus::chain(*window), std::vector<ui::View*>{row.get()});
}

TEST_F(KeyInputTest, TheFieldKeepsTheKeyboardAfterARefusedSubmit) {
    Limit form;
    auto password = add<ui::TextField>({10, 160, 300, 40});
    password->setDelegate(&form);
    press({Qt::Key_Tab});
    type("654321");
    press({Qt::Key_Return});
    EXPECT_EQ(form.returns, 1);
    EXPECT_FALSE(password->isFirstResponder());
    // The second Return reaches the form again, and typing goes on in the field.
    press({Qt::Key_Return});
    EXPECT_EQ(form.returns, 2);
    press({Qt::Key_Backspace});
    EXPECT_EQ(password->text(), "65432");
    // Once a click has gone elsewhere, the input the screen let go of stays let go of.
    password->resignFirstResponder();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(300, 600), QPointF(300, 600), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hostWindow.get(), &click);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(300, 600), QPointF(300, 600), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(hostWindow.get(), &release);
    type("9");
    EXPECT_EQ(password->text(), "65432");
}

TEST_F(KeyInputTest, ReturnInAFormItsScreenLeavesAloneMovesOnAndThenSubmits) {
    int asked = 0;
    int submitted = 0;
    auto mobile = add<ui::TextField>({10, 100, 200, 40});
    addButton({220, 100, 90, 40}, "验证", &asked);  // beside the number, not below it
    auto code = add<ui::TextField>({10, 150, 300, 40});
    auto submit = addButton({10, 220, 300, 40}, "提交", &submitted);
    press({Qt::Key_Tab});
    type("13800000000");
    press({Qt::Key_Return});
    EXPECT_TRUE(code->isFirstResponder());
    type("123456");
    submit->setEnabled(false);  // a form not complete yet refuses
    press({Qt::Key_Return});
    EXPECT_EQ(submitted, 0);
    submit->setEnabled(true);
    press({Qt::Key_Return});
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(mobile->text(), "13800000000");
    // A field whose screen answers Return itself is left to it.
    Limit own;
    code->setDelegate(&own);
    code->becomeFirstResponder();
    press({Qt::Key_Return});
    EXPECT_EQ(own.returns, 1);
    EXPECT_EQ(submitted, 1);
}

TEST_F(KeyInputTest, ReturnAndEscapeAnswerAnAlert) {
    struct Case {
        const char* what;
        std::vector<std::string> others;
        int key;
        std::string pressed;
        std::int64_t destructive = -1;
    };
    const std::vector<Case> cases = {
        {"return takes the default answer", {"确定"}, Qt::Key_Return, "确定"},
        {"escape cancels", {"确定"}, Qt::Key_Escape, "取消"},
        {"return with more answers takes the first", {"拨打", "复制"}, Qt::Key_Return, "拨打"},
        {"return never throws the typing away", {"退出编辑"}, Qt::Key_Return, "取消", 1},
    };
    for (const Case& c : cases) {
        auto alert = std::make_shared<ui::AlertView>("", "是否要确认收货", "取消", c.others);
        alert->setDestructiveButtonIndex(c.destructive);
        std::string answered;
        for (std::int64_t i = 0; i < alert->numberOfButtons(); ++i) {
            alert->setButtonBlock(i, [&answered, title = alert->buttonTitleAtIndex(i)] { answered = title; });
        }
        alert->show();
        TestDriver::advance(1.0);
        press({c.key});
        TestDriver::advance(1.0);
        EXPECT_EQ(answered, c.pressed) << c.what;
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty()) << c.what;
    }
    auto sheet = std::make_shared<ui::ActionSheet>("", "取消", "", std::vector<std::string>{"拍照"});
    bool cancelled = false;
    sheet->showInView(window.get());
    sheet->setButtonBlock(sheet->cancelButtonIndex(), [&] { cancelled = true; });
    TestDriver::advance(1.0);
    press({Qt::Key_Escape});
    TestDriver::advance(1.0);
    EXPECT_TRUE(cancelled);
}

TEST_F(KeyInputTest, TabStaysInsideAnAlertAndEscapeGoesBackAScreen) {
    int pressed = 0;
    addButton({10, 300, 300, 40}, "under", &pressed);
    auto alert = std::make_shared<ui::AlertView>("", "删除地址?", "取消", std::vector<std::string>{"确定"});
    alert->show();
    TestDriver::advance(1.0);
    const std::vector<ui::View*> chain = host::KeyFocus::chain(*window);
    ASSERT_EQ(chain.size(), 2u);
    for (ui::View* v : chain) EXPECT_TRUE(v->isDescendantOf(alert.get()));
    press({Qt::Key_Escape});
    TestDriver::advance(1.0);

    auto first = std::make_shared<ui::ViewController>();
    auto nav = std::make_shared<ui::NavigationController>(first);
    content->addSubview(nav->view());
    nav->view()->setFrame(window->bounds());
    auto second = std::make_shared<ui::ViewController>();
    second->setTitle("订单详情");
    nav->pushViewController(second, false);
    TestDriver::advance(1.0);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    press({Qt::Key_Escape});
    TestDriver::advance(1.0);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // At the first screen Escape has nowhere to go.
    EXPECT_FALSE(host::KeyInput::goBack(*window));
}

// Escape runs the screen's own way back: the button it put in the back button's place, after any spacer, and
// of a back button beside a close button the back button.
TEST_F(KeyInputTest, EscapePressesTheButtonAScreenPutInPlaceOfTheBackButton) {
    struct Case {
        const char* what;
        bool spacer;
        bool withClose;
        const char* pressed;
    };
    const std::vector<Case> cases = {
        {"a close button after a spacer (购买成功)", true, false, "lead"},
        {"a back button beside a close button (a web page over a web page)", false, true, "lead"},
        {"both after a spacer", true, true, "lead"},
    };
    for (const Case& c : cases) {
        auto first = std::make_shared<ui::ViewController>();
        auto nav = std::make_shared<ui::NavigationController>(first);
        content->addSubview(nav->view());
        nav->view()->setFrame(window->bounds());
        auto second = std::make_shared<ui::ViewController>();
        second->setTitle("活动规则");
        std::vector<std::string> pressed;
        auto pair = std::make_shared<ui::View>(ui::Rect(0, 0, c.withClose ? 64 : 32, 44));
        const auto button = [&](const char* name, double x) {
            auto b = std::make_shared<ui::Button>(ui::Rect(x, 0, 32, 44));
            b->setTitle(std::string(name));
            b->addAction(ui::TouchUpInside, [&pressed, name](ui::Control&) { pressed.emplace_back(name); });
            pair->addSubview(b);
        };
        button("lead", 0);
        if (c.withClose) button("close", 32);
        ui::NavigationItem::Items items;
        if (c.spacer) items.push_back(ui::BarButtonItem::fixedSpace(-10));
        items.push_back(ui::BarButtonItem::withCustomView(c.withClose ? pair : pair->subviews().front()));
        second->navigationItem().setLeftBarButtonItems(items);
        nav->pushViewController(second, false);
        TestDriver::advance(1.0);
        press({Qt::Key_Escape});
        TestDriver::advance(1.0);
        EXPECT_EQ(pressed, std::vector<std::string>{c.pressed}) << c.what;
        EXPECT_EQ(nav->viewControllers().size(), 2u) << c.what << ": the button decides, the stack stays";
        nav->view()->removeFromSuperview();
    }
}

TEST_F(KeyInputTest, EscapeClosesWhatLiesOverTheScreenAsItsCloseControlDoes) {
    auto first = std::make_shared<ui::ViewController>();
    auto nav = std::make_shared<ui::NavigationController>(first);
    content->addSubview(nav->view());
    nav->view()->setFrame(window->bounds());
    auto second = std::make_shared<ui::ViewController>();
    second->setTitle("申请售后");
    nav->pushViewController(second, false);
    TestDriver::advance(1.0);
    ASSERT_EQ(nav->viewControllers().size(), 2u);

    struct Case {
        const char* what;
        std::function<std::shared_ptr<PopUp>()> show;
    };
    const std::vector<Case> cases = {
        {"a pop-up added to the window over the screens",
         [&] {
             auto popUp = std::make_shared<PopUp>(window->bounds());
             window->addSubview(popUp);
             return popUp;
         }},
        {"a sheet the screen put in its own view",
         [&] {
             auto popUp = std::make_shared<PopUp>(second->view()->bounds());
             second->view()->addSubview(popUp);
             return popUp;
         }},
        {"a small pop-up off the middle that holds the keyboard's focus",
         [&] {
             auto popUp = std::make_shared<PopUp>(ui::Rect(20, 500, 300, 80));
             auto close = std::make_shared<ui::Button>(ui::Rect(250, 10, 40, 40));
             close->addAction(ui::TouchUpInside, [](ui::Control&) {});
             popUp->addSubview(close);
             window->addSubview(popUp);
             EXPECT_TRUE(host::KeyFocus::focus(*close, true));
             return popUp;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<PopUp> popUp = c.show();
        EXPECT_TRUE(press({Qt::Key_Escape}));
        TestDriver::advance(1.0);
        EXPECT_EQ(popUp->closed, 1);
        EXPECT_EQ(popUp->superview(), nullptr);
        EXPECT_EQ(nav->viewControllers().size(), 2u) << "went back under it";
    }

    // Something over the screen that does not close this way keeps Escape from going back under it, as it
    // keeps a finger from the back button.
    auto cover = std::make_shared<ui::Control>(window->bounds());
    cover->addAction(ui::TouchUpInside, [](ui::Control&) {});
    window->addSubview(cover);
    EXPECT_FALSE(host::KeyInput::goBack(*window));
    TestDriver::advance(1.0);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    cover->removeFromSuperview();
    press({Qt::Key_Escape});
    TestDriver::advance(1.0);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(KeyInputTest, AViewThatTakesKeysAsTheyComeGetsEveryKeyButEscape) {
    int pressed = 0;
    addButton({10, 40, 300, 40}, "上面", &pressed);
    auto page = add<KeyTaker>({0, 100, 375, 400});
    // Tab reaches it after the button above, and it takes the keys from then on.
    press({Qt::Key_Tab});
    press({Qt::Key_Tab});
    ASSERT_TRUE(page->isFirstResponder());
    EXPECT_EQ(host::KeyFocus::ringRect(), page->frame());

    using K = ui::KeyPress::Key;
    struct Case {
        const char* what;
        Key key;
        K expected;
        std::string characters = {};
        bool shift = false;
        bool control = false;
    };
    const std::vector<Case> cases = {
        {"a letter", {Qt::Key_A, Qt::NoModifier, "a"}, K::Character, "a"},
        {"a capital", {Qt::Key_A, kShift, "A"}, K::Character, "A", true},
        {"a Han character", {0, Qt::NoModifier, "翠"}, K::Character, "翠"},
        {"a space", {Qt::Key_Space, Qt::NoModifier, " "}, K::Character, " "},
        {"Backspace", {Qt::Key_Backspace, Qt::NoModifier, "\b"}, K::Backspace},
        {"Delete", {Qt::Key_Delete}, K::Delete},
        {"Return", {Qt::Key_Return, Qt::NoModifier, "\r"}, K::Return},
        {"Enter", {Qt::Key_Enter, Qt::KeypadModifier, "\r"}, K::Return},
        {"Tab", {Qt::Key_Tab, Qt::NoModifier, "\t"}, K::Tab},
        {"Shift+Tab", {Qt::Key_Backtab, kShift}, K::Tab, "", true},
        {"Shift+Left", {Qt::Key_Left, kShift}, K::Left, "", true},
        {"End", {Qt::Key_End}, K::End},
        {"Ctrl+A", {Qt::Key_A, kCtrl, "\x01"}, K::Character, "a", false, true},
        {"Ctrl+V", {Qt::Key_V, kCtrl, "\x16"}, K::Character, "v", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->presses.clear();
        EXPECT_TRUE(press(c.key));
        ASSERT_EQ(page->presses.size(), 1u);
        const ui::KeyPress& got = page->presses.front();
        EXPECT_EQ(got.key, c.expected);
        EXPECT_EQ(got.characters, c.characters);
        EXPECT_EQ(got.shift, c.shift);
        EXPECT_EQ(got.control, c.control);
        EXPECT_FALSE(got.alt);
    }
    EXPECT_TRUE(page->isFirstResponder()) << "Tab left the page";
    EXPECT_EQ(pressed, 0);

    // A modifier alone is nothing; Escape is the window's (the way back), not the page's.
    page->presses.clear();
    press({Qt::Key_Shift, kShift});
    press({Qt::Key_Escape});
    EXPECT_TRUE(page->presses.empty());

    // While something lies over it (a pop-up, an alert) the keys are the window's again.
    auto cover = std::make_shared<ui::View>(window->bounds());
    auto inside = std::make_shared<ui::Button>(ui::Rect(100, 300, 100, 40));
    inside->addAction(ui::TouchUpInside, [&pressed](ui::Control&) { ++pressed; });
    cover->addSubview(inside);
    window->addSubview(cover);
    press({Qt::Key_Tab});
    press({Qt::Key_Return});
    EXPECT_TRUE(page->presses.empty());
    EXPECT_EQ(pressed, 1);
}

TEST_F(KeyInputTest, TheFocusIsTheFocusedObjectOnTheAccessibilityBus) {
    // The bridge announces an object whose state turns focused (AccessibleTree::follow): the keyboard's
    // focus is that state, for buttons as for fields.
    int pressed = 0;
    auto login = addButton({10, 240, 300, 40}, "登录", &pressed);
    auto phone = add<ui::TextField>({10, 100, 300, 40});
    QAccessibleInterface* phoneObject = host::AccessibleTree::interfaceFor(phone.get());
    QAccessibleInterface* loginObject = host::AccessibleTree::interfaceFor(login.get());
    EXPECT_TRUE(loginObject->state().focusable);
    EXPECT_FALSE(phoneObject->state().focused);
    press({Qt::Key_Tab});
    EXPECT_TRUE(phoneObject->state().focused);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(hostWindow.get())->focusChild(), phoneObject);
    press({Qt::Key_Tab});
    EXPECT_FALSE(phoneObject->state().focused);
    EXPECT_TRUE(loginObject->state().focused);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(hostWindow.get())->focusChild(), loginObject);
}

}  // namespace
