// A strip of shelves whose choice scrolls a list of goods to the shelf, as a shop lays its shelves out: the
// strip pinned over the list as the header of its rows, or lying in a bar above it. After the choice, Tab
// goes to the first good of the shelf chosen and Shift+Tab to the good before it, as a page's anchor moves
// where Tab starts; a good that takes the focus is brought out from under the strip pinned over its list.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SlidingSegmentedSwitch.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;
using qvtest::kShift;

constexpr double kStripHeight = 44;
constexpr double kLine = 110;
constexpr double kWidth = 375;
// The goods of each shelf, two to a line: the third shelf is empty; the second can be scrolled to the top of
// the list, the ones after it lie too near its end to be.
const std::vector<int> kGoods = {5, 3, 0, 2, 8};
// A small control at the foot of the first shelf, beside its last good (as a good's add button lies at the
// foot of its tile): it ends where the second shelf begins, so a list scrolled to the second shelf holds it
// under the strip pinned over the list.
const std::string kFootOfFirstShelf = "shelf 0 more";
constexpr double kFootHeight = 30;

std::string shelfName(std::size_t shelf) {
    return "shelf " + std::to_string(shelf);
}

std::string goodName(std::size_t shelf, int good) {
    return "shelf " + std::to_string(shelf) + " good " + std::to_string(good);
}

enum class StripPlace { PinnedOverTheList, BarAboveTheList };

// A case is told by its place, in its name and in a failure.
void PrintTo(StripPlace place, std::ostream* out) {
    *out << (place == StripPlace::PinnedOverTheList ? "PinnedOverTheList" : "BarAboveTheList");
}

class ShelvesOverGoods : public qvtest::KeyWindowTest,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate {
  protected:
    virtual StripPlace place() const = 0;

    void SetUp() override {
        qvtest::KeyWindowTest::SetUp();
        const bool pinned = place() == StripPlace::PinnedOverTheList;
        std::vector<std::string> names;
        for (std::size_t shelf = 0; shelf < kGoods.size(); ++shelf) names.push_back(shelfName(shelf));
        strip = ui::SlidingSegmentedSwitch::switchWithStringsArray(names);
        strip->setFrame({0, 0, kWidth, kStripHeight});
        const double top = pinned ? 0 : kStripHeight;
        table = add<ui::TableView>({0, top, kWidth, window->bounds().height() - top});
        auto shop = std::make_shared<ui::View>(ui::Rect{0, 0, kWidth, 110});
        auto name = std::make_shared<ui::Button>(ui::Rect{10, 10, 200, 40});
        name->setTitle("shop");
        name->addAction(ui::TouchUpInside, [](ui::Control&) {});
        shop->addSubview(name);
        table->setTableHeaderView(shop);
        table->setDataSource(this);
        table->setDelegate(this);
        strip->setPressedHandler([this, pinned](std::size_t shelf) {
            const ui::IndexPath row(0, static_cast<std::int64_t>(shelf));
            // A list scrolled to a row, or to the place of a row by its offset.
            if (pinned) {
                table->scrollToRow(row, ui::TableView::ScrollPosition::Top, true);
            } else {
                table->setContentOffset({0, table->rectForRow(row).y()}, true);
            }
        });
        if (!pinned) content->addSubview(strip);
        table->reloadData();
        window->layoutIfNeeded();
    }

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override {
        return static_cast<std::int64_t>(kGoods.size());
    }
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override {
        return (kGoods[static_cast<std::size_t>(path.row)] + 1) / 2 * kLine + 10;
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& list, const ui::IndexPath& path) override {
        const auto shelf = static_cast<std::size_t>(path.row);
        const std::string identifier = shelfName(shelf);
        if (auto cell = list.dequeueReusableCell(identifier)) return cell;
        auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, identifier);
        // An empty shelf is a gap between the others, with nothing to press.
        cell->setUserInteractionEnabled(kGoods[shelf] > 0);
        for (int good = 0; good < kGoods[shelf]; ++good) {
            auto button = std::make_shared<ui::Button>(
                ui::Rect{10 + (good % 2) * 180.0, 10 + (good / 2) * kLine, 170, 100});
            button->setTitle(goodName(shelf, good));
            button->addAction(ui::TouchUpInside, [](ui::Control&) {});
            cell->contentView().addSubview(button);
        }
        if (shelf == 0) {
            const double height = *heightForRow(list, path);
            auto foot =
                std::make_shared<ui::Button>(ui::Rect{190, height - kFootHeight - 4, 170, kFootHeight});
            foot->setTitle(kFootOfFirstShelf);
            foot->addAction(ui::TouchUpInside, [](ui::Control&) {});
            cell->contentView().addSubview(foot);
        }
        return cell;
    }
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override {
        return place() == StripPlace::PinnedOverTheList ? kStripHeight : 0;
    }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t) override {
        if (place() != StripPlace::PinnedOverTheList) return nullptr;
        auto header = std::make_shared<ui::View>(ui::Rect{0, 0, kWidth, kStripHeight});
        header->setBackgroundColor(ui::Color::white());
        header->addSubview(strip);
        return header;
    }

    std::string focusedTitle() {
        const auto* focused = dynamic_cast<const ui::Button*>(host::KeyFocus::focused());
        if (focused != nullptr) return focused->currentTitle();
        const ui::View* view = host::KeyFocus::focused();
        return view != nullptr && view->superview() == strip.get() ? "a shelf" : "(none)";
    }

    // The shelf chosen by keys: the focus on its segment, Return.
    void choose(std::size_t shelf) {
        host::KeyFocus::pointerPressed();
        table->setContentOffset(table->minimumContentOffset(), false);
        window->layoutIfNeeded();
        ui::View* segment = nullptr;
        for (ui::View* view : host::KeyFocus::chain(*window)) {
            if (view->isDescendantOf(strip.get()) && segment == nullptr) segment = view;
        }
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(host::KeyFocus::reach(*segment));
        for (std::size_t i = 0; i < shelf; ++i) press(Key{Qt::Key_Right});
        press(Key{Qt::Key_Return});
        ASSERT_EQ(strip->selectedIndex(), shelf);
    }

    // The focused good shows whole, under nothing the list pins over it.
    void expectInSight() {
        ui::View* focused = host::KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        const ui::Rect frame = host::ViewGeometry::frameInWindow(*focused);
        EXPECT_EQ(host::ViewGeometry::visibleRect(*focused), frame) << focusedTitle() << " is cut off";
        const ui::Rect pinned = host::ViewGeometry::visibleRect(*strip);
        EXPECT_FALSE(pinned.intersects(frame)) << focusedTitle() << " lies under the shelves";
    }

    std::shared_ptr<ui::SlidingSegmentedSwitch> strip;
    std::shared_ptr<ui::TableView> table;
};

