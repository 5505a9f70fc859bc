/*
 * Puts the shared cells, HUD, empty placeholder and refresh controls on a screen and writes
 * pictures of them under fixed names. In these tests a ShotStage is built, a screen is pushed
 * through show, brought to the wanted state, and handed to shoot. Time passes by advancing the
 * main run loop by fixed amounts, so a picture is taken at a chosen moment of an animation. Few
 * values are asserted along the way; the pictures carry the rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPInfoCell.h"
#include "app/Foundation/ZOPInfoDetailCell.h"
#include "app/Foundation/ZOPTwoLabelCell.h"
#include "app/Foundation/ZOPTwoLabelMoreCell.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/feedback/StatusBarNotification.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

// A settings-like table showing each standard cell.
class ZOPShotCellsViewController : public ZOPBaseTableViewController {
  public:
    std::int64_t numberOfSections(ui::TableView&) override { return 2; }
    // Section 0 must not grow past 3 rows without a longer titles array in cellForRow, which is
    // indexed by the row with no bounds check.
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override { return section == 0 ? 3 : 4; }
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override {
        if (path.section == 0) return 44.0;
        // In section 1 the first row is 50 high, the last (row 3) 47, and rows 1 and 2 are 44.
        return path.row == 0 ? 50.0 : path.row == 3 ? 47.0 : 44.0;
    }
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 12.0; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override {
        if (path.section == 0) {
            auto cell = std::make_shared<ZOPInfoCell>();
            const char* titles[] = {"我的订单", "我的红包", "联系客服"};
            cell->setTitle(titles[path.row], std::nullopt, path.row == 2 ? 3 : 1);
            return cell;
        }
        if (path.row == 0) {
            auto cell = std::make_shared<ZOPInfoDetailCell>();
            cell->setTitle("收货地址", "杭州市西湖区文三路 90 号", 1);
            return cell;
        }
        if (path.row == 1) {
            auto cell = std::make_shared<ZOPTwoLabelCell>();
            cell->leftLabel().setText("当前版本");
            cell->rightLabel().setText("1.4.0");
            return cell;
        }
        if (path.row == 2) {
            auto cell = std::make_shared<ZOPTwoLabelMoreCell>();
            cell->leftLabel().setText("清除缓存");
            cell->rightLabel().setText("12.5M");
            return cell;
        }
        // Reached by row 3 of section 1. No text is set on this cell, yet FoundationStandardCells
        // looks for a message that appears nowhere in this class.
        return std::make_shared<ZOPUnusualCell>();
    }
};

class ZOPShotPlainViewController : public ZOPBaseViewController {};

namespace {

// A navigation stack under a plain root screen, for screenshots (the suite shares its name with plain shot
// tests, so the stage is an object rather than a fixture).
class ShotStage {
  public:
    // Pushes `screen` over the root, with the house bar buttons.
    void show(const std::shared_ptr<ui::ViewController>& screen, const std::string& title) {
        screen->setTitle(title);
        stage.navigation().pushViewController(screen, false);
        rq_addNavBarBackButton(*screen);
        rq_addRightBarButtonItemWithTitle(*screen, "保存", [] {});
        stage.settle();
    }
    void shoot(const std::string& name) {
        // Tests change offsets and states just before a shot without settling, so pending layout
        // has to be carried out here or the picture could show the old positions.
        window.layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(window, name));
    }

    // Declared before window, which refers into it: members are initialised in the order of
    // declaration. plainRoot is static, so it can run before the object is complete.
    qvtest::ScreenStage stage{plainRoot()};
    ui::Window& window = stage.window();

  private:
    static std::shared_ptr<ui::ViewController> plainRoot() {
        auto root = std::make_shared<ZOPShotPlainViewController>();
        root->setTitle("我的");
        return root;
    }
};

TEST(Shots, FoundationStandardCells) {
    ShotStage stage;
    auto screen = std::make_shared<ZOPShotCellsViewController>();
    stage.show(screen, "设置");
    EXPECT_NE(host::TestDriver::findText(stage.window, "不支持的消息类型"), nullptr);
    stage.shoot("foundation_standard_cells");
}

TEST(Shots, FoundationHUD) {
    ShotStage stage;
    auto screen = std::make_shared<ZOPShotCellsViewController>();
    stage.show(screen, "设置");
    hudPostLoading(*screen->view(), "加载中...");
    core::RunLoop::main().advance(0.5);
    stage.shoot("foundation_hud_loading");
    // The loading HUD is taken down before the error is posted to the same view, so the next shot
    // is of the error by itself.
    hudCleanUp(*screen->view(), true);
    hudPostError(*screen->view(), "网络连接失败，请稍后再试");
    core::RunLoop::main().advance(0.5);
    stage.shoot("foundation_hud_error");
    ui::StatusBarNotification::showWithStatus("请求异常", 1.5, ui::StatusBarNotification::Style::Error);
    // Half a second stays short of the 1.5 given to the notification. The error HUD is not cleaned
    // up before this shot.
    core::RunLoop::main().advance(0.5);
    stage.shoot("foundation_status_bar_toast");
}

TEST(Shots, FoundationEmptyPlaceholder) {
    ShotStage stage;
    auto screen = std::make_shared<ZOPBaseTableViewController>();
    stage.show(screen, "我的订单");
    rq_checkEmptyWithType(screen->tableView(), 1, "");
    stage.shoot("foundation_empty_orders");
    // The same table is checked again with another type, so the second shot also covers replacing
    // a placeholder that is already up.
    rq_checkEmptyWithType(screen->tableView(), 7, "网络连接失败");
    stage.shoot("foundation_empty_error");
}

TEST(Shots, FoundationRefreshControls) {
    ShotStage stage;
    auto screen = std::make_shared<ZOPShotCellsViewController>();
    stage.show(screen, "订单");
    auto header = ZOPRefreshHeader::headerWithRefreshingBlock([] {});
    auto footer = ZOPRefershFooter::footerWithRefreshingBlock([] {});
    ui::TableView& table = screen->tableView();
    table.addSubview(header);
    table.addSubview(footer);
    // A negative offset moves the content down by 120 points and uncovers the header above the
    // first row.
    table.setContentOffset(ui::Point(0, -120));
    stage.window.layoutIfNeeded();
    // Moving the offset from code leaves the header idle with its idle text, which is why the
    // Pulling state is set by hand below.
    EXPECT_EQ(header->stateLabel().text(), "下拉可以刷新");
    stage.shoot("foundation_refresh_idle");
    header->setState(ui::RefreshState::Pulling);
    stage.shoot("foundation_refresh_pulling");
    header->setState(ui::RefreshState::Idle);
    // State and offset go back to rest first, so that beginRefreshing starts from an unpulled
    // table.
    table.setContentOffset(ui::Point(0, 0));
    header->beginRefreshing();
    core::RunLoop::main().advance(1.0);
    stage.shoot("foundation_refresh_refreshing");
    header->endRefreshing();
    footer->endRefreshingWithNoMoreData();
    core::RunLoop::main().advance(1.0);
    // The footer sits at the end of the content, so the table is scrolled as far as it goes to
    // bring it into the picture.
    table.setContentOffset(ui::Point(0, table.maximumContentOffset().y));
    stage.shoot("foundation_refresh_no_more_data");
}

}  // namespace
