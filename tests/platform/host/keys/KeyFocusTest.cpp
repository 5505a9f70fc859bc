#include "platform/host/keys/KeyFocus.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/controllers/IntroPager.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/refresh/RefreshAutoNormalFooter.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/platform/host/support/KeyWindowTest.h"
#include "tests/platform/host/support/TitledWheel.h"

namespace {

using qvtest::kCtrl;
using qvtest::Key;
using qvtest::kShift;

// A long list that makes only the cells it shows, each named after its row.
class Rows : public ui::TableViewDataSource {
  public:
    explicit Rows(std::int64_t count) : count_(count) {}
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return count_; }
    // The rows that come with the next reload (another page loaded).
    void setCount(std::int64_t count) { count_ = count; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "row");
        cell->textLabel().setText(nameOf(path.row));
        return cell;
    }
    static std::string nameOf(std::int64_t row) { return "row " + std::to_string(row); }

  private:
    std::int64_t count_;
};

// Picks out which row a cell shows now (its cell object is reused for others).
std::string shownText(const ui::View* view) {
    if (const auto* cell = dynamic_cast<const ui::TableViewCell*>(view)) {
        return const_cast<ui::TableViewCell*>(cell)->textLabel().text();
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(view)) return button->currentTitle();
    if (const auto* label = dynamic_cast<const ui::Label*>(view)) return label->text();
    return view == nullptr ? "(none)" : "(other)";
}

class KeyFocusTest : public qvtest::KeyWindowTest {
  protected:
    // A screen: a button above a list of 60 rows, a button floating over the list's lower right, a button
    // under the list.
    void buildListScreen() {
        header = addButton({10, 20, 200, 40}, "header", &pressed);
        table = add<ui::TableView>({0, 70, 375, 500});
        table->setRowHeight(44);
        table->setDataSource(&rows);
        table->reloadData();
        floating = addButton({300, 480, 60, 60}, "floating", &pressed);
        footer = addButton({10, 600, 200, 40}, "footer", &pressed);
    }
    std::string focusedText() { return shownText(host::KeyFocus::focused()); }
    // Tab from where the focus is passes `expected` in order; Shift+Tab from the last of them comes back over
    // the same stops.
    void expectTabBothWays(const std::vector<std::string>& expected) {
        std::vector<std::string> forward;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            press({Qt::Key_Tab});
            forward.push_back(focusedText());
        }
        EXPECT_EQ(forward, expected);
        std::vector<std::string> backward{forward.back()};
        for (std::size_t i = 1; i < expected.size(); ++i) {
            press({Qt::Key_Backtab, kShift});
            backward.push_back(focusedText());
        }
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected);
    }
    bool focusShowsInList() {
        const ui::View* view = host::KeyFocus::focused();
        if (view == nullptr) return false;
        const ui::Rect list = host::ViewGeometry::frameInWindow(*table);
        const ui::Rect shown = host::ViewGeometry::visibleRect(*view);
        return !shown.isEmpty() && list.contains(shown.center());
    }

    int pressed = 0;
    Rows rows{60};
    std::shared_ptr<ui::Button> header;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::Button> floating;
    std::shared_ptr<ui::Button> footer;
};

// --- a long list

TEST_F(KeyFocusTest, TabReachesEveryRowOfALongListInOrderBothWaysAndTheFloatingButtonOnce) {
    buildListScreen();
    std::vector<std::string> expected{"header"};
    for (std::int64_t i = 0; i < 60; ++i) expected.push_back(Rows::nameOf(i));
    expected.insert(expected.end(), {"floating", "footer", "header", "row 0"});

    std::vector<std::string> forward;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        press({Qt::Key_Tab});
        forward.push_back(focusedText());
        if (forward.back().rfind("row ", 0) == 0) {
            EXPECT_TRUE(focusShowsInList()) << forward.back() << " took the focus out of sight";
        }
    }
    EXPECT_EQ(forward, expected);

    // Back from the first row: round to the footer, the floating button, then every row from the last, the
    // list scrolled to its end first.
    std::vector<std::string> backward;
    std::vector<std::string> reversed{"header", "footer", "floating"};
    for (std::int64_t i = 59; i >= 0; --i) reversed.push_back(Rows::nameOf(i));
    reversed.push_back("header");
    for (std::size_t i = 0; i < reversed.size(); ++i) {
        press({Qt::Key_Backtab, kShift});
        backward.push_back(focusedText());
        if (backward.back().rfind("row ", 0) == 0) {
            EXPECT_TRUE(focusShowsInList()) << backward.back() << " took the focus out of sight";
        }
    }
    EXPECT_EQ(backward, reversed);
}

