#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPError.h"
#include "app/Model/ZOPPartner.h"
#include "app/Shared/ZOPPartnerPages.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/lists/TableView.h"

namespace {

// `count` shops with ids from `first`; a 0 in `missing` leaves that place empty.
ZOPPartnerPages::Shops shops(std::int64_t first, std::size_t count, std::vector<std::size_t> missing = {}) {
    ZOPPartnerPages::Shops made;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::find(missing.begin(), missing.end(), i) != missing.end()) {
            made.push_back(nullptr);
            continue;
        }
        auto shop = std::make_shared<ZOPPartner>();
        shop->id = first + static_cast<std::int64_t>(i);
        made.push_back(shop);
    }
    return made;
}

class ZOPPartnerPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pages.addRefreshControls(*table, [](bool) { return true; });
    }

    std::vector<std::int64_t> ids() const {
        std::vector<std::int64_t> shown;
        for (const auto& shop : pages.partners()) shown.push_back(shop->id);
        return shown;
    }
    bool lastPage() const { return pages.refreshFooter().state() == ui::RefreshState::NoMoreData; }
    // The placeholder's sentence; none while the list shows no placeholder.
    std::optional<std::string> placeholder() const {
        auto* shown = dynamic_cast<RQTablePlaceholderView*>(table->tableFooterView().get());
        if (shown == nullptr) return std::nullopt;
        return shown->label().text();
    }

    std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 375, 600));
    ZOPPartnerPages pages;
};

TEST_F(ZOPPartnerPagesTest, PagesAppendUntilAShortOneAndTheFirstStartsAfresh) {
    // Missing shops are not shown but count towards a full page.
    pages.answered(0, shops(1, 5, {1}), std::nullopt, *table);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4, 5}));
    EXPECT_EQ(pages.count(), 4);
    EXPECT_EQ(pages.page(), 1);
    EXPECT_FALSE(lastPage());
    EXPECT_EQ(placeholder(), std::nullopt);

    pages.answered(1, shops(10, 2), std::nullopt, *table);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4, 5, 10, 11}));
    EXPECT_EQ(pages.page(), 2);
    EXPECT_TRUE(lastPage());

    // A later page that fails keeps the rows and the next page to ask for.
    pages.answered(2, std::nullopt, std::string("网络不给力"), *table);
    EXPECT_EQ(pages.count(), 6);
    EXPECT_EQ(pages.page(), 2);
    EXPECT_EQ(placeholder(), std::nullopt);

    // The first page again clears the list's end and its rows.
    pages.answered(0, shops(20, 6), std::nullopt, *table);
    EXPECT_EQ(pages.count(), 6);
    EXPECT_EQ(pages.page(), 1);
    EXPECT_FALSE(lastPage());
    EXPECT_GT(pages.heightForRow(0), 0);
}

TEST_F(ZOPPartnerPagesTest, AnEmptyListShowsTheFailureOrItsOwnSentence) {
    struct Case {
        std::optional<ZOPPartnerPages::Shops> shops;
        std::optional<std::string> failure;
        std::string sentence;
    };
    const Case cases[] = {
        {ZOPPartnerPages::Shops{}, std::nullopt, texts::noShops},
        {shops(1, 2, {0, 1}), std::nullopt, texts::noShops},
        {std::nullopt, std::string("网络不给力"), "网络不给力"},
        {std::nullopt, std::string(), "出错了"},
        {std::nullopt, std::nullopt, texts::noShops},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        pages.answered(0, shops(1, 3), std::nullopt, *table);
        // A failed first page leaves the list empty.
        pages.answered(0, c.shops, c.failure, *table);
        EXPECT_EQ(pages.count(), 0);
        EXPECT_EQ(placeholder(), c.sentence);
    }
}

TEST_F(ZOPPartnerPagesTest, AShopListsAnswerFailsOnlyWithAnError) {
    const std::vector<ZOPPartner> two(2);
    pages.answered(0, two, std::nullopt, *table);
    EXPECT_EQ(pages.count(), 2);
    EXPECT_TRUE(lastPage());
    // Each answered shop is a shop of its own.
    EXPECT_NE(pages.partners()[0], pages.partners()[1]);

    pages.answered(0, std::nullopt, ZOPError::server(1, {{"code", 1}, {"msg", "商家不存在"}}), *table);
    EXPECT_EQ(placeholder(), "商家不存在");
    pages.answered(0, std::optional<std::vector<ZOPPartner>>(), std::nullopt, *table);
    EXPECT_EQ(placeholder(), texts::noShops);
}

// A screen as its pages see it: whether a page loads, and which pages it was asked for (kept outside, so they
// can be read once the screen is gone).
struct PagingScreen : std::enable_shared_from_this<PagingScreen> {
    explicit PagingScreen(std::vector<std::int64_t>& asked) : asked(asked) {}
    bool isLoading() const { return loading; }
    void loadData(std::int64_t page) { asked.push_back(page); }

    std::vector<std::int64_t>& asked;
    bool loading = false;
};

TEST(ZOPPartnerPagesPullTest, PullsAskTheScreenForAPageUnlessOneLoadsOrTheScreenIsGone) {
    auto table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 375, 600));
    ZOPPartnerPages pages;
    std::vector<std::int64_t> asked;
    auto screen = std::make_shared<PagingScreen>(asked);
    pages.addRefreshControls(*table, *screen);
    const auto pull = [](ui::RefreshComponent& control) {
        control.beginRefreshing();
        core::RunLoop::main().runUntilIdle(1);
    };

    // The footer asks for the page after the last one received, the header for the first.
    pages.answered(0, shops(1, 5), std::nullopt, *table);
    pull(pages.refreshFooter());
    pull(pages.refreshHeader());
    EXPECT_EQ(asked, (std::vector<std::int64_t>{1, 0}));
    EXPECT_TRUE(pages.refreshHeader().isRefreshing());

    // While a page loads a pull asks nothing and only ends its own refreshing.
    pages.answered(0, shops(1, 5), std::nullopt, *table);
    pages.refreshFooter().endRefreshing();
    screen->loading = true;
    pull(pages.refreshHeader());
    pull(pages.refreshFooter());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(pages.refreshHeader().isRefreshing());
    EXPECT_FALSE(pages.refreshFooter().isRefreshing());

    // Once the screen is gone a pull reaches nothing.
    screen.reset();
    pull(pages.refreshHeader());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(pages.refreshHeader().isRefreshing());
}

}  // namespace
