// A control is read by what it shows. A field shows its hint only while it holds nothing, and only then is
// the hint read; what it holds shows in the hint's place and is read in its turn (as the value of a field
// typed in, as the name of one read as a button). A button's picture that the program named for the word it
// stands for (an add button's clock: a sale still to come) is read beside the button's name and with the item
// or row that holds the button, as a stamp over the item's picture is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using host::ViewRoles;

class ReadByWhatShows : public qvtest::KeyWindowTest {
  public:
    // A row of a form: its title at the left when it has one, the field beside it.
    template <typename Field>
    std::shared_ptr<Field> formRow(const std::string& title, const std::string& hint) {
        auto row = add<ui::View>({0, 100, 375, 44});
        if (!title.empty()) {
            auto label = std::make_shared<ui::Label>(ui::Rect(10, 0, 80, 44));
            label->setText(title);
            row->addSubview(label);
        }
        auto field = std::make_shared<Field>(ui::Rect(100, 0, 260, 44));
        field->setPlaceholder(hint);
        row->addSubview(field);
        return field;
    }

    // A goods tile: a title and a price, its own tap where `tapped`, and an add button named with the goods
    // that shows `picture` named `word`.
    std::shared_ptr<ui::View> tile(ui::View& into, const char* picture, const std::string& word,
                                   bool tapped = true) {
        auto view = std::make_shared<ui::View>(ui::Rect(10, 10, 170, 180));
        for (const auto& [y, text] : {std::pair{100.0, "香蕉"}, std::pair{140.0, "¥6.5"}}) {
            auto label = std::make_shared<ui::Label>(ui::Rect(0, y, 120, 30));
            label->setText(text);
            view->addSubview(label);
        }
        add_ = std::make_shared<ui::Button>(ui::Rect(130, 135, 40, 40));
        add_->addAction(ui::TouchUpInside, [](ui::Control&) {});
        ui::setAccessibilityLabel(*add_, "加入购物车 香蕉");
        if (picture != nullptr) add_->setImage(ui::Image::named(picture));
        ui::setAccessibilityLabel(add_->imageView(), word);
        view->addSubview(add_);
        if (tapped)
            view->addGestureRecognizer(
                std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {}));
        into.addSubview(view);
        return view;
    }

    std::shared_ptr<ui::Button> add_;
};

TEST_F(ReadByWhatShows, AFieldsHintIsReadOnlyWhileItHoldsNothing) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ui::View>(ReadByWhatShows&)> field;
        std::string name;
        std::string description;
    };
    const auto typed = [](const char* title, const char* hint, const char* text) {
        return [=](ReadByWhatShows& t) {
            auto field = t.formRow<ui::TextField>(title, hint);
            field->setText(text);
            return std::shared_ptr<ui::View>(field);
        };
    };
    const auto picked = [](const char* title, const char* text) {
        return [=](ReadByWhatShows& t) {
            auto box = t.formRow<ui::PlaceholderTextView>(title, "楼 栋 单元");
            ui::setAccessibilityTrait(*box, ui::AccessibilityTraitButton, true);
            box->setText(text);
            return std::shared_ptr<ui::View>(box);
        };
    };
    const std::vector<Case> cases = {
        {"a hint that says its title, empty", typed("收货人", "请输入收货人姓名", ""), "请输入收货人姓名",
         ""},
        {"a hint that says its title, holding a name", typed("收货人", "请输入收货人姓名", "赵敏"), "收货人",
         ""},
        {"a hint beside a title, empty", typed("联系电话", "请输入收货人手机号", ""), "联系电话",
         "请输入收货人手机号"},
        {"a hint beside a title, holding a number", typed("联系电话", "请输入收货人手机号", "13800000002"),
         "联系电话", ""},
        {"a hint alone, holding a number", typed("", "手机号码", "13800000002"), "", ""},
        {"a field read as a button, empty", picked("", ""), "楼 栋 单元", ""},
        {"a field read as a button, holding the number picked", picked("", "东苑6栋1单元101室"),
         "东苑6栋1单元101室", ""},
        {"a field read as a button beside a title, holding the number picked", picked("门牌", "东苑6栋"),
         "门牌", "东苑6栋"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto field = c.field(*this);
        EXPECT_EQ(ViewRoles::name(*field), c.name);
        EXPECT_EQ(ViewRoles::description(*field), c.description);
        field->superview()->removeFromSuperview();
    }
}

TEST_F(ReadByWhatShows, AButtonsNamedPictureIsReadWithItAndWithTheItemThatHoldsIt) {
    // In a tile, an item of its own: its words come after the tile's texts, and beside the button's name.
    auto item = tile(*content, "icon_back", "即将开始");
    EXPECT_EQ(ViewRoles::kind(*item), host::AccessKind::Item);
    EXPECT_EQ(ViewRoles::name(*item), "香蕉 ¥6.5 即将开始");
    EXPECT_EQ(ViewRoles::name(*add_), "加入购物车 香蕉");
    EXPECT_EQ(ViewRoles::description(*add_), "即将开始");
    // What the button tells of its own says why in its place.
    ui::setAccessibilityValue(*add_, "已售完");
    EXPECT_EQ(ViewRoles::description(*add_), "已售完");
    item->removeFromSuperview();

    // Unnamed, or named while it shows no picture: nothing is read of it.
    for (const auto& [picture, word] :
         {std::pair<const char*, const char*>{"icon_back", ""}, {nullptr, "即将开始"}}) {
        auto bare = tile(*content, picture, word);
        EXPECT_EQ(ViewRoles::name(*bare), "香蕉 ¥6.5");
        EXPECT_EQ(ViewRoles::description(*add_), "");
        bare->removeFromSuperview();
    }

    // In a row that is pressed as a whole, read by all its texts and buttons.
    auto row = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "goods");
    row->setFrame({0, 200, 375, 200});
    content->addSubview(row);
    tile(row->contentView(), "icon_back", "立即抢购", false);
    EXPECT_EQ(ViewRoles::name(*row), "香蕉 ¥6.5 加入购物车 香蕉 立即抢购");

    // A button that shows only its named picture is named by it, and does not tell it twice.
    auto alone = add<ui::Button>({10, 420, 40, 40});
    alone->addAction(ui::TouchUpInside, [](ui::Control&) {});
    alone->setImage(ui::Image::named("icon_back"));
    ui::setAccessibilityLabel(alone->imageView(), "返回");
    EXPECT_EQ(ViewRoles::name(*alone), "返回");
    EXPECT_EQ(ViewRoles::description(*alone), "");
}

}  // namespace
