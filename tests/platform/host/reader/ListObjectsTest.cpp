#include "platform/host/reader/AccessibleTree.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/reading/ViewTree.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "tests/platform/host/support/HeardRoles.h"
#include "tests/platform/host/support/KeyWindowTest.h"
#include "tests/platform/host/support/NumberedRows.h"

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

    // A list of rows 44 points high, `height` points of it shown, laid out; `titles` names its sections.
    std::shared_ptr<ui::TableView> laidOutList(double height, ui::TableViewDataSource& rows,
                                               ui::TableViewDelegate* titles = nullptr) {
        auto list = add<ui::TableView>({0, 100, 375, height});
        list->setRowHeight(44);
        list->setDataSource(&rows);
        if (titles != nullptr) list->setDelegate(titles);
        list->reloadData();
        list->layoutIfNeeded();
        return list;
    }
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
    auto list = laidOutList(120, cities, &cities);
    list->setContentOffset({0, 44 * 5});
    list->layoutIfNeeded();

    // Each row is read in its place: the name of the city of its cell, nothing while it has no cell.
    const std::vector<std::string> names = childNames(objectOf(*list));
    const auto& all = cities.sections[0];
    ASSERT_EQ(names.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!names[i].empty()) {
            EXPECT_EQ(names[i], all[i]) << i;
        }
    }
    const auto shown = list->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    for (const ui::IndexPath& path : shown) {
        const auto row = static_cast<std::size_t>(path.row);
        EXPECT_EQ(names[row], all[row]);
    }
}

// A reader says how many items a list has and where one is among them ("8 of 8") from the objects the list
// holds: one for each row of every section, whether its cell is made or it lies out of sight, scrolled or
// not.
TEST_F(ListObjectsTest, EveryRowIsAnItemInItsPlaceWithOrWithoutACell) {
    Cities places;
    places.titles = {"附近", "更多"};
    places.sections = {{"翠苑一区", "翠苑二区", "翠苑三区", "文三路", "古荡"}, {"黄龙", "西溪", "文新"}};
    auto list = laidOutList(150, places, &places);
    QAccessibleInterface* rows = objectOf(*list);
    EXPECT_EQ(rows->childCount(), 8);

    list->setContentOffset({0, list->contentSize().height - list->bounds().height()});
    list->layoutIfNeeded();
    EXPECT_EQ(rows->childCount(), 8);
    ASSERT_NE(list->cellForRow({1, 2}), nullptr);
    QAccessibleInterface* last = objectOf(*list->cellForRow({1, 2}));
    EXPECT_EQ(last->text(QAccessible::Name).toStdString(), "文新");
    EXPECT_EQ(rows->indexOfChild(last), 7);
    EXPECT_EQ(rows->child(7), last);

    // The first row has no cell now: it is an item all the same, in its place, above what shows.
    ASSERT_EQ(list->cellForRow({0, 0}), nullptr);
    QAccessibleInterface* first = rows->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    EXPECT_EQ(first->parent(), rows);
    EXPECT_EQ(rows->indexOfChild(first), 0);
    EXPECT_EQ(rows->child(0), first);
    EXPECT_TRUE(first->state().offscreen);
    EXPECT_FALSE(first->state().invalid);
    EXPECT_LT(first->rect().bottom(), rows->rect().top());

    // Scrolled back, the row's cell is its object again; the stand-in no longer answers for it.
    list->setContentOffset({0, 0});
    list->layoutIfNeeded();
    EXPECT_EQ(rows->child(0)->text(QAccessible::Name).toStdString(), "翠苑一区");
    EXPECT_EQ(rows->indexOfChild(rows->child(0)), 0);
    EXPECT_EQ(rows->indexOfChild(first), -1);
    EXPECT_TRUE(first->state().invalid);
}

// Addresses to choose one of: each row is read as a choice.
class Choices : public qvtest::NumberedRows {
  public:
    using NumberedRows::NumberedRows;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = NumberedRows::cellForRow(table, path);
        ui::setAccessibilityTraits(*cell, ui::AccessibilityTraitOption);
        return cell;
    }
};