// A section header holding a strip of two shelves, which the list keeps pinned at its top while the section
// scrolls under it.
class ShelvesHeader : public ui::TableViewDelegate {
  public:
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 44; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t) override {
        auto header = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 44));
        auto strip = std::make_shared<ui::ScrollView>(header->bounds());
        strip->setContentSize({500, 44});
        for (int i = 0; i < 2; ++i) {
            auto shelf = std::make_shared<ui::Button>(ui::Rect(10 + 120 * i, 4, 100, 36));
            shelf->setTitle("shelf " + std::to_string(i));
            shelf->addAction(ui::TouchUpInside, [](ui::Control&) {});
            strip->addSubview(shelf);
        }
        header->addSubview(strip);
        return header;
    }
};

TEST_F(KeyFocusTest, AHeaderPinnedOverTheRowsIsReadAtItsPlaceBeforeThemBothWays) {
    ShelvesHeader shelves;
    auto list = add<ui::TableView>({0, 70, 375, 500});
    list->setRowHeight(44);
    list->setDelegate(&shelves);
    list->setDataSource(&rows);
    list->reloadData();
    std::vector<std::string> expected{"shelf 0", "shelf 1"};
    for (std::int64_t i = 0; i < 60; ++i) expected.push_back(Rows::nameOf(i));

    // Back from the last row, the shelves pinned over the rows above it: every row first, then the shelves.
    expectTabBothWays(expected);
}

// Rows of goods taller than the list shows (a shop's shelves on a small phone): each row holds a button at
// its top, one in its middle and one at its foot, named after the row and the place; its cell is reused for
// others.
class TallRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    static constexpr double kHeight = 1200;
    static constexpr int kButtons = 3;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return 5; }
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override { return kHeight; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("tall");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "tall");
            for (int k = 0; k < kButtons; ++k) {
                auto good = std::make_shared<ui::Button>(ui::Rect(20, 40 + k * 500, 200, 40));
                good->addAction(ui::TouchUpInside, [](ui::Control&) {});
                cell->contentView().addSubview(good);
            }
        }
        int k = 0;
        for (const auto& good : cell->contentView().subviews()) {
            if (auto* button = dynamic_cast<ui::Button*>(good.get()))
                button->setTitle("good " + std::to_string(path.row) + "." + std::to_string(k++));
        }
        return cell;
    }
    // The shelves' strip over the rows, pinned at the top of the list as it scrolls.
    std::optional<double> heightForHeader(ui::TableView& table, std::int64_t section) override {
        return shelves.heightForHeader(table, section);
    }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override {
        return shelves.viewForHeader(table, section);
    }

  private:
    ShelvesHeader shelves;
};

TEST_F(KeyFocusTest, ShiftTabGoesBackOverRowsTallerThanTheListUnderAHeaderItAlwaysHolds) {
    struct Case {
        const char* what;
        double listHeight;
    };
    // The list as a small phone shows it, and as a larger one does.
    for (const Case& c : {Case{"small", 380}, Case{"large", 540}}) {
        SCOPED_TRACE(c.what);
        TallRows goods;
        auto list = add<ui::TableView>({0, 70, 375, c.listHeight});
        list->setDelegate(&goods);
        list->setDataSource(&goods);
        list->reloadData();
        std::vector<std::string> expected{"shelf 0", "shelf 1"};
        for (int row = 0; row < 5; ++row) {
            for (int k = 0; k < TallRows::kButtons; ++k)
                expected.push_back("good " + std::to_string(row) + "." + std::to_string(k));
        }
        host::KeyFocus::pointerPressed();
        expectTabBothWays(expected);
        list->removeFromSuperview();
    }
}

