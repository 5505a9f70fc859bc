/*
 * Checks the sizes and texts of the logistics rows and of the page that lists them. Both cell
 * types compute their row height from a step through a static method, then lay themselves out when
 * given the same step, and the tests hold the two results against each other. Expected heights are
 * measured with the same font and width as the text, so they do not depend on the metrics of one
 * font. The last tests write pictures of the page and the rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Model/ZOPLogisticsDetail.h"
#include "app/Orders/ZOPLogisTableViewCell.h"
#include "app/Orders/ZOPLogisticsViewController.h"
#include "app/Orders/ZOPOrderLogisticsCell.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Long enough to need more than one line at 11 points, the case in which row heights differ.
constexpr const char* kLongStep =
    "【杭州市】快件已到达西湖区翠苑营业部，快递员王师傅（13900000001）正在为您派送，请保持电话畅通，"
    "如有疑问请联系营业部，感谢您的耐心等待";

// Only the text varies. The time is fixed, so the printed time can be compared as a whole string.
ZOPLogisticsDetail step(const std::string& text) {
    ZOPLogisticsDetail detail;
    detail.operateDetail = text;
    detail.operateTime = 1700000000;  // 2023-11-15 06:13:20 in Beijing
    return detail;
}

double width() {
    return ui::Screen::bounds().width();
}

TEST(ZOPLogisTableViewCell, TheRowGrowsWithItsStep) {
    // An empty text adds no height, so this is the part of the row that does not depend on the
    // text. The long step below must come to the same 47 plus its measured height.
    EXPECT_DOUBLE_EQ(ZOPLogisTableViewCell::RQCellHeightWithModel(step("")), 47);
    const double oneLine = ui::Font::system(11).boundingSize("已签收", width() - 60).height;
    const double wrapped = ui::Font::system(11).boundingSize(kLongStep, width() - 60).height;
    // Guards the test itself: on a very wide screen the text could fit on one line, and the
    // comparison below would say nothing about wrapping.
    ASSERT_GT(wrapped, 1.5 * oneLine) << "the long step wraps";
    EXPECT_DOUBLE_EQ(ZOPLogisTableViewCell::RQCellHeightWithModel(step(kLongStep)), wrapped + 47);

    for (const std::string& text : {std::string(), std::string(kLongStep)}) {
        ZOPLogisTableViewCell cell;
        // A new cell shows a placeholder time, so the real time further down can only come from
        // setLogistics.
        EXPECT_EQ(cell.timeL().text(), "1111") << "unfilled";
        cell.setLogistics(step(text));
        const double height = text.empty() ? 0 : wrapped;
        EXPECT_DOUBLE_EQ(cell.descL().frame().height(), height);
        EXPECT_EQ(cell.descL().text(), text);
        // The time moves down with the text: its top is at 12 for an empty step and 12 plus the
        // text height otherwise.
        EXPECT_DOUBLE_EQ(cell.timeL().frame().minY(), 12 + height);
        EXPECT_EQ(cell.timeL().text(), "2023-11-15 06:13:20");
        // The timeline runs from the dot to the row's bottom.
        EXPECT_DOUBLE_EQ(cell.markI().frame().minY(), 17);
        EXPECT_DOUBLE_EQ(cell.bottomLine().frame().minY(), cell.markI().frame().maxY());
        // The line ends exactly at the height the table is told to use. If layout and static
        // height drifted apart, the timeline would show a gap or run past the row.
        EXPECT_DOUBLE_EQ(cell.bottomLine().frame().maxY(),
                         ZOPLogisTableViewCell::RQCellHeightWithModel(step(text)));
        // The upper line is as tall as the dot's top edge is low, 17 in both cases, so the two
        // meet.
        EXPECT_DOUBLE_EQ(cell.topLine().frame().height(), 17);
        EXPECT_DOUBLE_EQ(cell.topLine().frame().minX(), cell.markI().frame().midX());
    }
}

TEST(ZOPOrderLogisticsCell, TheDetailRowMeasuresItsStepAtElevenPoints) {
    ZOPOrderLogisticsCell cell;
    const double textWidth = cell.descL().frame().width();
    EXPECT_DOUBLE_EQ(cell.accessory().frame().maxX(), width() - 7);
    // The text width follows from where the accessory begins, less 20 points, and the height must
    // be measured with this same width.
    EXPECT_DOUBLE_EQ(textWidth, cell.accessory().frame().minX() - 20);
    EXPECT_DOUBLE_EQ(ZOPOrderLogisticsCell::RQCellHeightWithModel(step("")), 45);
    const double wrapped = ui::Font::system(11).boundingSize(kLongStep, textWidth).height;
    EXPECT_DOUBLE_EQ(ZOPOrderLogisticsCell::RQCellHeightWithModel(step(kLongStep)), wrapped + 45);

    cell.setData(std::any(step(kLongStep)));
    ASSERT_TRUE(cell.logistics().has_value());
    // Shown at 14 points on one line, in the height measured at 11.
    EXPECT_EQ(cell.descL().font(), ui::Font::system(14));
    EXPECT_EQ(cell.descL().numberOfLines(), 1);
    EXPECT_DOUBLE_EQ(cell.descL().frame().height(), wrapped);
    EXPECT_DOUBLE_EQ(cell.timeL().frame().minY(), 10 + wrapped);
    EXPECT_EQ(cell.timeL().text(), "2023-11-15 06:13:20");
    // The row is wrapped + 45 high, and 35 + 10 is that same 45, so the accessory sits at the
    // middle of the row.
    EXPECT_DOUBLE_EQ(cell.accessory().frame().midY(), (wrapped + 35 + 10) / 2);

    // The same cell is filled a second time, as happens when rows are reused: the height left by
    // the long step must shrink back to zero.
    cell.setData(std::any(step("")));
    EXPECT_DOUBLE_EQ(cell.descL().frame().height(), 0);
    EXPECT_DOUBLE_EQ(cell.timeL().frame().minY(), 10);
    // Other data is kept but shows nothing new.
    cell.setData(std::any(std::string("no step")));
    // The cell still has the previous step, since a plain string is not a step it can show.
    EXPECT_EQ(cell.logistics()->operateDetail, "");
}

TEST(ZOPLogisticsViewController, TheSkeletonShowsPlaceholdersAndSixEmptyRows) {
    qvtest::ScreenStage stage;
    auto screen = std::make_shared<ZOPLogisticsViewController>();
    screen->setOrderId(12);
    stage.push(screen);
    EXPECT_EQ(screen->title(), "查看物流");
    EXPECT_EQ(screen->stateL().text(), "1111");
    EXPECT_EQ(screen->companyL().text(), "222");
    EXPECT_EQ(screen->expressCodeL().text(), "333");
    EXPECT_EQ(screen->mobileL().text(), "444");
    // Begins at 80 and leaves 10 free at the right, hence the width less 90.
    EXPECT_EQ(screen->stateL().frame(), ui::Rect(80, 10, width() - 90, 18));
    EXPECT_EQ(screen->mobileL().frame(), ui::Rect(80, 56, width() - 90, 14));
    EXPECT_DOUBLE_EQ(screen->headView().frame().height(), 80);
    // The header card lies below the house bar, not under it.
    EXPECT_DOUBLE_EQ(screen->headView().convertPointTo(ui::Point(), nullptr).y,
                     stage.navigation().navigationBar().frame().maxY());
    auto& table = screen->tableView();
    ASSERT_EQ(table.numberOfSections(), 1);
    ASSERT_EQ(table.numberOfRows(0), 6);
    for (std::int64_t row = 0; row < 6; ++row) {
        // Rows here have a fixed height of 60, not the height the cell type computes from a step.
        EXPECT_DOUBLE_EQ(table.rectForRow({0, row}).height(), 60);
        auto* cell = dynamic_cast<ZOPLogisTableViewCell*>(table.cellForRow({0, row}).get());
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->descL().text(), "");
        EXPECT_EQ(cell->timeL().text(), "1111");
        // No step was set, so the texts seen are the ones the cell was created with.
        EXPECT_FALSE(cell->logistics().has_value());
    }
}

TEST(Shots, OrdersLogistics) {
    qvtest::ScreenStage stage;
    stage.push(std::make_shared<ZOPLogisticsViewController>());
    // Passes when the picture can be written. What it shows is not compared here.
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "orders_logistics"));
}

TEST(Shots, OrdersLogisticsRows) {
    auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, width(), 330));
    panel->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    double y = 0;
    // A short and a long step for each cell type, stacked with a gap of 8 points, so that wrapping
    // can be seen side by side.
    for (const char* text : {"已签收，签收人：本人", kLongStep}) {
        auto cell = std::make_shared<ZOPLogisTableViewCell>();
        cell->setLogistics(step(text));
        // The frame is set from the static height, as a table would do it, so a wrong height would
        // show as cut or overlapping content.
        const double height = ZOPLogisTableViewCell::RQCellHeightWithModel(step(text));
        cell->setFrame(ui::Rect(0, y, width(), height));
        panel->addSubview(cell);
        y += height + 8;
    }
    for (const char* text : {"已签收，签收人：本人", kLongStep}) {
        auto cell = std::make_shared<ZOPOrderLogisticsCell>();
        cell->setData(std::any(step(text)));
        const double height = ZOPOrderLogisticsCell::RQCellHeightWithModel(step(text));
        cell->setFrame(ui::Rect(0, y, width(), height));
        cell->setBackgroundColor(ui::Color::white());
        panel->addSubview(cell);
        y += height + 8;
    }
    // The panel is drawn without a stage, so its layout is run by hand before the picture is
    // taken.
    panel->layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(*panel, "orders_logistics_rows"));
}

}  // namespace
