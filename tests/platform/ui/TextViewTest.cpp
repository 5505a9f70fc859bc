/*
 * Drives a multi-line text view through the same simulated input as a user would give and checks
 * its text, focus, scrolling and delegate calls. The fixture's view has a delegate that limits the
 * length and takes a line break as the end of editing; tests that need longer text or real line
 * breaks remove it. Each edit is put to the delegate first and reported after it went in, and a
 * refused edit is not reported. The last test checks a placeholder by looking at rendered pixels
 * and then writes a screenshot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

using host::TestDriver;

// A remark box: at most `limit` UTF-16 units (a longer edit is cut to the limit and refused), and a line
// break ends editing instead of going in.
class Remark : public TextViewDelegate {
  public:
    // Public, so that a test can raise the limit in the middle of an edit.
    std::size_t limit = 10;
    bool allowBegin = true;
    std::vector<std::string> calls;

    bool textViewShouldBeginEditing(TextView&) override { return allowBegin; }
    bool textViewShouldChangeTextInRange(TextView& view, TextRange range, const std::string& text) override {
        // Also records the text as it stands at this moment, which shows that the question comes
        // before the change.
        calls.push_back("should " + std::to_string(range.location) + "," + std::to_string(range.length) +
                        " '" + text + "' over '" + view.text() + "'");
        // Checked ahead of the limit, so a return ends editing even when the text is already full.
        // Only a lone line break counts; one inside longer text is handled as ordinary text.
        if (text == "\n") {
            view.resignFirstResponder();
            return false;
        }
        // The large length just means "up to the end" for the short texts used here.
        const std::string after = Utf16::substring(view.text(), 0, range.location) + text +
                                  Utf16::substring(view.text(), range.location + range.length, 100000);
        if (Utf16::length(after) > limit) {
            // Writes the shortened text itself and then returns false, so that the view does not
            // insert the edit on top of it. With a limit of 10, "12345678" plus "abcd" makes 12
            // units and is kept as "12345678ab".
            view.setText(Utf16::substring(after, 0, limit));
            return false;
        }
        return true;
    }
    void textViewDidChange(TextView& view) override { calls.push_back("did '" + view.text() + "'"); }
};

class TextViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Keyboard::shared().resetForTesting();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        window->setRootView(std::make_shared<View>());
        view = std::make_shared<TextView>(Rect(20, 100, 335, 90));
        view->setFont(Font::system(15));
        // Passed as a plain pointer to a member declared before the window and the view, and so
        // destroyed after them.
        view->setDelegate(&remark);
        window->rootView()->addSubview(view);
    }
    void TearDown() override {
        // Done before the members go away, as the view still has its delegate and the window at
        // this point.
        window->endEditing(true);
        Keyboard::shared().resetForTesting();
    }

    Remark remark;
    std::shared_ptr<Window> window;
    std::shared_ptr<TextView> view;
};

TEST_F(TextViewTest, EachChangeIsAskedBeforeAndToldAfter) {
    ASSERT_TRUE(TestDriver::tap(*view));
    ASSERT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_TRUE(TestDriver::typeText("好吃"));
    EXPECT_TRUE(TestDriver::pressDelete());
    EXPECT_EQ(view->text(), "好");
    // Each edit gives a pair of entries. The delete asks for range 1,1 while the text is still
    // "好吃", and the report shows what is left.
    EXPECT_EQ(remark.calls, (std::vector<std::string>{"should 0,0 '好吃' over ''", "did '好吃'",
                                                      "should 1,1 '' over '好吃'", "did '好'"}));
    // Setting the text is not an edit.
    view->setText("abc");
    EXPECT_EQ(remark.calls.size(), 4u);
}

TEST_F(TextViewTest, ADelegateMayCutAnEditToTheLimitAndRefuseIt) {
    ASSERT_TRUE(view->becomeFirstResponder());
    ASSERT_TRUE(TestDriver::typeText("12345678"));
    // Only the edit that goes over the limit should be in the log below.
    remark.calls.clear();
    // True although the delegate refuses the edit: the view did take the input.
    EXPECT_TRUE(TestDriver::typeText("abcd"));
    EXPECT_EQ(view->text(), "12345678ab");
    EXPECT_EQ(remark.calls, std::vector<std::string>{"should 8,0 'abcd' over '12345678'"});  // no did-change
    // Typing goes on from the end of what was kept.
    remark.limit = 20;
    // The delegate changed the text while the view was waiting for its answer, so this shows that
    // the caret followed to the new end, 10.
    EXPECT_TRUE(TestDriver::typeText("!"));
    EXPECT_EQ(view->text(), "12345678ab!");
}

TEST_F(TextViewTest, ALineBreakRefusedByTheDelegateEndsEditing) {
    std::vector<std::string> keyboard;
    // The list the callback writes to is declared before the token and so outlives it.
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        Keyboard::kWillHideNotification, [&](const core::Notification& n) { keyboard.push_back(n.name); });
    ASSERT_TRUE(view->becomeFirstResponder());
    ASSERT_TRUE(TestDriver::typeText("楼"));
    EXPECT_TRUE(TestDriver::pressReturn());
    EXPECT_EQ(view->text(), "楼");
    // The delegate resigned the view from inside its own question, and the view has to cope with
    // losing the focus in the middle of an edit.
    EXPECT_FALSE(view->isFirstResponder());
    // Exactly one hide: giving up the focus this way is not announced twice.
    EXPECT_EQ(keyboard.size(), 1u);

    // Accepted, the line break goes in.
    remark.calls.clear();
    // Without a delegate nobody is asked and every edit is accepted.
    view->setDelegate(nullptr);
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(TestDriver::pressReturn());
    EXPECT_EQ(view->text(), "楼\n");
}

TEST_F(TextViewTest, ARefusedBeginLeavesTheKeyboardDown) {
    remark.allowBegin = false;
    EXPECT_TRUE(TestDriver::tap(*view));
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    // The delegate would allow it again from here on, so the refusal that follows comes from the
    // view not being editable.
    view->setEditable(false);
    remark.allowBegin = true;
    EXPECT_FALSE(view->becomeFirstResponder());
}

TEST_F(TextViewTest, LongTextScrollsToKeepTheCaretInView) {
    // The fixture's delegate would cut the text at 10 units and end editing at the first return.
    view->setDelegate(nullptr);
    ASSERT_TRUE(view->becomeFirstResponder());
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(TestDriver::typeText("第" + std::to_string(i) + "行"));
        ASSERT_TRUE(TestDriver::pressReturn());
    }
    window->layoutIfNeeded();
    // Twelve lines, each followed by a break, leave the caret on an empty thirteenth line, so the
    // content is taller than twelve.
    EXPECT_GT(view->contentSize().height, 12 * Font::system(15).lineHeight());
    // The test has not scrolled, so the offset comes from the view following the caret.
    EXPECT_GT(view->contentOffset().y, 0.0);
    // Half a point is allowed for rounding; the view must not scroll past its end.
    EXPECT_LE(view->contentOffset().y, view->maximumContentOffset().y + 0.5);
    // And the resident can scroll back up.
    view->setContentOffset({0, 0});
    EXPECT_EQ(view->contentOffset().y, 0.0);
}

TEST_F(TextViewTest, FocusMovesFromAFieldToTheTextViewWithoutHiding) {
    std::vector<std::string> keyboard;
    std::vector<core::ObserverToken> tokens;
    for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification}) {
        tokens.push_back(core::NotificationCenter::defaultCenter().addObserver(
            name, [&](const core::Notification& n) { keyboard.push_back(n.name); }));
    }
    auto field = std::make_shared<TextField>(Rect(20, 40, 335, 44));
    window->rootView()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(TestDriver::tap(*view));
    EXPECT_TRUE(view->isFirstResponder());
    window->endEditing(true);
    // Two shows in a row for the two inputs, then one hide when the window ends editing.
    EXPECT_EQ(keyboard,
              (std::vector<std::string>{Keyboard::kWillShowNotification, Keyboard::kWillShowNotification,
                                        Keyboard::kWillHideNotification}));
}

// Whether any pixel of the image's row band [y0, y1) (pixels) is not white.
bool inkIn(const Image& image, int y0, int y1) {
    // The band is also cut at the image's height, so a y1 beyond the end reads no pixels outside
    // it.
    for (int y = y0; y < y1 && y < image.pixelHeight(); ++y) {
        // Skips four columns on each side, which keeps a border drawn around the view from
        // counting as ink.
        for (int x = 4; x < image.pixelWidth() - 4; ++x) {
            // Compares the alpha as well, so a transparent pixel counts as not white.
            if (image.pixel(x, y).argb() != Color::white().argb()) return true;
        }
    }
    return false;
}

TEST(Shots, TextView) {
    Keyboard::shared().resetForTesting();
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootView(std::make_shared<View>());
    window->rootView()->setBackgroundColor(Color::rgb255(247, 247, 240));
    auto hint = std::make_shared<PlaceholderTextView>(Rect(20, 20, 335, 90));
    hint->setFont(Font::system(14));
    hint->setPlaceholder("补充说明");
    hint->setPlaceholderTextColor(Color::rgb255(129, 129, 129));
    hint->layer().setBorderWidth(1);
    hint->layer().setBorderColor(Color::rgb255(255, 205, 0));
    window->rootView()->addSubview(hint);
    window->layoutIfNeeded();
    // The hint shows while the view is empty and goes once there is text.
    EXPECT_TRUE(inkIn(Renderer::snapshot(*hint), 4, 60));
    // A space counts as text but draws nothing, so any ink left in the band could only be the
    // hint.
    hint->setText(" ");
    EXPECT_FALSE(inkIn(Renderer::snapshot(*hint), 4, 60));
    hint->setText("");

    auto remark = std::make_shared<PlaceholderTextView>(Rect(20, 130, 335, 90));
    remark->setFont(Font::system(15));
    remark->setTextColor(Color::rgb255(73, 77, 80));
    remark->setPlaceholder("其他意见或建议");
    window->rootView()->addSubview(remark);
    // From here the text arrives by typing instead of setText(), with a line break between two
    // lines.
    ASSERT_TRUE(remark->becomeFirstResponder());
    ASSERT_TRUE(TestDriver::typeText("送货很快，包装完好。"));
    ASSERT_TRUE(TestDriver::pressReturn());
    ASSERT_TRUE(TestDriver::typeText("下次还会再买"));
    // Stays uncommitted, so the picture shows marked text behind the typed lines.
    ASSERT_TRUE(TestDriver::compose("xie"));
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "text_view"));
    // No fixture cleans up after this test, so the focus and the shared keyboard are put back
    // here.
    window->endEditing(true);
    Keyboard::shared().resetForTesting();
}

}  // namespace
}  // namespace ui
