/*
 * Exercises alerts and action sheets: which index each button gets, what a press runs, when the
 * views show and when they are gone. An alert shows at once only if there is a key window, so most
 * tests make one first, and one test leaves it out on purpose to see the alert wait. Buttons are
 * pressed by a simulated tap or by title or index. The lists of visible alerts and sheets are
 * shared by the whole program, so a test that shows one also closes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TableViewController.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/SheetButton.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace ui {
namespace {

// A list screen under a navigation bar, for alerts and sheets to be seen over what a resident sees.
class OrderList : public TableViewController {
  public:
    OrderList() { setTitle("我的订单"); }
    std::int64_t numberOfRows(TableView&, std::int64_t) override { return 12; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& path) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Subtitle, "order");
        // Rows count from 0, so the twelve rows run from order 1001 at ¥12.50 to order 1012 at
        // ¥23.50.
        cell->textLabel().setText("新鲜水果 每日到店 · 订单 " + std::to_string(1001 + path.row));
        cell->detailTextLabel()->setText("¥" + std::to_string(12 + path.row) + ".50  待收货");
        return cell;
    }
};

void showScreenBehind(Window& window) {
    WindowRoot::setRootViewController(window,
                                      std::make_shared<NavigationController>(std::make_shared<OrderList>()));
    // Runs the loop one second on, so that work queued by the new root controller is done before
    // the test continues or takes a shot.
    core::RunLoop::main().advance(1);
}

// Records the indices reported to the delegate, in order, so that a press reported twice or under
// a wrong index shows up.
class Clicks : public AlertViewDelegate {
  public:
    std::vector<std::int64_t> clicked;
    void alertViewClickedButtonAtIndex(AlertView&, std::int64_t index) override { clicked.push_back(index); }
};

TEST(AlertView, AButtonBlockRunsOnceAndClosesTheAlert) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto alert = std::make_shared<AlertView>("", "切换城市将清空购物车", "取消");
    int confirmed = 0;
    // The cancel button from the constructor holds index 0, so the first button added gets 1.
    const auto ok = alert->addButton("确定", [&] { ++confirmed; });
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(ok, 1);
    Clicks clicks;
    alert->setDelegate(&clicks);
    alert->show();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);

    // Through a real tap on the button.
    SheetButton* button = nullptr;
    for (auto* b : host::TestDriver::findAll<SheetButton>(*alert)) {
        if (b->title() == "确定") button = b;
    }
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*button));
    EXPECT_EQ(confirmed, 1);
    // The delegate hears of the same press as the block: a button with a block of its own is still
    // reported by index.
    EXPECT_EQ(clicks.clicked, (std::vector<std::int64_t>{1}));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    // A closed alert refuses the press and returns false, and the block does not run again.
    EXPECT_FALSE(alert->pressButton("确定"));
    EXPECT_EQ(confirmed, 1);
}

// An alert asked for before the window is shown (a refusal met while the program starts) waits for the
// window, alive meanwhile, and shows over it when it comes; one dismissed while it waits never shows.
TEST(AlertView, AnAlertAskedForBeforeTheWindowShowsWithTheWindow) {
    // With a key window left over from another test the alerts could show at once, and the waiting
    // would go untested.
    ASSERT_EQ(Window::keyWindow(), nullptr) << "the test needs a program with no window yet";
    auto warning =
        std::make_shared<AlertView>("当前定位服务不可用", "请到“设置->隐私->定位服务”中开启定位", "确定");
    auto withdrawn = std::make_shared<AlertView>("", "切换城市将清空购物车", "取消");
    warning->show();
    withdrawn->show();
    withdrawn->dismissWithClickedButtonIndex(0, false);
    std::weak_ptr<AlertView> waiting = warning;
    // Gives up the test's only strong reference. The weak pointer must stay valid, which proves
    // that the waiting alert is kept alive by something other than its caller.
    warning.reset();
    ASSERT_FALSE(waiting.expired());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());

    auto window = std::make_shared<Window>();
    showScreenBehind(*window);
    window->makeKeyAndVisible();
    const auto shown = AlertView::visibleAlerts();
    // Only the warning may appear, although two alerts were asked for. The checks below make sure
    // that it is the very same object, placed in the new window.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], waiting.lock());
    EXPECT_EQ(shown[0]->superview(), window.get());
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_TRUE(shown[0]->pressButton("确定"));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

// The answer a keyboard's Return gives is never the one that throws something away.
TEST(AlertView, TheDefaultAnswerIsNeverTheDestructiveOne) {
    struct Case {
        const char* what;
        std::string cancel;
        std::vector<std::string> others;
        // -1 stands for no such button, in destructive as in expected.
        std::int64_t destructive;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {"the first other answer", "取消", {"确定", "复制"}, -1, 1},
        {"cancel and a destructive answer: cancel", "继续编辑", {"退出编辑"}, 1, 0},
        {"a destructive first answer is passed over", "取消", {"删除", "保留"}, 1, 2},
        {"no cancel button: the first answer", "", {"确定"}, -1, 0},
        {"the cancel button alone", "好", {}, -1, 0},
        {"a lone destructive answer is no default", "", {"清空"}, 0, -1},
    };
    for (const Case& c : cases) {
        AlertView alert("", "您有尚未保存的地址信息", c.cancel, c.others);
        // Cancel takes index 0 if there is one and the others follow. With "取消", "删除", "保留" and
        // destructive 1, the first other answer is ruled out and the default is 2. With only
        // "退出编辑" at the destructive index 1, no other answer remains and the default falls back to
        // cancel at 0.
        alert.setDestructiveButtonIndex(c.destructive);
        EXPECT_EQ(alert.defaultButtonIndex(), c.expected) << c.what;
    }
}

TEST(ActionSheet, CancelComesLastAndDestructiveFirst) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto sheet =
        std::make_shared<ActionSheet>("分享到", "取消", "删除", std::vector<std::string>{"微信好友"});
    int moments = 0;
    // Added after construction, yet it lands before the cancel button. The order becomes 删除 0,
    // 微信好友 1, 朋友圈 2, 取消 3, unlike an alert, where cancel holds 0.
    sheet->addButton("朋友圈", [&] { ++moments; });
    showScreenBehind(*window);
    sheet->showInView(window.get());
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "朋友圈");
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "action_sheet"));
    EXPECT_TRUE(sheet->pressButton("朋友圈"));
    EXPECT_EQ(moments, 1);
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
}

// A payment app's sheet: every line of its title shows whole, also after the title changed while shown.
TEST(ActionSheet, ATitleOfSeveralLinesShowsEveryLine) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    showScreenBehind(*window);
    auto sheet = std::make_shared<ActionSheet>("微信支付", "取消", "", std::vector<std::string>{"确认支付"});
    sheet->showInView(window.get());
    sheet->setTitle("支付宝\n新鲜水果 每日到店\n¥25.00");
    // The title was changed after the sheet was shown; without this layout the label's bounds
    // could still be those of the old one-line title.
    window->layoutIfNeeded();
    Label* title = nullptr;
    for (auto* label : host::TestDriver::findAll<Label>(*sheet)) {
        // Matching the whole text means that one label carries all three lines.
        if (label->text() == sheet->title()) title = label;
    }
    ASSERT_NE(title, nullptr);
    // Three line heights, rounded up to a whole number: a line height of 15.6 would give 46.8 and
    // so 47.
    const double lines = std::ceil(3 * title->font().lineHeight());
    EXPECT_GE(title->bounds().height(), lines);
    // Measures the text at the label's real width with the height left open. If one of the lines
    // wrapped at that width, the text would need a fourth line and the height would no longer
    // match.
    EXPECT_EQ(title->sizeThatFits(Size(title->bounds().width(), 0)).height, lines);
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "action_sheet_title"));
    // Closes the sheet so that it does not stay among the visible sheets, which the test above
    // expects to find empty.
    sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
}

TEST(Shots, AlertView) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    showScreenBehind(*window);
    auto alert = std::make_shared<AlertView>("您的手机号尚未通过验证", "是否立即验证该手机号?", "取消",
                                             std::vector<std::string>{"确定"});
    alert->show();
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "alert_view"));
    // Takes the alert down again, as other tests count the visible alerts and expect only their
    // own.
    alert->dismissWithClickedButtonIndex(0, false);
}

}  // namespace
}  // namespace ui
