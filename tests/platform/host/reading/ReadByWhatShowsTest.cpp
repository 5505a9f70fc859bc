// A control is read by what it shows. A field shows its hint only while it holds nothing, and only then is
// the hint read; what it holds shows in the hint's place and is read in its turn (as the value of a field
// typed in, as the name of one read as a button).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/reading/ViewRoles.h"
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

}  // namespace
