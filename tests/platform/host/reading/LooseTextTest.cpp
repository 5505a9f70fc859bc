// Every text a screen shows is heard by keys alone: a text that no stop reads out is a stop of its own, read
// in its turn; a greyed control is a stop read as unavailable, where Return and Space do nothing.
#include "platform/host/reading/LooseText.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using host::FocusChain;
using host::LooseText;
using host::ViewRoles;
using qvtest::Key;

class LooseTextTest : public qvtest::KeyWindowTest {
  public:
    using KeyWindowTest::add;
    using KeyWindowTest::addButton;
    using KeyWindowTest::content;

    std::shared_ptr<ui::Label> addLabel(ui::View& into, const ui::Rect& frame, const std::string& text) {
        auto label = std::make_shared<ui::Label>(frame);
        label->setText(text);
        into.addSubview(label);
        return label;
    }
    bool inChain(const ui::View& view) {
        const auto chain = FocusChain::of(*window);
        return std::find(chain.begin(), chain.end(), &view) != chain.end();
    }
    int pressed = 0;
};

TEST_F(LooseTextTest, ATextNoStopReadsIsAStopOfItsOwn) {
    struct Case {
        const char* what;
        // Puts the label showing "¥29.9" somewhere on the screen; returns it.
        std::function<std::shared_ptr<ui::Label>(LooseTextTest&)> build;
        bool ownStop;
    };
    const std::vector<Case> cases = {
        {"alone on the screen",
         [](LooseTextTest& t) {
             return t.addLabel(*t.content, {10, 100, 200, 30}, "¥29.9");
         },
         true},
        {"in a plain box",
         [](LooseTextTest& t) {
             auto box = t.add<ui::View>({0, 100, 375, 60});
             return t.addLabel(*box, {10, 10, 200, 30}, "¥29.9");
         },
         true},
        {"in a box a tap answers, read as one button by its labels",
         [](LooseTextTest& t) {
             auto box = t.add<ui::Button>({0, 100, 375, 60});
             box->addAction(ui::TouchUpInside, [](ui::Control&) {});
             return t.addLabel(*box, {10, 10, 200, 30}, "¥29.9");
         },
         false},
        {"under a button whose description reads it",
         [](LooseTextTest& t) {
             auto label = t.addLabel(*t.content, {10, 100, 200, 30}, "¥29.9");
             auto button = t.addButton({0, 95, 375, 40}, "", &t.pressed);
             ui::setAccessibilityLabel(*button, "价格");
             return label;
         },
         false},
        {"a heading read in its turn already",
         [](LooseTextTest& t) {
             auto label = t.addLabel(*t.content, {10, 100, 200, 30}, "¥29.9");
             ui::setAccessibilityTraits(*label, ui::AccessibilityTraitHeader);
             return label;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& sub : std::vector(content->subviews())) sub->removeFromSuperview();
        const auto label = c.build(*this);
        window->layoutIfNeeded();
        EXPECT_EQ(LooseText::isStop(*label), c.ownStop);
        if (c.ownStop) {
            EXPECT_TRUE(inChain(*label));
            EXPECT_EQ(ViewRoles::name(*label), "¥29.9");
            EXPECT_EQ(LooseText::carrier(*label), nullptr);
        }
        EXPECT_TRUE(inChain(*label) || LooseText::carrier(*label) != nullptr ||
                    ViewRoles::isReadInTurn(*label));
    }
}

// A row no key stops at: the resident's name and phone on one line, the address on the next after the
// picture of its label (家). Each is read in its turn, the picture by the word it stands for.
TEST_F(LooseTextTest, APictureNamedForAWordIsReadInItsTurnWhereNoStopReadsIt) {
    auto row = add<ui::View>({0, 100, 375, 60});
    auto name = addLabel(*row, {20, 10, 40, 18}, "赵敏");
    auto tag = std::make_shared<ui::ImageView>(ui::Rect(20, 35, 23, 12));
    tag->setImage(ui::Image::named("icon_home"));
    ui::setAccessibilityLabel(*tag, "家");
    row->addSubview(tag);
    auto address = addLabel(*row, {48, 32, 250, 18}, "翠苑一区东苑6栋1单元101室");
    // A picture with no word of its own says nothing.
    auto plain = std::make_shared<ui::ImageView>(ui::Rect(300, 35, 23, 12));
    plain->setImage(ui::Image::named("icon_home"));
    row->addSubview(plain);
    window->layoutIfNeeded();

    const auto chain = FocusChain::of(*window);
    const auto at = [&](const ui::View& v) {
        return std::find(chain.begin(), chain.end(), &v) - chain.begin();
    };
    ASSERT_TRUE(inChain(*tag));
    EXPECT_LT(at(*name), at(*tag));
    EXPECT_EQ(at(*tag) + 1, at(*address));
    EXPECT_FALSE(inChain(*plain));
    QAccessibleInterface* object = host::AccessibleTree::interfaceFor(tag.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->text(QAccessible::Name).toStdString(), "家");

    // In a row a tap answers, the row reads it with its texts.
    auto pressedRow = add<ui::Button>({0, 200, 375, 60});
    pressedRow->addAction(ui::TouchUpInside, [](ui::Control&) {});
    auto inPressed = std::make_shared<ui::ImageView>(ui::Rect(20, 35, 23, 12));
    inPressed->setImage(ui::Image::named("icon_company"));
    ui::setAccessibilityLabel(*inPressed, "公司");
    pressedRow->addSubview(inPressed);
    addLabel(*pressedRow, {48, 32, 250, 18}, "嘉绿苑东苑6栋1单元101室");
    window->layoutIfNeeded();
    EXPECT_FALSE(LooseText::isStop(*inPressed));
    EXPECT_EQ(ViewRoles::name(*pressedRow), "公司 嘉绿苑东苑6栋1单元101室");
}

TEST_F(LooseTextTest, AnAlertsTextsAreSaidAsItComesNotStopsOfTheirOwn) {
    auto alert = std::make_shared<ui::AlertView>("来晚了", "活动已结束", "知道了");
    alert->show();
    window->layoutIfNeeded();
    for (ui::View* stop : FocusChain::of(*window)) {
        EXPECT_FALSE(LooseText::isStop(*stop)) << ViewRoles::name(*stop);
    }
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(LooseTextTest, AGreyedControlIsAStopReadAsUnavailableThatKeysDoNotPress) {
    auto soldOut = addButton({0, 600, 375, 50}, "宝贝已售完", &pressed);
    soldOut->setEnabled(false);
    // A button that shows only a picture says nothing greyed: it is no stop.
    auto picture = addButton({10, 100, 40, 40}, "", &pressed);
    picture->setImage(ui::Image::named("icon_plus"));
    picture->setEnabled(false);
    window->layoutIfNeeded();

    EXPECT_TRUE(ViewRoles::isGreyed(*soldOut));
    EXPECT_FALSE(ViewRoles::isPressable(*soldOut));
    EXPECT_TRUE(inChain(*soldOut));
    EXPECT_FALSE(ViewRoles::isGreyed(*picture));
    EXPECT_FALSE(inChain(*picture));

    QAccessibleInterface* object = host::AccessibleTree::interfaceFor(soldOut.get());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->state().disabled);
    EXPECT_TRUE(object->state().focusable);
    EXPECT_EQ(object->text(QAccessible::Name).toStdString(), "宝贝已售完");

    ASSERT_TRUE(host::KeyFocus::focus(*soldOut, true));
    EXPECT_TRUE(press({Qt::Key_Return}));
    EXPECT_TRUE(press({Qt::Key_Space, Qt::NoModifier, " "}));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(host::KeyFocus::focused(), soldOut.get());

    // Enabled again, it is pressed as before.
    soldOut->setEnabled(true);
    EXPECT_FALSE(ViewRoles::isGreyed(*soldOut));
    EXPECT_TRUE(press({Qt::Key_Return}));
    EXPECT_EQ(pressed, 1);
}

}  // namespace
