// A strip of options that scrolls sideways, as a shop lays its shelves out: six buttons in a scroll view,
// three and a half showing at a time. A strip that moves only sideways may set the height of its content to
// anything (none at all, less than none so that it never moves up and down): what lies beyond its right edge
// is still brought into view by scrolling it, so a reader finds every option and Tab reaches each in turn.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;

const std::vector<std::string> kShelves = {"新鲜水果", "休闲零食", "酒水饮料",
                                           "日用百货", "粮油调味", "乳品烘焙"};
constexpr double kWidth = 108;
constexpr double kHeight = 44;

class SidewaysStripTest : public qvtest::KeyWindowTest, public ::testing::WithParamInterface<double> {
  protected:
    void SetUp() override {
        qvtest::KeyWindowTest::SetUp();
        strip = add<ui::ScrollView>({0, 100, 375, kHeight});
        for (std::size_t i = 0; i < kShelves.size(); ++i) {
            auto button =
                std::make_shared<ui::Button>(ui::Rect(static_cast<double>(i) * kWidth, 0, kWidth, kHeight));
            button->setTitle(kShelves[i]);
            ui::setAccessibilityTraits(*button, ui::AccessibilityTraitOption);
            button->addAction(ui::TouchUpInside, [this, i](ui::Control&) { chosen.push_back(i); });
            strip->addSubview(button);
        }
        strip->setContentSize({static_cast<double>(kShelves.size()) * kWidth, GetParam()});
        window->layoutIfNeeded();
    }

    std::string focusedName() {
        ui::View* focused = host::KeyFocus::focused();
        return focused != nullptr ? host::ViewRoles::name(*focused) : "(none)";
    }

    std::shared_ptr<ui::ScrollView> strip;
    std::vector<std::size_t> chosen;
};

// The strip holds every option, those beyond its edge too, each saying where it is on the screen.
TEST_P(SidewaysStripTest, AReaderFindsEveryOption) {
    QAccessibleInterface* object = host::AccessibleTree::interfaceFor(strip.get());
    ASSERT_NE(object, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < object->childCount(); ++i) {
        QAccessibleInterface* option = object->child(i);
        EXPECT_EQ(option->role(), QAccessible::RadioButton) << i;
        EXPECT_EQ(option->state().offscreen, i >= 4) << i;
        EXPECT_EQ(object->indexOfChild(option), i);
        names.push_back(option->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, kShelves);
}

// Tab goes from option to option along the strip, which scrolls so that the one with the focus shows whole,
// and out past its last; Shift+Tab comes back the same way. Return chooses the option the focus is on.
TEST_P(SidewaysStripTest, TabReachesEveryOptionAndScrollsItIntoView) {
    std::vector<std::string> forward;
    std::vector<std::string> back;
    for (std::size_t i = 0; i < kShelves.size(); ++i) {
        press(Key{Qt::Key_Tab});
        forward.push_back(focusedName());
        ui::View* focused = host::KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(host::ViewGeometry::visibleRect(*focused), host::ViewGeometry::frameInWindow(*focused))
            << forward.back() << " is not scrolled into view";
    }
    EXPECT_EQ(forward, kShelves);
    EXPECT_GT(strip->contentOffset().x, 0);
    press(Key{Qt::Key_Return});
    EXPECT_EQ(chosen, std::vector<std::size_t>{5});
    for (std::size_t i = 1; i < kShelves.size(); ++i) {
        press(Key{Qt::Key_Tab, qvtest::kShift});
        back.insert(back.begin(), focusedName());
    }
    back.push_back(kShelves.back());
    EXPECT_EQ(back, kShelves);
    EXPECT_EQ(strip->contentOffset().x, 0);
}

// The content's height: less than none (the strip never moves up and down), none, and the strip's own.
INSTANTIATE_TEST_SUITE_P(ContentHeights, SidewaysStripTest, ::testing::Values(-4.0, 0.0, kHeight),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param < 0    ? "LessThanNone"
                                    : info.param == 0 ? "None"
                                                      : "TheStripsOwn";
                         });

}  // namespace
