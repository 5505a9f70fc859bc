// Rows of a list that hold two items side by side (goods tiles: a picture, a title, a price under it, a tap
// of their own, and an add button): each item is one stop read by its texts, title first, and its button
// comes right after it, before the item beside it; the row does not read its items over again. Tab walks the
// rows so, scrolling the list as it goes, and Shift+Tab walks the same stops back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::kShift;

constexpr double kRowHeight = 200;
constexpr int kRows = 4;

// A tile: a picture with a stamp on it, the title under it, the price under the title, and the add button at
// the price's right. Its own tap opens the item.
std::shared_ptr<ui::View> tile(double x) {
    auto view = std::make_shared<ui::View>(ui::Rect(x, 10, 170, 180));
    auto picture = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 170, 100));
    auto stamp = std::make_shared<ui::ImageView>(ui::Rect(50, 30, 60, 40));
    picture->addSubview(stamp);
    view->addSubview(picture);
    view->addSubview(std::make_shared<ui::Label>(ui::Rect(0, 100, 170, 30)));
    view->addSubview(std::make_shared<ui::Label>(ui::Rect(0, 140, 100, 30)));
    auto add = std::make_shared<ui::Button>(ui::Rect(130, 135, 40, 40));
    add->addAction(ui::TouchUpInside, [](ui::Control&) {});
    view->addSubview(add);
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {}));
    return view;
}

class TileRows : public ui::TableViewDataSource {
  public:
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return kRows; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("tiles");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "tiles");
            cell->contentView().addSubview(tile(10));
            cell->contentView().addSubview(tile(190));
        }
        for (int side = 0; side < 2; ++side) {
            const std::string name = "goods " + std::to_string(path.row * 2 + side);
            const auto& parts = cell->contentView().subviews()[static_cast<std::size_t>(side)]->subviews();
            static_cast<ui::Label&>(*parts[1]).setText(name);
            static_cast<ui::Label&>(*parts[2]).setText("¥" + std::to_string(path.row * 2 + side + 1));
            ui::setAccessibilityLabel(*parts[3], "add " + name);
            auto& stamp = *parts[0]->subviews()[0];
            stamp.setHidden(side == 1);
            ui::setAccessibilityLabel(stamp, "sold out");
        }
        return cell;
    }
};

std::string focusedName() {
    const ui::View* view = host::KeyFocus::focused();
    return view == nullptr ? "(none)" : host::ViewRoles::name(*view);
}

class ItemsInARowTest : public qvtest::KeyWindowTest {
  protected:
    void SetUp() override {
        KeyWindowTest::SetUp();
        table = add<ui::TableView>({0, 0, 375, 500});
        table->setRowHeight(kRowHeight);
        table->setDataSource(&rows);
        table->reloadData();
        window->layoutIfNeeded();
    }
    TileRows rows;
    std::shared_ptr<ui::TableView> table;
};

TEST_F(ItemsInARowTest, EachItemIsReadWholeTitleFirstThenItsButtonBeforeTheItemBesideIt) {
    std::vector<std::string> names;
    for (ui::View* stop : host::FocusChain::of(*window)) names.push_back(host::ViewRoles::name(*stop));
    const std::vector<std::string> expected = {
        "goods 0 ¥1 sold out", "add goods 0", "goods 1 ¥2", "add goods 1",
        "goods 2 ¥3 sold out", "add goods 2", "goods 3 ¥4", "add goods 3",
    };
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8), expected);
    // The row holds its items, which hold their buttons; the texts are the items' names.
    const ui::View& row = *table->cellForRow(ui::IndexPath(0, 0));
    const ui::View& first = *row.subviews().front()->subviews().front();
    EXPECT_EQ(host::ViewRoles::kind(first), host::AccessKind::Item);
    EXPECT_FALSE(host::FocusChain::stopsAt(row));
    EXPECT_FALSE(host::ViewTree::isObject(*first.subviews()[1]));
    EXPECT_TRUE(host::ViewTree::isObject(*first.subviews()[3]));
}

TEST_F(ItemsInARowTest, TabWalksTheItemsInTurnThroughTheListAndShiftTabWalksThemBack) {
    ASSERT_TRUE(host::KeyFocus::reach(*host::FocusChain::of(*window).front()));
    std::vector<std::string> forth{focusedName()};
    for (int i = 1; i < kRows * 4; ++i) {
        press({Qt::Key_Tab});
        forth.push_back(focusedName());
    }
    std::vector<std::string> expected;
    for (int n = 0; n < kRows * 2; ++n) {
        const std::string name = "goods " + std::to_string(n);
        expected.push_back(name + " ¥" + std::to_string(n + 1) + (n % 2 == 0 ? " sold out" : ""));
        expected.push_back("add " + name);
    }
    EXPECT_EQ(forth, expected);
    std::vector<std::string> back{focusedName()};
    for (int i = 1; i < kRows * 4; ++i) {
        press({Qt::Key_Backtab, kShift});
        back.push_back(focusedName());
    }
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, expected);
}

}  // namespace
