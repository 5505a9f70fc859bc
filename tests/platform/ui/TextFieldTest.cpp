/*
 * Drives text fields through simulated taps, typing, deletes and input-method compositions, and
 * checks each step against the field's state, the delegate's call log and the keyboard
 * notifications. The fixture puts up one visible window and collects both kinds of keyboard
 * notification in one list, so their relative order can be compared. A typed edit is first offered
 * to the delegate and changes the text if accepted, while marked text enters the field unasked and
 * is offered when it is committed. The keyboard is shared by the whole process, so each test
 * starts and ends by resetting it. The last test runs without the fixture and renders four fields
 * into a screenshot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

using host::TestDriver;

// Records what a field asks and tells its delegate; the answers are set by the test.
class Recorder : public TextFieldDelegate {
  public:
    bool allowBegin = true;
    bool allowClear = true;
    bool allowReturn = true;
    std::size_t maxLength = 0;  // 0: no limit
    // Calls in the order they arrive, compared as whole strings; changing a format here breaks the
    // expectations below.
    std::vector<std::string> calls;

    bool textFieldShouldBeginEditing(TextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }
    bool textFieldShouldChangeCharactersInRange(TextField& field, TextRange range,
                                                const std::string& replacement) override {
        // Logged before the limit is checked, so a refused change leaves an entry as well. A
        // delete of one unit at 4 reads "change 4,1 ''".
        calls.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) +
                        " '" + replacement + "'");
        if (maxLength == 0) return true;
        // Builds the text the edit would leave: what stands before the range, the replacement, and
        // what stands after it. The 1000 only has to exceed the rest of the text. With "abc",
        // range 3,0 and "def" the result has 6 units, so a limit of 5 refuses it.
        const std::string after = Utf16::substring(field.text(), 0, range.location) + replacement +
                                  Utf16::substring(field.text(), range.location + range.length, 1000);
        return Utf16::length(after) <= maxLength;
    }
    bool textFieldShouldClear(TextField&) override {
        calls.push_back("shouldClear");
        return allowClear;
    }
    bool textFieldShouldReturn(TextField&) override {
        calls.push_back("shouldReturn");
        return allowReturn;
    }
};

// Values copied out of a keyboard notification while it is being delivered, so that a test can
// check them after the action has finished.
struct KeyboardEvent {
    std::string name;
    Rect begin;
    Rect end;
    double duration;
};

class TextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset before the observers are added, so that nothing the reset might post gets into
        // this test's log.
        Keyboard::shared().resetForTesting();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        window->setRootView(std::make_shared<View>());
        for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification}) {
            tokens.push_back(core::NotificationCenter::defaultCenter().addObserver(
                name, [this](const core::Notification& n) {
                    keyboard.push_back({n.name, Keyboard::frameBegin(n), Keyboard::frameEnd(n),
                                        Keyboard::animationDuration(n)});
                }));
        }
    }
    void TearDown() override {
        // The focus is given up while all members still exist, since ending the edit calls the
        // delegate and the keyboard observers. The reset after it leaves the shared keyboard clean
        // for the next test.
        window->endEditing(true);
        Keyboard::shared().resetForTesting();
    }

    // Fields are 44 high, so callers keep them apart by passing y values such as 100 and 200;
    // overlapping fields would make a tap ambiguous. The delegate is handed over as a plain
    // pointer and must outlive the field's use of it.
    std::shared_ptr<TextField> addField(double y, TextFieldDelegate* fieldDelegate = nullptr) {
        auto field = std::make_shared<TextField>(Rect(10, y, 300, 44));
        field->setDelegate(fieldDelegate);
        window->rootView()->addSubview(field);
        return field;
    }
    // Names without frames, for tests that check only which notifications came and in what order.
    std::vector<std::string> keyboardNames() const {
        std::vector<std::string> out;
        for (const auto& e : keyboard) out.push_back(e.name);
        return out;
    }

    Recorder delegate;  // outlives the fields, which may still ask it while the window ends editing
    std::shared_ptr<Window> window;
    std::vector<core::ObserverToken> tokens;
    std::vector<KeyboardEvent> keyboard;
};

TEST_F(TextFieldTest, AFieldRefusedByItsDelegateDoesNotBecomeFirstResponder) {
    delegate.allowBegin = false;
    auto field = addField(100, &delegate);
    int began = 0;
    field->addAction(EditingDidBegin, [&](Control&) { ++began; });

    // True although the focus is refused: the result is about the tap, not about what the field
    // made of it.
    EXPECT_TRUE(TestDriver::tap(*field));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_EQ(began, 0);
    EXPECT_TRUE(keyboard.empty());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    // One question from the tap and one from the direct becomeFirstResponder() call. There is no
    // "didBegin", and no "didEnd" for an edit that never started.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"shouldBegin", "shouldBegin"}));
    // Typing goes nowhere.
    EXPECT_FALSE(TestDriver::typeText("abc"));
    EXPECT_EQ(field->text(), "");

    // A field that is refused keeps the focus where it was.
    auto other = addField(200);
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_TRUE(TestDriver::tap(*field));
    EXPECT_TRUE(other->isFirstResponder());
    // The single show belongs to the second field. The refused tap neither hides the keyboard nor
    // announces it again, because the field is asked before the old focus is given up.
    EXPECT_EQ(keyboardNames(), std::vector<std::string>{Keyboard::kWillShowNotification});
}

TEST_F(TextFieldTest, TappingAFieldBeginsEditingAndBringsUpTheKeyboard) {
    auto field = addField(100, &delegate);
    std::vector<std::string> events;
    field->addAction(EditingDidBegin, [&](Control&) { events.push_back("begin"); });
    field->addAction(EditingDidEnd, [&](Control&) { events.push_back("end"); });

    EXPECT_TRUE(TestDriver::tap(*field));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    ASSERT_EQ(keyboard.size(), 1u);
    EXPECT_EQ(keyboard[0].name, Keyboard::kWillShowNotification);
    // The top edge is at 667 - 258 = 409, so the keyboard ends flush with the bottom at 667. It
    // starts with its top at 667, which is wholly below that edge.
    EXPECT_EQ(keyboard[0].end, Rect(0, 667 - 258, 375, 258));
    EXPECT_EQ(keyboard[0].begin.y(), 667);
    EXPECT_DOUBLE_EQ(keyboard[0].duration, 0.25);

    window->endEditing(true);
    EXPECT_FALSE(field->isFirstResponder());
    ASSERT_EQ(keyboard.size(), 2u);
    EXPECT_EQ(keyboard[1].name, Keyboard::kWillHideNotification);
    // Hiding runs the same path backwards: it begins at the frame where showing ended.
    EXPECT_EQ(keyboard[1].begin, Rect(0, 667 - 258, 375, 258));
    EXPECT_EQ(keyboard[1].end.y(), 667);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    // The question comes before the edit and the two reports follow it. Control events and
    // delegate calls go to separate lists, so their order relative to each other is not checked.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"shouldBegin", "didBegin", "didEnd"}));
}

TEST_F(TextFieldTest, MovingTheFocusBetweenFieldsShowsAgainWithoutHiding) {
    auto name = addField(100);
    auto phone = addField(200);
    phone->setKeyboardType(KeyboardType::NumberPad);

    ASSERT_TRUE(name->becomeFirstResponder());
    // Tapping the second field takes the focus from the first with no explicit resign in between.
    ASSERT_TRUE(TestDriver::tap(*phone));
    EXPECT_TRUE(phone->isFirstResponder());
    EXPECT_FALSE(name->isEditing());
    ASSERT_EQ(keyboardNames(),
              (std::vector<std::string>{Keyboard::kWillShowNotification, Keyboard::kWillShowNotification}));
    // The number pad is lower than the text keyboard.
    EXPECT_EQ(keyboard[1].begin, Rect(0, 667 - 258, 375, 258));
    // The top edge drops from 409 to 667 - 216 = 451, and the second show starts from the frame
    // the first one ended with.
    EXPECT_EQ(keyboard[1].end, Rect(0, 667 - 216, 375, 216));

    // A field taken out of the window gives the focus up, and the keyboard goes down.
    phone->removeFromSuperview();
    EXPECT_FALSE(phone->isFirstResponder());
    EXPECT_EQ(keyboardNames().back(), Keyboard::kWillHideNotification);
    EXPECT_EQ(keyboard.size(), 3u);
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, TypedChangesGoThroughTheDelegateWhichMayRefuseThem) {
    delegate.maxLength = 5;
    auto field = addField(100, &delegate);
    int changed = 0;
    field->addAction(EditingChanged, [&](Control&) { ++changed; });
    ASSERT_TRUE(field->becomeFirstResponder());
    // Drops the "shouldBegin" and "didBegin" entries, leaving only changes to compare.
    delegate.calls.clear();

    // The steps run on one field and build on each other, so their order matters. The changes
    // member is the running total of change events, not the count for that step.
    struct Step {
        const char* type;  // text to type, or "<del>"
        const char* expected;
        int changes;
    };
    // With a limit of 5, "abc" plus "de" makes exactly 5 and passes. After the delete 4 units are
    // left, so "名字" would make 6 and is refused as a whole, while "名" makes 5 and goes in.
    const Step steps[] = {
        {"abc", "abc", 1},   {"def", "abc", 1},                          // would make six: refused
        {"de", "abcde", 2},  {"<del>", "abcd", 3}, {"名字", "abcd", 3},  // refused
        {"名", "abcd名", 4},
    };
    for (const auto& step : steps) {
        // Compared as a std::string, because comparing two char pointers would compare addresses.
        if (std::string(step.type) == "<del>") {
            EXPECT_TRUE(TestDriver::pressDelete());
        } else {
            // True for refused text too: the field handled the input even though its delegate
            // turned it down.
            EXPECT_TRUE(TestDriver::typeText(step.type));
        }
        EXPECT_EQ(field->text(), step.expected) << step.type;
        EXPECT_EQ(changed, step.changes) << step.type;
    }
    // Each typed string is offered as one change, however many characters it has. The delete is
    // offered as the range of the last unit with an empty replacement.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"change 0,0 'abc'", "change 3,0 'def'", "change 3,0 'de'",
                                        "change 4,1 ''", "change 4,0 '名字'", "change 4,0 '名'"}));
    // Setting the text is not an edit: no event, no question.
    field->setText("xyz");
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(delegate.calls.size(), 6u);
}

TEST_F(TextFieldTest, ANumberPadTypesDigitsOnly) {
    auto field = addField(100);
    field->setKeyboardType(KeyboardType::NumberPad);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(TestDriver::typeText("138"));
    EXPECT_FALSE(TestDriver::typeText("a"));
    // One character outside the digits refuses the whole string; "1" and "5" are not picked out of
    // it, as the unchanged text below shows.
    EXPECT_FALSE(TestDriver::typeText("1.5"));
    EXPECT_EQ(field->text(), "138");
}

TEST_F(TextFieldTest, MarkedTextStandsInTheFieldUntilTheInputMethodCommits) {
    auto field = addField(100, &delegate);
    // Filled from inside the event, so it shows the state a listener sees at that moment and not
    // just the final one.
    std::vector<std::pair<std::string, bool>> changes;  // text and whether marked, at each editing change
    field->addAction(EditingChanged,
                     [&](Control&) { changes.emplace_back(field->text(), field->hasMarkedText()); });
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(TestDriver::typeText("a"));
    delegate.calls.clear();

    EXPECT_TRUE(TestDriver::compose("ni"));
    // Each compose call replaces the previous marked text instead of adding to it, giving "a" +
    // "nih" and not "a" + "ni" + "nih".
    EXPECT_TRUE(TestDriver::compose("nih"));
    EXPECT_EQ(field->text(), "anih");
    ASSERT_TRUE(field->markedTextRange().has_value());
    // The marked range starts after the committed "a" and covers the three letters: location 1,
    // length 3.
    EXPECT_EQ(*field->markedTextRange(), (TextRange{1, 3}));
    EXPECT_TRUE(delegate.calls.empty());  // a composition is not offered until it is committed

    // Delete while composing takes back a letter of the composition.
    EXPECT_TRUE(TestDriver::pressDelete());
    EXPECT_EQ(field->text(), "ani");
    EXPECT_TRUE(field->hasMarkedText());

    // Choosing a candidate replaces the letters.
    EXPECT_TRUE(TestDriver::typeText("你"));
    EXPECT_EQ(field->text(), "a你");
    EXPECT_FALSE(field->hasMarkedText());
    // The caret lands behind the committed character, at 2: one unit for "a" and one for "你".
    EXPECT_EQ(field->selectedRange(), (TextRange{2, 0}));
    // The one question covers the marked "ni" at 1,2 and offers the candidate in its place. The
    // delete during the composition was not asked about either, or it would be listed before this.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"change 1,2 '你'"});
    // Listeners hear of every step, including those the delegate is not asked about: the typed
    // letter, two compositions, the delete and the commit.
    const std::vector<std::pair<std::string, bool>> expected{
        {"a", false}, {"ani", true}, {"anih", true}, {"ani", true}, {"a你", false}};
    EXPECT_EQ(changes, expected);

    // Giving up the focus commits a composition as it stands, through the delegate.
    EXPECT_TRUE(TestDriver::compose("hao"));
    delegate.calls.clear();
    window->endEditing(true);
    EXPECT_EQ(field->text(), "a你hao");
    EXPECT_FALSE(field->hasMarkedText());
    // The letters are offered as a replacement for themselves, at 2,3, and this happens before
    // "didEnd", so a delegate that reads the text at the end of editing finds it committed.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"change 2,3 'hao'", "didEnd"}));
}

TEST_F(TextFieldTest, ARefusedCommitDropsTheComposition) {
    delegate.maxLength = 3;
    auto field = addField(100, &delegate);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(TestDriver::typeText("ab"));
    ASSERT_TRUE(TestDriver::compose("zhong"));
    // Seven units stand in a field limited to three, because the limit lives in the delegate and a
    // composition is not put to it.
    EXPECT_EQ(field->text(), "abzhong");
    EXPECT_TRUE(TestDriver::typeText("中国"));
    // The commit would make "ab中国", 4 units against 3. The refusal removes the marked letters as
    // well, so the field falls back to the text before the composition.
    EXPECT_EQ(field->text(), "ab");
    EXPECT_FALSE(field->hasMarkedText());
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndEndsOnExitWhenSomeoneListens) {
    auto field = addField(100, &delegate);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The delegate allows the return here, yet the focus stays: permission alone does not end the
    // edit without a listener for the exit event.
    EXPECT_TRUE(TestDriver::pressReturn());
    EXPECT_TRUE(field->isFirstResponder());  // nobody listens for the exit

    int exits = 0;
    field->addAction(EditingDidEndOnExit, [&](Control&) { ++exits; });
    delegate.allowReturn = false;
    // Now there is a listener but no permission, so the event is not sent. The third press has
    // both, and only that one ends the edit.
    EXPECT_TRUE(TestDriver::pressReturn());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(field->isFirstResponder());

    delegate.allowReturn = true;
    EXPECT_TRUE(TestDriver::pressReturn());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isFirstResponder());
    // The delegate is asked at each of the three presses, whether or not anything follows from it.
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "shouldReturn"), 3);
}

TEST_F(TextFieldTest, TheClearButtonShowsByItsModeAndEmptiesTheField) {
    auto field = addField(100, &delegate);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setText("hello");
    window->layoutIfNeeded();
    // WhileEditing hides the button for now, although the field already has text.
    EXPECT_FALSE(field->isClearButtonShown());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isClearButtonShown());
    // Measured with the button shown; the text gives up part of the field's 300 points to it.
    const double narrowed = field->textRect().width();
    EXPECT_LT(narrowed, 300.0);

    int changed = 0;
    field->addAction(EditingChanged, [&](Control&) { ++changed; });
    delegate.allowClear = false;
    field->clear();
    EXPECT_EQ(field->text(), "hello");

    delegate.allowClear = true;
    // Through a real tap on the button at the right end.
    window->layoutIfNeeded();
    // The point is 16 in from the right edge, 300 - 16 = 284, and 22 down, half of the height. It
    // is converted out of the field's coordinates because tapAt takes a point in the window.
    EXPECT_TRUE(
        TestDriver::tapAt(*window, field->convertPointTo({field->bounds().maxX() - 16, 22}, nullptr)));
    EXPECT_EQ(field->text(), "");
    // One event for the tap; the refused clear() above sent none.
    EXPECT_EQ(changed, 1);
    // The field is still being edited, so it is the empty text that hides the button: the mode
    // alone is not enough to show it.
    EXPECT_FALSE(field->isClearButtonShown());
    EXPECT_TRUE(field->isFirstResponder());

    // Modes against editing.
    struct Case {
        TextFieldViewMode mode;
        bool editing;
        bool shown;
    };
    // The focus carries over from case to case: the field is still focused from the tap when the
    // first one starts, and each case then takes or gives up the focus as it needs.
    const Case cases[] = {
        {TextFieldViewMode::Never, true, false},         {TextFieldViewMode::Always, false, true},
        {TextFieldViewMode::UnlessEditing, false, true}, {TextFieldViewMode::UnlessEditing, true, false},
        {TextFieldViewMode::WhileEditing, false, false},
    };
    for (const auto& c : cases) {
        field->setClearButtonMode(c.mode);
        // The tap emptied the field, and without text the button would stay hidden in every mode.
        field->setText("x");
        if (c.editing) {
            field->becomeFirstResponder();
        } else {
            field->resignFirstResponder();
        }
        // The mode is cast because a scoped enum has no stream output of its own.
        EXPECT_EQ(field->isClearButtonShown(), c.shown) << static_cast<int>(c.mode) << c.editing;
    }
}

TEST_F(TextFieldTest, TheLeftViewShowsByItsModeAndMovesTheText) {
    auto field = addField(100);
    auto pad = std::make_shared<View>(Rect(0, 0, 10, 44));
    field->setLeftView(pad);
    window->layoutIfNeeded();
    EXPECT_EQ(field->textRect().x(), 0);  // mode Never: no room for it
    EXPECT_TRUE(pad->isHidden());

    field->setLeftViewMode(TextFieldViewMode::Always);
    window->layoutIfNeeded();
    EXPECT_FALSE(pad->isHidden());
    // The text starts where the view ends, at its width of 10.
    EXPECT_EQ(field->textRect().x(), 10);
    EXPECT_EQ(pad->frame(), Rect(0, 0, 10, 44));

    field->setLeftViewMode(TextFieldViewMode::UnlessEditing);
    ASSERT_TRUE(field->becomeFirstResponder());
    window->layoutIfNeeded();
    EXPECT_TRUE(pad->isHidden());
    // Once hidden, the view no longer takes up room and the text moves back to the left edge.
    EXPECT_EQ(field->textRect().x(), 0);
}

// The common look of the fields in the screenshot. The plain left view 10 points wide serves as an
// indent for the text.
std::shared_ptr<TextField> shotField(const Rect& frame, const std::string& placeholder) {
    auto field = std::make_shared<TextField>(frame);
    field->setBackgroundColor(Color::white());
    field->setFont(Font::system(15));
    field->setTextColor(Color::rgb255(73, 77, 80));
    field->setPlaceholder(placeholder);
    field->setLeftView(std::make_shared<View>(Rect(0, 0, 10, 44)));
    field->setLeftViewMode(TextFieldViewMode::Always);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    return field;
}

TEST(Shots, TextField) {
    // No fixture here, so the test sets up and resets the shared keyboard itself.
    Keyboard::shared().resetForTesting();
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootView(std::make_shared<View>());
    window->rootView()->setBackgroundColor(Color::rgb255(247, 247, 240));

    auto empty = shotField(Rect(0, 20, 375, 44), "");
    // Takes the place of the empty plain placeholder passed just above.
    empty->setAttributedPlaceholder(
        AttributedString("手机号码", {.font = Font::system(14), .color = Color::white(170.0 / 255.0)}));
    auto secure = shotField(Rect(0, 74, 375, 44), "密码");
    secure->setSecureTextEntry(true);
    secure->setText("secret12");
    auto composing = shotField(Rect(0, 128, 375, 44), "请输入地址");
    auto editing = shotField(Rect(0, 182, 375, 44), "请输入真实姓名");
    for (const auto& f : {empty, secure, composing, editing}) window->rootView()->addSubview(f);

    ASSERT_TRUE(composing->becomeFirstResponder());
    ASSERT_TRUE(TestDriver::typeText("望京"));
    ASSERT_TRUE(TestDriver::compose("soho"));
    // Moving the focus ends the composition in the third field, so only the last field has marked
    // text in the picture.
    ASSERT_TRUE(editing->becomeFirstResponder());  // commits "soho"
    ASSERT_TRUE(TestDriver::typeText("张小明"));
    // Left uncommitted while the picture is taken, which puts typed text, marked text and the
    // clear button into one field.
    ASSERT_TRUE(TestDriver::compose("zhang"));
    EXPECT_TRUE(editing->isClearButtonShown());
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "text_field"));
    // Ends the edit while the window and its fields are still alive.
    window->endEditing(true);
    Keyboard::shared().resetForTesting();
}

}  // namespace
}  // namespace ui