TEST_F(KeyFocusTest, ShiftTabFromTheMiddleOfAScrolledListGoesBackOverRowsScrolledAway) {
    buildListScreen();
    // Scrolled as a wheel leaves it, the focus on a row in the middle of what shows.
    table->setContentOffset({0, 44 * 30});
    window->layoutIfNeeded();
    ui::View* middle = nullptr;
    for (ui::View* view : host::KeyFocus::chain(*window)) {
        if (shownText(view) == "row 33") middle = view;
    }
    ASSERT_NE(middle, nullptr);
    ASSERT_TRUE(host::KeyFocus::focus(*middle, true));
    std::vector<std::string> seen;
    for (int i = 0; i < 35; ++i) {
        press({Qt::Key_Backtab, kShift});
        seen.push_back(focusedText());
    }
    std::vector<std::string> expected;
    for (std::int64_t i = 32; i >= 0; --i) expected.push_back(Rows::nameOf(i));
    expected.insert(expected.end(), {"header", "footer"});
    EXPECT_EQ(seen, expected);
}

struct ScrollKeyCase {
    const char* what;
    std::vector<Key> keys;
    double offset;  // the list's offset afterwards, from 44 * 20
};

TEST_F(KeyFocusTest, PageHomeAndEndScrollTheListUnderTheFocus) {
    buildListScreen();
    const double start = 44 * 20;
    const double end = 44 * 60 - 500;
    const double page = 500 * 0.8;
    const std::vector<ScrollKeyCase> cases = {
        {"page down", {{Qt::Key_PageDown}}, start + page},
        {"page up", {{Qt::Key_PageUp}}, start - page},
        {"home", {{Qt::Key_Home}}, 0},
        {"ctrl home", {{Qt::Key_Home, kCtrl}}, 0},
        {"end", {{Qt::Key_End}}, end},
        {"ctrl end", {{Qt::Key_End, kCtrl}}, end},
    };
    for (const ScrollKeyCase& c : cases) {
        table->setContentOffset({0, start});
        window->layoutIfNeeded();
        // The focus on the list: a row that shows.
        host::KeyFocus::pointerPressed();
        press({Qt::Key_Tab});
        press({Qt::Key_Tab});
        ASSERT_TRUE(focusShowsInList()) << c.what;
        table->setContentOffset({0, start});
        window->layoutIfNeeded();
        press(c.keys);
        EXPECT_DOUBLE_EQ(table->contentOffset().y, c.offset) << c.what;
        // The focus stays where a person sees it.
        EXPECT_TRUE(focusShowsInList()) << c.what << ": the focus is on " << focusedText();
    }
    EXPECT_EQ(pressed, 0);
}

// Up and Down on a row move to the row before and after it, as a desktop list's arrows do, the list scrolling
// only where that row lies out of sight.
TEST_F(KeyFocusTest, UpAndDownOnARowMoveToTheRowsBesideIt) {
    buildListScreen();
    press({Qt::Key_Tab});
    press({Qt::Key_Tab});
    ASSERT_EQ(focusedText(), "row 0");
    press({Qt::Key_Up});
    EXPECT_EQ(focusedText(), "row 0") << "no row before the first";
    press({Qt::Key_Down});
    press({Qt::Key_Down});
    EXPECT_EQ(focusedText(), "row 2");
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0) << "the rows showed already";
    press({Qt::Key_Up});
    EXPECT_EQ(focusedText(), "row 1");
    // Down through the rows past the foot of what shows: each row comes into sight as it takes the focus.
    for (int row = 2; row < 16; ++row) {
        press({Qt::Key_Down});
        ASSERT_EQ(focusedText(), Rows::nameOf(row));
        ASSERT_TRUE(focusShowsInList()) << Rows::nameOf(row) << " took the focus out of sight";
    }
    EXPECT_GT(table->contentOffset().y, 0);
    EXPECT_EQ(pressed, 0) << "the arrows press nothing";
}