// A reader counts a list's items by their role: a row out of sight is read as the rows that show are.
// A strip of pages beside its dots (a banner that turns without end, shown again in copy after copy of its
// pages) holds its pages, as many as the dots count: the page that shows is where the dots say it is,
// whatever copy shows it and whichever neighbours have cells.
TEST_F(ListObjectsTest, AStripBesideItsDotsHoldsItsPagesAsTheDotsCountThem) {
    qvtest::NumberedRows copies("页", 12);  // three copies of four pages
    auto strip = add<ui::TableView>({0, 100, 375, 100});
    strip->setRowHeight(100);
    strip->setPagingEnabled(true);
    strip->setDataSource(&copies);
    strip->reloadData();
    strip->setContentOffset({0, 500});  // the sixth row: the second page of the second copy
    strip->layoutIfNeeded();
    auto dots = add<ui::PageControl>({0, 180, 375, 20});
    dots->setNumberOfPages(4);
    dots->setCurrentPage(1);

    QAccessibleInterface* pages = objectOf(*strip);
    EXPECT_EQ(pages->role(), QAccessible::Pane);
    ASSERT_EQ(pages->childCount(), 4);
    auto shown = strip->cellForRow({0, 5});
    ASSERT_NE(shown, nullptr);
    QAccessibleInterface* page = objectOf(*shown);
    EXPECT_EQ(page->text(QAccessible::Name).toStdString(), "页 6");
    EXPECT_EQ(pages->indexOfChild(page), 1);
    EXPECT_EQ(pages->child(1), page);
    for (const int other : {0, 2, 3}) {
        SCOPED_TRACE(other);
        QAccessibleInterface* beside = pages->child(other);
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(beside->role(), QAccessible::ListItem);
        EXPECT_EQ(pages->indexOfChild(beside), other);
        EXPECT_EQ(beside->parent(), pages);
    }

    // Without dots the strip is read as the pages it has cells for, as before.
    dots->removeFromSuperview();
    EXPECT_EQ(pages->childCount(), static_cast<int>(host::ViewTree::children(*strip).size()));
}

TEST_F(ListObjectsTest, ARowOutOfSightIsReadAsTheRowsThatShow) {
    Choices addresses("地址", 5);
    auto list = laidOutList(100, addresses);
    QAccessibleInterface* rows = objectOf(*list);
    ASSERT_EQ(rows->childCount(), 5);
    ASSERT_EQ(list->cellForRow({0, 4}), nullptr);
    EXPECT_EQ(rows->child(0)->role(), QAccessible::RadioButton);
    EXPECT_EQ(rows->child(4)->role(), QAccessible::RadioButton);
}

// A form whose rows mix two ways to pay with plain rows (an order's goods and charges), rows 2 and 3 the
// choices, the first of them chosen.
class FormRows : public qvtest::NumberedRows {
  public:
    using NumberedRows::NumberedRows;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = NumberedRows::cellForRow(table, path);
        const bool choice = path.row == 2 || path.row == 3;
        ui::setAccessibilityTraits(*cell, choice ? ui::AccessibilityTraitOption |
                                                       (path.row == 2 ? ui::AccessibilityTraitSelected : 0u)
                                                 : ui::AccessibilityTraitNone);
        return cell;
    }
};

// A reader says a list's size by the rows told as list items, and where a row is among all the objects the
// list holds: a list that mixes choices with plain rows tells every row a list item, so that the size said
// is the size walked; a choice keeps its checked state.
TEST_F(ListObjectsTest, AListThatMixesChoicesWithRowsTellsEveryRowAnItem) {
    FormRows form("行", 7);
    auto list = laidOutList(400, form);
    QAccessibleInterface* rows = objectOf(*list);
    ASSERT_EQ(rows->childCount(), 7);
    int items = 0;
    for (int i = 0; i < rows->childCount(); ++i) {
        if (rows->child(i)->role() == QAccessible::ListItem) ++items;
    }
    EXPECT_EQ(items, rows->childCount());
    const QAccessible::State chosen = rows->child(2)->state();
    const QAccessible::State other = rows->child(3)->state();
    EXPECT_TRUE(chosen.checkable && chosen.checked);
    EXPECT_TRUE(other.checkable && !other.checked);
    EXPECT_FALSE(rows->child(0)->state().checkable);
}

