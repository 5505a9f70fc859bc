#include <gtest/gtest.h>

#include <memory>

#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPInfoCell.h"
#include "app/Foundation/ZOPInfoDetailCell.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPTwoLabelCell.h"
#include "app/Foundation/ZOPTwoLabelMoreCell.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Screen.h"

namespace {

class StandardCellsTest : public ::testing::Test {
  protected:
    void TearDown() override { ui::Screen::setSizeForTesting(std::nullopt); }
};

TEST_F(StandardCellsTest, HeightsAndIdentifiers) {
    EXPECT_DOUBLE_EQ(RQCellHeight<ZOPInfoCell>(), 44.0);
    EXPECT_DOUBLE_EQ(RQCellHeight<ZOPInfoDetailCell>(), 50.0);
    EXPECT_DOUBLE_EQ(RQCellHeight<ZOPTwoLabelCell>(), 44.0);
    EXPECT_DOUBLE_EQ(RQCellHeight<ZOPTwoLabelMoreCell>(), 44.0);
    EXPECT_DOUBLE_EQ(RQCellHeight<ZOPUnusualCell>(), 47.0);
    EXPECT_EQ(RQIdentifier<ZOPTwoLabelMoreCell>(), "ZOPTwoLabelMoreCellIdentifier");
}

TEST_F(StandardCellsTest, InfoCellLayout) {
    ZOPInfoCell cell;
    const ui::Size arrow = ui::Image::named("icon_right_more").size();
    ASSERT_GT(arrow.width, 0.0);
    EXPECT_DOUBLE_EQ(cell.accessory().frame().maxX(), 375 - 7);
    EXPECT_DOUBLE_EQ(cell.accessory().center().y, 22.0);
    EXPECT_EQ(cell.textLabel().font(), ui::Font::system(13));
    EXPECT_EQ(cell.textLabel().textColor(), theme::darkText());
    int lines = 0;
    for (const auto& v : cell.contentView().subviews()) {
        if (v->frame().height() != 0.5) continue;
        ++lines;
        EXPECT_EQ(v->backgroundColor(), theme::hairline());
        EXPECT_DOUBLE_EQ(v->frame().width(), 375.0);
        EXPECT_TRUE(v->frame().y() == 0.0 || v->frame().y() == 44.0) << v->frame().y();
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(StandardCellsTest, InfoCellReusedWithOtherAccessories) {
    ZOPInfoCell cell;
    cell.setTitle("我的订单", std::string("icon_back"), 1);
    EXPECT_EQ(cell.backgroundColor(), ui::Color::white());
    EXPECT_FALSE(cell.accessory().isHidden());
    const ui::Image icon = cell.imageView().image();
    EXPECT_FALSE(icon.isEmpty());

    cell.setTitle("联系客服", std::nullopt, 3);
    EXPECT_EQ(cell.textLabel().text(), "联系客服");
    EXPECT_EQ(cell.accessoryType(), ui::TableViewCell::AccessoryType::Checkmark);
    EXPECT_TRUE(cell.accessory().isHidden());
    EXPECT_EQ(cell.backgroundColor(), ui::Color::rgb255(255, 249, 230));
    EXPECT_EQ(cell.imageView().image(), icon) << "no image name keeps the icon";

    cell.setTitle("我的订单", std::nullopt, 1);
    EXPECT_FALSE(cell.accessory().isHidden());
    EXPECT_EQ(cell.backgroundColor(), ui::Color::white());
    EXPECT_EQ(cell.accessoryType(), ui::TableViewCell::AccessoryType::Checkmark) << "left as it was";
}

TEST_F(StandardCellsTest, InfoDetailCellIsAlwaysSubtitled) {
    ZOPInfoDetailCell cell(ui::TableViewCell::Style::Default, "x");
    EXPECT_EQ(cell.style(), ui::TableViewCell::Style::Subtitle);
    ASSERT_NE(cell.detailTextLabel(), nullptr);
    cell.setTitle("收货地址", "杭州市西湖区", 1);
    cell.setFrame(ui::Rect(0, 0, 375, 50));
    cell.layoutIfNeeded();
    EXPECT_GT(cell.detailTextLabel()->frame().y(), cell.textLabel().frame().y());
    EXPECT_EQ(cell.detailTextLabel()->font(), ui::Font::system(11));
    EXPECT_EQ(cell.detailTextLabel()->textColor(), theme::greyText());
    EXPECT_DOUBLE_EQ(cell.accessory().center().y, 25.0);
    EXPECT_FALSE(cell.accessory().isHidden());
    const ui::Color background = cell.backgroundColor();
    cell.setTitle("收货地址", "", 2);
    EXPECT_TRUE(cell.accessory().isHidden());
    EXPECT_EQ(cell.accessoryType(), ui::TableViewCell::AccessoryType::DetailDisclosureButton);
    EXPECT_EQ(cell.backgroundColor(), background);
}

TEST_F(StandardCellsTest, TwoLabelCellsOnANarrowScreen) {
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    ZOPTwoLabelCell cell;
    EXPECT_EQ(cell.leftLabel().frame(), ui::Rect(10, 0, 150, 44));
    EXPECT_EQ(cell.rightLabel().frame(), ui::Rect(160, 0, 150, 44));
    EXPECT_EQ(cell.rightLabel().textAlignment(), ui::TextAlignment::Right);
    EXPECT_EQ(cell.rightLabel().textColor(), theme::greyText());
    EXPECT_EQ(cell.leftLabel().font(), ui::Font::system(14));
    EXPECT_EQ(cell.selectionStyle(), ui::TableViewCell::SelectionStyle::None);

    ZOPTwoLabelMoreCell more;
    EXPECT_DOUBLE_EQ(more.accessory().frame().maxX(), 313.0);
    EXPECT_DOUBLE_EQ(more.accessory().center().y, 22.0);
    EXPECT_DOUBLE_EQ(more.rightLabel().frame().width(), 150.0);
    EXPECT_DOUBLE_EQ(more.rightLabel().frame().maxX(), more.accessory().frame().x() - 8);
}

TEST_F(StandardCellsTest, UnusualCell) {
    ZOPUnusualCell cell;
    const auto& views = cell.contentView().subviews();
    ASSERT_EQ(views.size(), 3u);
    auto* title = dynamic_cast<ui::Label*>(views[0].get());
    auto* subtitle = dynamic_cast<ui::Label*>(views[1].get());
    ASSERT_TRUE(title && subtitle);
    EXPECT_EQ(title->text(), "不支持的消息类型");
    EXPECT_EQ(title->frame(), ui::Rect(0, 0, 375, 20));
    EXPECT_EQ(title->textColor(), ui::Color::red());
    EXPECT_EQ(subtitle->text(), "请点击查看");
    EXPECT_EQ(subtitle->frame(), ui::Rect(0, 20, 375, 15));
    EXPECT_EQ(views[2]->frame(), ui::Rect(0, 35, 375, 12));
    EXPECT_EQ(views[2]->backgroundColor(), theme::background());
    EXPECT_EQ(views[2]->frame().maxY(), RQCellHeight<ZOPUnusualCell>());
    EXPECT_EQ(cell.selectionStyle(), ui::TableViewCell::SelectionStyle::None);
}

}  // namespace