// A list of 15 rows that loads more each time its load-more footer comes into sight, as the notices do; the
// rows come later, as a server's answer does.
class LoadingListTest : public KeyFocusTest {
  protected:
    void SetUp() override {
        KeyFocusTest::SetUp();
        rows.setCount(15);
        buildListScreen();
        loadMore = ui::RefreshComponent::create<ui::RefreshAutoNormalFooter>([this] { ++loads; });
        table->addSubview(loadMore);
    }
    // The answer: the list holds `count` rows, and more may come after them or not.
    void answer(std::int64_t count, bool more) {
        rows.setCount(count);
        loadMore->endRefreshing();
        table->reloadData();
        if (!more) loadMore->endRefreshingWithNoMoreData();
        core::RunLoop::main().runUntilIdle(1.0);
    }
    // Tab from the top until the row that reads `text` has the focus.
    void tabTo(const std::string& text) {
        for (int i = 0; i < 30 && focusedText() != text; ++i) press({Qt::Key_Tab});
        ASSERT_EQ(focusedText(), text);
    }

    int loads = 0;
    std::shared_ptr<ui::RefreshAutoNormalFooter> loadMore;
};

// Tab from the last row goes to the footer's text that says it loads, and on to the first row that came once
// the rows come; Shift+Tab goes back to the row before. Where nothing more comes, Tab goes on past the list.
TEST_F(LoadingListTest, TabFromTheLastRowGoesToTheFirstRowThatCame) {
    tabTo("row 14");
    // Tab brings the footer into sight (where the way to the row did not), which loads.
    press({Qt::Key_Tab});
    EXPECT_TRUE(loadMore->isRefreshing());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(focusedText(), "正在加载更多的数据...");
    answer(19, false);
    EXPECT_EQ(focusedText(), "row 15") << "the first row that came";
    EXPECT_TRUE(focusShowsInList());
    press({Qt::Key_Backtab, kShift});
    EXPECT_EQ(focusedText(), "row 14");
    for (int row = 15; row < 19; ++row) {
        press({Qt::Key_Tab});
        EXPECT_EQ(focusedText(), Rows::nameOf(row));
    }
    // The list has no more, and says so: Tab goes on past it.
    press({Qt::Key_Tab});
    EXPECT_EQ(focusedText(), "已经全部加载完毕");
    press({Qt::Key_Tab});
    EXPECT_EQ(focusedText(), "floating");
    EXPECT_EQ(loads, 1);
}

// A footer that shows only a spinner, as the application's lists have: the focus waits on the last row. The
// wait ends where the person moves the focus on while the rows load, and where the load brings none (the
// server failed): the next Tab goes on past the list.
TEST_F(LoadingListTest, OnAFooterWithoutTextTheFocusWaitsOnTheRowUntilSomethingElseMovesIt) {
    for (const auto state :
         {ui::RefreshState::Idle, ui::RefreshState::Refreshing, ui::RefreshState::NoMoreData})
        loadMore->setTitle("", state);
    tabTo("row 14");
    press({Qt::Key_Tab});
    ASSERT_TRUE(loadMore->isRefreshing());
    EXPECT_EQ(focusedText(), "row 14");
    answer(19, true);
    EXPECT_EQ(focusedText(), "row 15");

    // On to the last row and past it: the footer comes into sight again and loads; Shift+Tab meanwhile.
    for (int row = 16; row < 19; ++row) press({Qt::Key_Tab});
    ASSERT_EQ(focusedText(), "row 18");
    press({Qt::Key_Tab});
    ASSERT_TRUE(loadMore->isRefreshing());
    EXPECT_EQ(focusedText(), "row 18");
    press({Qt::Key_Backtab, kShift});
    EXPECT_EQ(focusedText(), "row 17");
    answer(23, true);
    EXPECT_EQ(focusedText(), "row 17") << "where the person put it";

    for (int row = 18; row < 23; ++row) press({Qt::Key_Tab});
    ASSERT_EQ(focusedText(), "row 22");
    press({Qt::Key_Tab});
    ASSERT_TRUE(loadMore->isRefreshing());
    EXPECT_EQ(focusedText(), "row 22");
    loadMore->endRefreshing();
    core::RunLoop::main().runUntilIdle(1.0);
    EXPECT_EQ(focusedText(), "row 22");
    press({Qt::Key_Tab});
    EXPECT_EQ(focusedText(), "floating");
}