class SectionChoiceTest : public ShelvesOverGoods, public ::testing::WithParamInterface<StripPlace> {
  protected:
    StripPlace place() const override { return GetParam(); }
};

class PinnedShelvesTest : public ShelvesOverGoods {
  protected:
    StripPlace place() const override { return StripPlace::PinnedOverTheList; }
};

// Tab after each choice: the first good of the shelf, or of the next one that has goods.
TEST_P(SectionChoiceTest, TabAfterAChoiceGoesToTheFirstGoodOfTheShelf) {
    const std::vector<std::string> first = {goodName(0, 0), goodName(1, 0), goodName(3, 0), goodName(3, 0),
                                            goodName(4, 0)};
    for (std::size_t shelf = 0; shelf < kGoods.size(); ++shelf) {
        SCOPED_TRACE(shelfName(shelf));
        choose(shelf);
        press(Key{Qt::Key_Tab});
        EXPECT_EQ(focusedTitle(), first[shelf]);
        expectInSight();
    }
}

// Shift+Tab after each choice: the stop before that first good, the last good of the shelf before it that has
// goods; before the first shelf, what precedes the goods.
TEST_P(SectionChoiceTest, ShiftTabAfterAChoiceGoesToTheStopBeforeTheShelf) {
    const std::string beforeGoods = place() == StripPlace::PinnedOverTheList ? "a shelf" : "shop";
    const std::vector<std::string> before = {beforeGoods, kFootOfFirstShelf, goodName(1, 2), goodName(1, 2),
                                             goodName(3, 1)};
    for (std::size_t shelf = 0; shelf < kGoods.size(); ++shelf) {
        SCOPED_TRACE(shelfName(shelf));
        choose(shelf);
        press(Key{Qt::Key_Backtab, kShift});
        EXPECT_EQ(focusedTitle(), before[shelf]);
        if (shelf > 0) expectInSight();
    }
}

// Back up through the goods by Shift+Tab from the last one: each good comes out from under the shelves pinned
// over the list, where the list scrolled to show it would leave it.
TEST_F(PinnedShelvesTest, GoodsReachedUpwardsComeOutFromUnderTheShelves) {
    table->setContentOffset(table->maximumContentOffset(), false);
    window->layoutIfNeeded();
    ui::View* last = nullptr;
    for (ui::View* view : host::KeyFocus::chain(*window)) {
        if (view->isDescendantOf(table.get()) && !view->isDescendantOf(strip.get())) last = view;
    }
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(host::KeyFocus::reach(*last));
    ASSERT_EQ(focusedTitle(), goodName(kGoods.size() - 1, kGoods.back() - 1));
    std::vector<std::string> reached;
    for (int step = 0; step < 30 && focusedTitle() != goodName(0, 0); ++step) {
        press(Key{Qt::Key_Backtab, kShift});
        reached.push_back(focusedTitle());
        SCOPED_TRACE(reached.back());
        expectInSight();
    }
    std::vector<std::string> expected;
    for (std::size_t shelf = 0; shelf < kGoods.size(); ++shelf) {
        for (int good = 0; good < kGoods[shelf]; ++good)
            expected.insert(expected.begin(), goodName(shelf, good));
        if (shelf == 0) expected.insert(expected.begin(), kFootOfFirstShelf);
    }
    expected.erase(expected.begin());
    EXPECT_EQ(reached, expected);
}

INSTANTIATE_TEST_SUITE_P(Strips, SectionChoiceTest,
                         ::testing::Values(StripPlace::PinnedOverTheList, StripPlace::BarAboveTheList),
                         ::testing::PrintToStringParamName());

}  // namespace