// An order's form of seven rows, rows 2 and 3 the ways to pay (choices), the others plain rows; it makes its
// cells anew or takes them back from the list's pool, and may show its first two rows alone.
class PayForm : public ui::TableViewDataSource {
  public:
    std::int64_t rows = 7;

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return rows; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("form");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "form");
        const bool choice = path.row == 2 || path.row == 3;
        cell->textLabel().setText((choice ? "支付方式 " : "行 ") + std::to_string(path.row + 1));
        ui::setAccessibilityTraits(*cell, choice ? ui::AccessibilityTraitOption : ui::AccessibilityTraitNone);
        return cell;
    }
};

// A reader keeps the role it first hears of an object (HeardRoles). Busy with a screen's arrival (a flood of
// new objects), it hears of a list's rows only when it is told they are gone: the screen pushed away, a
// pop-up over it, or the rows put by for reuse as the list shows fewer. It asks their roles then, and counts
// the list's items by them when it comes back ("list with 7 items"). A row is told alike in the tree and out
// of it, so the size said is the list's rows every time.
TEST_F(ListObjectsTest, RowsToldGoneAndBackAreStillCountedAsTheListsItems) {
    struct Case {
        std::string name;
        std::function<void(ui::View& screen, ui::TableView& list, PayForm& form)> leave;
        std::function<void(ui::View& screen, ui::TableView& list, PayForm& form)> comeBack;
    };
    std::shared_ptr<ui::View> backdrop;
    const std::vector<Case> cases{
        {"its screen pushed away and back",
         [&](ui::View& screen, ui::TableView&, PayForm&) { screen.removeFromSuperview(); },
         [&](ui::View& screen, ui::TableView&, PayForm&) { content->addSubview(screen.shared_from_this()); }},
        {"a pop-up over it and gone",
         [&](ui::View&, ui::TableView&, PayForm&) {
             backdrop = add<ui::View>(window->bounds());
             backdrop->setBackgroundColor(ui::Color(0, 0, 0, 0.4));
         },
         [&](ui::View&, ui::TableView&, PayForm&) { backdrop->removeFromSuperview(); }},
        {"its rows put by for reuse and shown again",
         [&](ui::View&, ui::TableView& list, PayForm& form) {
             form.rows = 2;
             list.reloadData();
         },
         [&](ui::View&, ui::TableView& list, PayForm& form) {
             form.rows = 7;
             list.reloadData();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayForm form;
        auto screen = add<ui::View>(content->bounds());
        auto list = std::make_shared<ui::TableView>(ui::Rect(0, 64, 375, 400));
        screen->addSubview(list);
        list->setRowHeight(44);
        list->setDataSource(&form);
        list->reloadData();
        list->layoutIfNeeded();
        host::AccessibleTree::follow([](QAccessibleEvent&) {});

        qvtest::HeardRoles heard;
        c.leave(*screen, *list, form);
        host::AccessibleTree::follow([&heard](QAccessibleEvent& event) {
            if (event.type() == QAccessible::ObjectDestroyed) heard.of(*event.accessibleInterface());
        });
        c.comeBack(*screen, *list, form);
        list->layoutIfNeeded();
        host::AccessibleTree::follow([](QAccessibleEvent&) {});

        QAccessibleInterface* rows = objectOf(*list);
        ASSERT_EQ(rows->childCount(), 7);
        EXPECT_EQ(heard.items(*rows, QAccessible::ListItem), 7);
        EXPECT_EQ(heard.takeChanges(), std::vector<std::string>{});
        screen->removeFromSuperview();
        host::AccessibleTree::follow([](QAccessibleEvent&) {});
    }
}

// The walk over the tree after each frame reads what is made: a long list costs it its cells, not its rows.
TEST_F(ListObjectsTest, TheWalkAfterAFrameMakesNoObjectForRowsOutOfSight) {
    qvtest::NumberedRows places("地点", 500);
    auto list = laidOutList(150, places);

    std::size_t itemsTold = 0;
    host::AccessibleTree::follow([&itemsTold](QAccessibleEvent& event) {
        if (event.type() == QAccessible::ObjectCreated &&
            event.accessibleInterface()->role() == QAccessible::ListItem)
            ++itemsTold;
    });
    EXPECT_EQ(objectOf(*list)->childCount(), 500);
    EXPECT_EQ(itemsTold, list->visibleCells().size());
}

}  // namespace