// A page of a banner at the top of a long page, as home's: End turns the banner to its last page, Ctrl+End
// takes the page around it to its end.
TEST_F(KeyFocusTest, CtrlHomeAndCtrlEndPassABannerByForThePageAroundIt) {
    auto page = add<ui::ScrollView>({0, 70, 375, 500});
    page->setContentSize({375, 2000});
    auto banner = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 150});
    banner->setPagingEnabled(true);
    banner->setContentSize({375 * 4, 150});
    page->addSubview(banner);
    std::vector<std::shared_ptr<ui::Button>> slides;
    for (int i = 0; i < 4; ++i) {
        auto slide = std::make_shared<ui::Button>(ui::Rect{375.0 * i, 0, 375, 150});
        slide->setTitle("slide " + std::to_string(i));
        banner->addSubview(slide);
        slides.push_back(slide);
    }
    window->layoutIfNeeded();

    ASSERT_TRUE(host::KeyFocus::focus(*slides[0], true));
    press({Qt::Key_End, kCtrl});
    EXPECT_DOUBLE_EQ(page->contentOffset().y, 2000 - 500);
    EXPECT_DOUBLE_EQ(banner->contentOffset().x, 0);
    press({Qt::Key_Home, kCtrl});
    EXPECT_DOUBLE_EQ(page->contentOffset().y, 0);

    ASSERT_TRUE(host::KeyFocus::focus(*slides[0], true));
    press({Qt::Key_End});
    EXPECT_DOUBLE_EQ(banner->contentOffset().x, 375 * 3);
    EXPECT_DOUBLE_EQ(page->contentOffset().y, 0);
}

// A page that runs under the navigation bar (the bar laid over its top): what the keyboard reaches half under
// the bar is scrolled out from under it, whole, with its ring.
TEST_F(KeyFocusTest, WhatTheKeyboardReachesUnderTheBarComesOutWhole) {
    auto page = add<ui::ScrollView>({0, 0, 375, 667});
    page->setContentSize({375, 2000});
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (int i = 0; i < 30; ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect{10, 60.0 * i, 200, 40});
        button->setTitle("button " + std::to_string(i));
        button->addAction(ui::TouchUpInside, [](ui::Control&) {});
        page->addSubview(button);
        buttons.push_back(button);
    }
    add<ui::NavigationBar>({0, 0, 375, 64});
    page->setContentOffset({0, 270});
    window->layoutIfNeeded();
    // Button 5 lies at 30 to 70 on the window, the bar down to 64.
    ASSERT_TRUE(host::KeyFocus::focus(*buttons[6], true));
    press({Qt::Key_Backtab, kShift});
    ASSERT_EQ(host::KeyFocus::focused(), buttons[5].get());
    EXPECT_GE(host::ViewGeometry::frameInWindow(*buttons[5]).minY(), 64);
    EXPECT_GE(host::KeyFocus::ringRect().minY(), 64);
}

