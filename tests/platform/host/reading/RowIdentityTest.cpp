// The item a row of a list shows, known again after the list reloads: by most of what only its row read, so
// that another item's row that reads as much as half of it (the same address, a booking for the same hour)
// is not taken for it, and the item's own row in a new state is.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/reading/RowIdentity.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/text/Label.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using Texts = std::vector<std::string>;

// Rows of four texts each.
class Parcels : public ui::TableViewDataSource {
  public:
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override {
        return static_cast<std::int64_t>(rows.size());
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("parcel");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "parcel");
            for (int line = 0; line < 4; ++line) {
                auto label = std::make_shared<ui::Label>(ui::Rect{10, 20.0 * line, 300, 20});
                cell->contentView().addSubview(label);
            }
        }
        const Texts& texts = rows[static_cast<std::size_t>(path.row)];
        for (std::size_t line = 0; line < 4; ++line)
            dynamic_cast<ui::Label&>(*cell->contentView().subviews()[line]).setText(texts[line]);
        return cell;
    }

    std::vector<Texts> rows;
};

class RowIdentityTest : public qvtest::KeyWindowTest {
  protected:
    void SetUp() override {
        KeyWindowTest::SetUp();
        table = add<ui::TableView>({0, 64, 375, 500});
        table->setRowHeight(90);
        table->setDataSource(&parcels);
    }
    ui::TableViewCell& row(std::int64_t index) {
        auto cell = table->cellForRow(ui::IndexPath{0, index});
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    void show(std::vector<Texts> rows) {
        parcels.rows = std::move(rows);
        table->reloadData();
        window->layoutIfNeeded();
    }

    Parcels parcels;
    std::shared_ptr<ui::TableView> table;
};

TEST_F(RowIdentityTest, AnotherItemsRowReadingHalfOfWhatOnlyTheItemReadIsNotIt) {
    show({{"运单编号: SF1", "包裹描述: 书籍", "已预约(12月18日 14:20)", "收货地址: 嘉绿苑"},
          {"运单编号: ZT2", "包裹描述: 衣物", "到达时间: 昨天", "收货地址: 翠苑"}});
    const auto item = host::RowIdentity::of(*table, row(0));
    ASSERT_TRUE(item.has_value());
    // Reloaded: the first row shows another parcel booked for the same hour to the same address, the parcel
    // itself signed for below it.
    show({{"运单编号: YD8", "包裹描述: 文件", "已预约(12月18日 14:20)", "收货地址: 嘉绿苑"},
          {"运单编号: SF1", "包裹描述: 书籍", "已签收 (12月18日 13:28)", "收货地址: 嘉绿苑"}});
    EXPECT_FALSE(item->shownBy(row(0)));
    EXPECT_TRUE(item->shownBy(row(1)));
    EXPECT_EQ(item->cell(), &row(1));
}

}  // namespace
