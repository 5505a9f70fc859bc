// The controls that edit a row of a list (the delete control of the editing mode, the delete button it or a
// swipe shows), as the keys and a screen reader meet them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

// Addresses that can be deleted; a confirmed delete removes the row at once.
class Addresses : public ui::TableViewDataSource {
  public:
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override {
        return static_cast<std::int64_t>(names.size());
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("address");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Subtitle, "address");
        cell->textLabel().setText("李小明");
        cell->detailTextLabel()->setText(names[static_cast<std::size_t>(path.row)]);
        return cell;
    }
    bool canEditRow(ui::TableView&, const ui::IndexPath&) override { return true; }
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle,
                            const ui::IndexPath& path) override {
        deleted.push_back(names[static_cast<std::size_t>(path.row)]);
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(path.row));
        table.deleteRows({path});
    }

    std::vector<std::string> names{"翠苑一区东苑3栋", "嘉绿苑西苑8栋", "三墩新苑东苑2栋"};
    std::vector<std::string> deleted;
};

class RowEditControls : public qvtest::KeyWindowTest {
  protected:
    void SetUp() override {
        KeyWindowTest::SetUp();
        table = add<ui::TableView>({0, 64, 375, 500});
        table->setRowHeight(60);
        table->setDataSource(&addresses);
        table->reloadData();
        window->layoutIfNeeded();
    }
    ui::TableViewCell& row(std::int64_t index) {
        auto cell = table->cellForRow(ui::IndexPath{0, index});
        EXPECT_NE(cell, nullptr);
        return *cell;
    }

    Addresses addresses;
    std::shared_ptr<ui::TableView> table;
};

// Each delete control says which row it deletes; no row reads the delete control of its own.
TEST_F(RowEditControls, EachDeleteControlIsNamedByItsRowAndNoRowReadsOne) {
    table->setEditing(true, false);
    window->layoutIfNeeded();
    for (std::int64_t i = 0; i < 3; ++i) {
        const std::string reading = "李小明 " + addresses.names[static_cast<std::size_t>(i)];
        SCOPED_TRACE(reading);
        EXPECT_EQ(host::ViewRoles::name(row(i)), reading);
        ASSERT_NE(row(i).editingControl(), nullptr);
        EXPECT_EQ(host::ViewRoles::name(*row(i).editingControl()), "删除 " + reading);
    }
    // A swipe's delete button too, outside the editing mode.
    table->setEditing(false, false);
    ASSERT_TRUE(table->swipeToDelete(ui::IndexPath{0, 2}));
    ASSERT_NE(row(2).deleteConfirmationButton(), nullptr);
    EXPECT_EQ(host::ViewRoles::name(*row(2).deleteConfirmationButton()), "删除 李小明 三墩新苑东苑2栋");
    EXPECT_EQ(host::ViewRoles::name(row(2)), "李小明 三墩新苑东苑2栋");
}

// By keys: Return on a row's delete control shows its delete button and the focus goes on to it, so that the
// reader hears what it offers; Return there deletes that row and no other.
TEST_F(RowEditControls, TheDeleteButtonAControlShowsTakesTheFocus) {
    table->setEditing(true, false);
    window->layoutIfNeeded();
    ui::View* control = row(1).editingControl();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(host::KeyFocus::reach(*control));
    press({Qt::Key_Return});
    ui::View* button = row(1).deleteConfirmationButton();
    ASSERT_NE(button, nullptr) << "the control showed no delete button";
    EXPECT_EQ(host::KeyFocus::focused(), button) << "the focus stayed behind the delete button it showed";
    EXPECT_EQ(host::KeyFocus::moved(), button) << "its ring is not drawn";
    EXPECT_TRUE(addresses.deleted.empty());
    press({Qt::Key_Return});
    EXPECT_EQ(addresses.deleted, std::vector<std::string>{"嘉绿苑西苑8栋"});
}

}  // namespace