// A bar of buttons laid over the foot of a page (a result page's share and home buttons over its last rows):
// what the keyboard reaches under it comes out above it, and Return and Space press it, not the bar; where
// the page moved it back under the bar since, the press brings it out first.
TEST_F(KeyFocusTest, WhatTheKeyboardReachesUnderABarOfButtonsComesOutAndIsPressed) {
    auto page = add<ui::ScrollView>({0, 0, 375, 667});
    page->setContentSize({375, 2000});
    std::vector<std::shared_ptr<ui::Button>> buttons;
    std::vector<int> presses(30, 0);
    for (int i = 0; i < 30; ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect{10, 60.0 * i, 200, 40});
        button->setTitle("button " + std::to_string(i));
        button->addAction(ui::TouchUpInside,
                          [&presses, i](ui::Control&) { ++presses[static_cast<std::size_t>(i)]; });
        page->addSubview(button);
        buttons.push_back(button);
    }
    int barPressed = 0;
    addButton({0, 617, 187, 50}, "抢红包", &barPressed);
    addButton({187, 617, 188, 50}, "返回首页", &barPressed);
    window->layoutIfNeeded();
    const auto aboveTheBar = [&](const ui::View& view) {
        return host::ViewGeometry::frameInWindow(view).maxY() <= 617 &&
               host::KeyFocus::ringRect().maxY() <= 617;
    };
    // Button 10 lies at 600 to 640 on the window, under the bar from 617.
    ASSERT_TRUE(host::KeyFocus::focus(*buttons[9], true));
    press({Qt::Key_Tab});
    ASSERT_EQ(host::KeyFocus::focused(), buttons[10].get());
    EXPECT_TRUE(aboveTheBar(*buttons[10]));
    press({Qt::Key_Return});
    EXPECT_EQ(presses[10], 1);
    page->setContentOffset({0, 0});
    window->layoutIfNeeded();
    press({Qt::Key_Space, Qt::NoModifier, " "});
    EXPECT_EQ(presses[10], 2);
    EXPECT_TRUE(aboveTheBar(*buttons[10]));
    EXPECT_EQ(barPressed, 0);
}

TEST_F(KeyFocusTest, WithoutAFocusPageDownScrollsTheListUnderTheMiddleOfTheWindow) {
    buildListScreen();
    press({Qt::Key_PageDown});
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 400);
    // The first row wholly in sight takes the focus; Space, on nothing to press, pages on as well.
    EXPECT_EQ(focusedText(), "row 10");
    host::KeyFocus::pointerPressed();
    press({Qt::Key_Space, Qt::NoModifier, " "});
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 800);
    host::KeyFocus::pointerPressed();
    press({Qt::Key_Space, kShift, " "});
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 400);
    EXPECT_EQ(pressed, 0);
}

// --- a field that opens a search screen in its place, as the map picker's does

class OpensSearch : public ui::TextFieldDelegate {
  public:
    int opened = 0;
    // The search's own field, which takes the keyboard as the search opens (none: nothing opens).
    std::shared_ptr<ui::TextField> search;
    bool textFieldShouldBeginEditing(ui::TextField&) override {
        ++opened;
        if (search) search->becomeFirstResponder();
        return false;
    }
};

TEST_F(KeyFocusTest, TabPassesAFieldThatOpensASearchAndReturnOpensItOnce) {
    OpensSearch owner;
    auto field = add<ui::TextField>({10, 20, 300, 40});
    field->setPlaceholder("请输入地址");
    field->setDelegate(&owner);
    auto city = addButton({10, 80, 100, 40}, "杭州", &pressed);
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), field.get());
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), city.get());
    EXPECT_EQ(owner.opened, 0) << "reaching the field asked its owner";
    press({Qt::Key_Backtab, kShift});
    press({Qt::Key_Return});
    EXPECT_EQ(owner.opened, 1);
    EXPECT_EQ(pressed, 0);
    field->setDelegate(nullptr);
}

TEST_F(KeyFocusTest, TheCharacterThatOpensASearchIsTheFirstOfItsText) {
    OpensSearch owner;
    auto field = add<ui::TextField>({10, 20, 300, 40});
    field->setDelegate(&owner);
    owner.search = add<ui::TextField>({10, 80, 300, 40});
    press({Qt::Key_Tab});
    ASSERT_EQ(host::KeyFocus::focused(), field.get());
    type("翠苑");
    EXPECT_EQ(owner.opened, 1);
    EXPECT_EQ(owner.search->text(), "翠苑");
    EXPECT_EQ(field->text(), "");
    field->setDelegate(nullptr);
}

// --- a picker's wheel

