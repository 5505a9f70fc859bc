// A strip of segments by keys, as a category page lays one over its shops: six segments in a strip that
// scrolls, three and a half showing at a time.
#include <gtest/gtest.h>

#include <QAccessible>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/SlidingSegmentedSwitch.h"
#include "platform/ui/lists/ScrollView.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;

class SegmentStripTest : public qvtest::KeyWindowTest {
  protected:
    void SetUp() override {
        qvtest::KeyWindowTest::SetUp();
        strip = add<ui::ScrollView>({0, 100, 375, 44});
        segments = ui::SlidingSegmentedSwitch::switchWithStringsArray(
            {"洗衣", "保洁", "维修", "搬家", "家电清洗", "开锁"});
        segments->setFrame({0, 0, 6 * 108, 44});
        segments->setPressedHandler([this](std::size_t index) { chosen.push_back(index); });
        strip->addSubview(segments);
        strip->setContentSize(segments->bounds().size);
        window->layoutIfNeeded();
    }

    std::string focusedName() {
        ui::View* focused = host::KeyFocus::focused();
        return focused != nullptr ? host::ViewRoles::name(*focused) : "(none)";
    }

    std::shared_ptr<ui::ScrollView> strip;
    std::shared_ptr<ui::SlidingSegmentedSwitch> segments;
    std::vector<std::size_t> chosen;
};

// A reader finds a list of page tabs, each segment a tab named by its title, the chosen one selected and
// saying so.
TEST_F(SegmentStripTest, TheSegmentsAreTabsTheChosenOneSelected) {
    QAccessibleInterface* list = host::AccessibleTree::interfaceFor(segments.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    std::vector<std::string> names;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* tab = list->child(i);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->state().selected, i == 0) << i;
        names.push_back(tab->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"洗衣", "保洁", "维修", "搬家", "家电清洗", "开锁"}))
        << "the titles inside the slider are read as well";
    EXPECT_EQ(list->child(0)->text(QAccessible::Description).toStdString(), host::ViewRoles::kShownTab);
    segments->forceSelectedIndex(2, false);
    EXPECT_TRUE(list->child(2)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
}

// Left and Right move the focus one segment at a time, the strip scrolling to show it, and stop at its ends;
// Return and Space choose the segment the focus is on. Up and Down are not the strip's.
TEST_F(SegmentStripTest, TheArrowsMoveOneSegmentAtATimeAndReturnOrSpaceChoosesIt) {
    press(Key{Qt::Key_Tab});
    ASSERT_EQ(focusedName(), "洗衣");
    struct Step {
        Key key;
        std::string focused;
        std::vector<std::size_t> chosen;
    };
    const Key space{Qt::Key_Space, Qt::NoModifier, " "};
    const std::vector<Step> steps = {
        {Key{Qt::Key_Right}, "保洁", {}},
        {Key{Qt::Key_Return}, "保洁", {1}},
        {Key{Qt::Key_Left}, "洗衣", {1}},
        {Key{Qt::Key_Left}, "洗衣", {1}},
        {space, "洗衣", {1, 0}},
        {Key{Qt::Key_Right}, "保洁", {1, 0}},
        {Key{Qt::Key_Right}, "维修", {1, 0}},
        {Key{Qt::Key_Right}, "搬家", {1, 0}},
        {Key{Qt::Key_Right}, "家电清洗", {1, 0}},
        {Key{Qt::Key_Right}, "开锁", {1, 0}},
        {Key{Qt::Key_Right}, "开锁", {1, 0}},
        {Key{Qt::Key_Left}, "家电清洗", {1, 0}},
        {Key{Qt::Key_Return}, "家电清洗", {1, 0, 4}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focused);
        press(step.key);
        EXPECT_EQ(focusedName(), step.focused);
        EXPECT_EQ(chosen, step.chosen);
        ui::View* focused = host::KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(host::KeyFocus::moved(), focused) << "no ring around the segment";
        const ui::Rect shown = host::ViewGeometry::visibleRect(*focused);
        EXPECT_NEAR(shown.width(), focused->bounds().width(), 0.5) << "the segment is not scrolled into view";
    }
    EXPECT_EQ(segments->selectedIndex(), 4u);
}

}  // namespace
