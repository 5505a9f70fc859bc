#include "platform/host/AccessibleTree.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/platform/host/KeyWindowTest.h"

namespace {

// Cities in sections under a title each, as a city list shows them.
class Cities : public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    std::vector<std::string> titles{"热门城市", "其他城市"};
    std::vector<std::vector<std::string>> sections{{"杭州", "宁波"}, {"温州"}};

    std::int64_t numberOfSections(ui::TableView&) override {
        return static_cast<std::int64_t>(sections.size());
    }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override {
        return static_cast<std::int64_t>(sections[static_cast<std::size_t>(section)].size());
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("city");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "city");
        cell->textLabel().setText(
            sections[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)]);
        return cell;
    }
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 26; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override {
        auto title = std::make_shared<ui::Label>(ui::Rect(0, 0, table.bounds().width(), 26));
        title->setText(titles[static_cast<std::size_t>(section)]);
        ui::setAccessibilityTraits(*title, ui::AccessibilityTraitHeader);
        return title;
    }
};

std::vector<std::string> childNames(QAccessibleInterface* node) {
    std::vector<std::string> names;
    for (int i = 0; i < node->childCount(); ++i)
        names.push_back(node->child(i)->text(QAccessible::Name).toStdString());
    return names;
}

class ListObjectsTest : public qvtest::KeyWindowTest {
  protected:
    QAccessibleInterface* objectOf(const ui::View& view) { return host::AccessibleTree::interfaceFor(&view); }
};

// A screen reader counts a list's items and says where an item is among them ("3 of 3") from the objects the
// list holds: they are its rows alone, in their order. Its header, its sections' titles and what else it
// holds are read beside it, after it, as they are drawn over it.
TEST_F(ListObjectsTest, AListHoldsItsRowsAloneAndWhatElseItHoldsIsReadBeforeIt) {
    Cities cities;
    auto list = add<ui::TableView>({0, 100, 375, 400});
    auto header = std::make_shared<ui::Label>(ui::Rect(0, 0, 375, 60));
    header->setText("杭州 当前定位");
    list->setTableHeaderView(header);
    list->setDataSource(&cities);
    list->setDelegate(&cities);
    list->reloadData();
    list->layoutIfNeeded();

    QAccessibleInterface* rows = objectOf(*list);
    ASSERT_EQ(rows->role(), QAccessible::List);
    EXPECT_EQ(childNames(rows), (std::vector<std::string>{"杭州", "宁波", "温州"}));
    QAccessibleInterface* third = rows->child(2);
    EXPECT_EQ(rows->indexOfChild(third), 2);
    EXPECT_EQ(third->parent(), rows);

    QAccessibleInterface* screen = rows->parent();
    EXPECT_EQ(childNames(screen), (std::vector<std::string>{"", "杭州 当前定位", "热门城市", "其他城市"}));
    EXPECT_EQ(screen->child(0), rows);
    QAccessibleInterface* title = objectOf(*list->headerViewForSection(1));
    EXPECT_EQ(title->parent(), screen);
    EXPECT_EQ(screen->indexOfChild(title), 3);
    // What lies at a point is found over the list, as it is drawn.
    const QRect shown = title->rect();
    EXPECT_EQ(screen->childAt(shown.center().x(), shown.center().y()), title);
    EXPECT_EQ(rows->indexOfChild(title), -1);
}

// Cells are reused as the list scrolls: the rows are read in their order, whichever cell shows which.
TEST_F(ListObjectsTest, ScrolledRowsAreReadInTheirOrderWhateverCellsShowThem) {
    Cities cities;
    cities.sections = {{"北京", "上海", "广州", "深圳", "成都", "重庆", "武汉", "西安", "南京", "苏州"}};
    cities.titles = {"城市"};
    auto list = add<ui::TableView>({0, 100, 375, 120});
    list->setRowHeight(44);
    list->setDataSource(&cities);
    list->setDelegate(&cities);
    list->reloadData();
    list->layoutIfNeeded();
    list->setContentOffset({0, 44 * 5});
    list->layoutIfNeeded();

    const std::vector<std::string> names = childNames(objectOf(*list));
    ASSERT_FALSE(names.empty());
    const auto& all = cities.sections[0];
    const auto first = std::find(all.begin(), all.end(), names.front());
    ASSERT_NE(first, all.end());
    EXPECT_EQ(names, std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(names.size())));
}

}  // namespace