TEST_F(KeyFocusTest, TheWheelTakesTheFocusAndTheArrowsTurnIt) {
    qvtest::TitledWheel choices({"家", "公司", "学校", "其他"});
    auto cancel = addButton({10, 400, 60, 40}, "取消", &pressed);
    auto picker = add<ui::PickerView>({0, 440, 375, ui::PickerView::kDefaultHeight});
    picker->setDataSource(&choices);
    picker->setDelegate(&choices);
    window->layoutIfNeeded();
    press({Qt::Key_Tab});
    EXPECT_EQ(host::KeyFocus::focused(), cancel.get());
    press({Qt::Key_Tab});
    auto* wheel = dynamic_cast<ui::detail::PickerWheel*>(host::KeyFocus::focused());
    ASSERT_NE(wheel, nullptr) << "the wheel is no stop of Tab";

    // A screen reader finds a list of the rows, the one at the middle selected and focused: each turn moves
    // the focus to the row it comes to, which the reader reads.
    QAccessibleInterface* list = host::AccessibleTree::interfaceFor(wheel);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    const auto focusedRow = [&] {
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(hostWindow.get())->focusChild();
        return row != nullptr && row->role() == QAccessible::ListItem && row->state().selected
                   ? row->text(QAccessible::Name).toStdString()
                   : std::string("(no selected row focused)");
    };
    EXPECT_EQ(list->childCount(), 4);
    EXPECT_EQ(focusedRow(), "家");
    press({Qt::Key_Down});
    EXPECT_EQ(focusedRow(), "公司");
    press({Qt::Key_Down});
    EXPECT_EQ(focusedRow(), "学校");
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    press({Qt::Key_Up});
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    press({Qt::Key_End});
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // At the end the wheel stays, and the key does nothing else.
    EXPECT_FALSE(press({Qt::Key_Down}));
    press({Qt::Key_Home});
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // The owner heard of each row as a swipe that came to rest there tells it.
    EXPECT_EQ(choices.told, (std::vector<std::int64_t>{1, 2, 1, 3, 0}));
    EXPECT_EQ(host::KeyFocus::focused(), wheel);
}

// --- the intro's pager

TEST_F(KeyFocusTest, TheIntroIsPagedByKeysAndTabReadsEveryPageWhole) {
    int entered = 0;
    const std::vector<ui::Image> pictures(3, ui::Image());
    auto pager = std::make_shared<ui::IntroPager>(pictures, [&entered] { ++entered; });
    pager->setPageTexts({"第一页", "第二页", "第三页"});
    pager->setEnterButton("立即体验", {0.25, 0.8, 0.5, 0.1});
    ui::WindowRoot::setRootViewController(*window, pager);
    window->layoutIfNeeded();
    const double width = window->bounds().width();

    // Right, Space and Page Down turn a page each; Left and Page Up back.
    press({Qt::Key_Right});
    EXPECT_EQ(pager->currentPage(), 1);
    press({Qt::Key_Space, Qt::NoModifier, " "});
    EXPECT_EQ(pager->currentPage(), 2);
    press({Qt::Key_Left});
    EXPECT_EQ(pager->currentPage(), 1);
    press({Qt::Key_PageUp});
    EXPECT_EQ(pager->currentPage(), 0);
    press({Qt::Key_PageDown});
    EXPECT_EQ(pager->currentPage(), 1);
    EXPECT_EQ(ui::accessibilityLabel(*host::KeyFocus::focused()), "第二页") << "the focus follows the page";

    // Tab: each page whole, then the way on.
    host::KeyFocus::pointerPressed();
    std::vector<std::string> names;
    std::vector<double> offsets;
    for (int i = 0; i < 4; ++i) {
        press({Qt::Key_Tab});
        names.push_back(ui::accessibilityLabel(*host::KeyFocus::focused()));
        const auto* scroller = dynamic_cast<const ui::ScrollView*>(host::KeyFocus::focused()->superview());
        offsets.push_back(scroller->contentOffset().x / width);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"第二页", "第三页", "立即体验", "第一页"}));
    EXPECT_EQ(offsets, (std::vector<double>{1, 2, 2, 0}));
    press({Qt::Key_Backtab, kShift});
    EXPECT_EQ(ui::accessibilityLabel(*host::KeyFocus::focused()), "立即体验");
    press({Qt::Key_Return});
    EXPECT_EQ(entered, 1);
}

}  // namespace
