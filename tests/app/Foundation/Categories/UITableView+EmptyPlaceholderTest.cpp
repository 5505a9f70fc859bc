/*
 * Checks the placeholder shown in an empty table, which is installed as the table's footer view. A
 * type number picks its picture and default text, its size is worked out from the table and header
 * at the time of the call, and a new check replaces the earlier placeholder. Removal puts a plain
 * view in its place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/ZOPTheme.h"

namespace {

TEST(EmptyPlaceholder, PictureAndTextByType) {
    struct Case {
        RQEmptyPlaceholderType type;
        const char* image;
        const char* text;
    };
    // Numbers outside the known types, here 9 and -1, get the same look as 7. Types 0 and 4 share
    // a text but not a picture.
    const Case cases[] = {{0, "rq_empty_page", "没有内容"},
                          {1, "no_order", "暂无相应订单"},
                          {2, "no_message", "没有消息"},
                          {3, "no_hongbao", "没有红包"},
                          {4, "no_package", "没有内容"},
                          {5, "no_shop_car", "空空如也"},
                          {6, "locate_search_fail", "没有搜索结果"},
                          {7, "no_error", "出错了"},
                          {9, "no_error", "出错了"},
                          {-1, "no_error", "出错了"}};
    ui::TableView table(ui::Rect(0, 0, 375, 600));
    for (const Case& c : cases) {
        rq_checkEmptyWithType(table, c.type, "");
        auto placeholder = std::dynamic_pointer_cast<RQTablePlaceholderView>(table.tableFooterView());
        ASSERT_TRUE(placeholder) << c.type;
        EXPECT_EQ(placeholder->label().text(), c.text) << c.type;
        EXPECT_STREQ(rq_emptyPlaceholderLook(c.type).imageName, c.image);
        EXPECT_EQ(placeholder->imageView().image(), ui::Image::named(c.image)) << c.type;
        // Equality alone would also hold if both images were empty, so the picture must be shown
        // to exist.
        EXPECT_FALSE(placeholder->imageView().image().isEmpty()) << c.image;
    }
    // A non-empty message takes the place of the type's default text; the empty one above keeps
    // it.
    rq_checkEmptyWithType(table, 7, "网络连接失败");
    EXPECT_EQ(std::dynamic_pointer_cast<RQTablePlaceholderView>(table.tableFooterView())->label().text(),
              "网络连接失败");
}

TEST(EmptyPlaceholder, FillsTheTableBelowItsHeader) {
    ui::TableView table(ui::Rect(0, 64, 320, 500));
    rq_checkEmptyWithType(table, 0, "");
    EXPECT_EQ(table.tableFooterView()->frame().size, ui::Size(320, 500));
    table.setTableHeaderView(std::make_shared<ui::View>(ui::Rect(0, 0, 320, 100)));
    // The check is run again after the header is added, and the placeholder shrinks to 500 - 100 =
    // 400.
    rq_checkEmptyWithType(table, 0, "");
    EXPECT_EQ(table.tableFooterView()->frame().size, ui::Size(320, 400));
}

TEST(EmptyPlaceholder, ASecondCheckReplacesTheFirstAndRemovalLeavesAPlainFooter) {
    ui::TableView table(ui::Rect(0, 0, 375, 600));
    rq_checkEmptyWithType(table, 1, "");
    // Holding a reference keeps the old placeholder alive, so its missing superview can be checked
    // after the swap.
    auto first = table.tableFooterView();
    rq_checkEmptyWithType(table, 2, "");
    EXPECT_NE(table.tableFooterView(), first);
    EXPECT_EQ(first->superview(), nullptr);
    int placeholders = 0;
    // Counting subviews catches an old placeholder that is no longer the footer but still in the
    // table.
    for (const auto& v : table.subviews())
        placeholders += dynamic_cast<RQTablePlaceholderView*>(v.get()) ? 1 : 0;
    EXPECT_EQ(placeholders, 1);
    rq_removeEmptyView(table);
    ASSERT_TRUE(table.tableFooterView());
    EXPECT_EQ(dynamic_cast<RQTablePlaceholderView*>(table.tableFooterView().get()), nullptr);
    EXPECT_TRUE(table.tableFooterView()->subviews().empty());
}

TEST(EmptyPlaceholder, Layout) {
    RQTablePlaceholderView view(ui::Rect(0, 0, 375, 500));
    // Centred horizontally: (375 - 120) / 2 = 127.5. The picture ends at 60 + 120 = 180, and the
    // label follows 10 points lower at 190.
    EXPECT_EQ(view.imageView().frame(), ui::Rect(127.5, 60, 120, 120));
    EXPECT_EQ(view.imageView().contentMode(), ui::ContentMode::ScaleAspectFill);
    EXPECT_TRUE(view.imageView().clipsToBounds());
    EXPECT_EQ(view.label().frame(), ui::Rect(0, 190, 375, 20));
    EXPECT_EQ(view.label().text(), "傻了吧");
    EXPECT_EQ(view.label().textColor(), theme::greyText());
    EXPECT_EQ(view.label().textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(view.label().font(), ui::Font::system(15));
}

}  // namespace
