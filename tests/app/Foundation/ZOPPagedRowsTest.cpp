// The paging shared by the lists loaded ten to a page: what each answer does to the rows, the page count,
// the pull controls and the placeholder.
#include "app/Foundation/ZOPPagedRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "platform/core/RunLoop.h"

namespace {

// A failed request as the lists receive it: something with a message().
struct Failure {
    std::string text;
    std::string message() const { return text; }
};
using Error = std::optional<Failure>;

constexpr const char* kEmptyText = "没有相应快件";

// An answer: page `page` with `count` entries, or a failure with `error`.
struct Answer {
    std::int64_t page;
    std::size_t count;
    std::optional<std::string> error;
};

using Rows = ZOPPagedRows<std::string>;

void answer(Rows& rows, ui::TableView& table, const Answer& a) {
    ASSERT_TRUE(rows.startLoading());
    std::optional<std::vector<int>> items;
    Error error;
    if (a.error) {
        error = Failure{*a.error};
    } else {
        items.emplace();
        for (std::size_t i = 0; i < a.count; ++i) items->push_back(static_cast<int>(a.page * 100 + i));
    }
    rows.answered(table, a.page, items, error, [](int item) { return std::to_string(item); });
}

// The placeholder's sentence; none while the table shows no placeholder.
std::optional<std::string> placeholder(const ui::TableView& table) {
    auto view = std::dynamic_pointer_cast<RQTablePlaceholderView>(table.tableFooterView());
    if (!view) return std::nullopt;
    return view->label().text();
}

class PagedRows : public ::testing::Test {
  protected:
    void SetUp() override {
        rows.addRefreshControls(table, [this](bool nextPage) { asked.push_back(nextPage); });
    }
    void TearDown() override { core::RunLoop::main().runUntilIdle(5); }

    ui::TableView table{ui::Rect(0, 0, 375, 600)};
    Rows rows{kRQEmptyParcels, kEmptyText};
    std::vector<bool> asked;
};

TEST_F(PagedRows, EachAnswerSetsTheRowsTheCountTheFooterAndThePlaceholder) {
    struct Case {
        std::string name;
        std::vector<Answer> answers;
        std::size_t rowCount;
        std::int64_t nextPage;
        ui::RefreshState footer;
        std::optional<std::string> placeholder;
    };
    const std::vector<Case> cases = {
        {"a full first page", {{0, 10, {}}}, 10, 1, ui::RefreshState::Idle, std::nullopt},
        {"a short first page is the last", {{0, 3, {}}}, 3, 1, ui::RefreshState::NoMoreData, std::nullopt},
        {"an empty first page", {{0, 0, {}}}, 0, 1, ui::RefreshState::NoMoreData, kEmptyText},
        {"later pages are appended",
         {{0, 10, {}}, {1, 10, {}}, {2, 4, {}}},
         24,
         3,
         ui::RefreshState::NoMoreData,
         std::nullopt},
        {"a failed later page keeps the rows and the count",
         {{0, 10, {}}, {1, 0, "服务器忙"}},
         10,
         1,
         ui::RefreshState::Idle,
         std::nullopt},
        {"a failed first page empties the list and starts the count again",
         {{0, 10, {}}, {1, 10, {}}, {0, 0, "服务器忙"}},
         0,
         0,
         ui::RefreshState::Idle,
         "服务器忙"},
        {"a failure without a text of its own", {{0, 0, ""}}, 0, 0, ui::RefreshState::Idle, "出错了"},
        {"a new first page replaces the rows and opens the footer again",
         {{0, 3, {}}, {0, 10, {}}},
         10,
         1,
         ui::RefreshState::Idle,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TableView list(ui::Rect(0, 0, 375, 600));
        Rows paged(kRQEmptyParcels, kEmptyText);
        paged.addRefreshControls(list, [](bool) {});
        for (const auto& a : c.answers) answer(paged, list, a);
        EXPECT_EQ(paged.rows().size(), c.rowCount);
        EXPECT_EQ(paged.page(), c.nextPage);
        EXPECT_EQ(paged.refreshFooter().state(), c.footer);
        EXPECT_EQ(placeholder(list), c.placeholder);
        EXPECT_FALSE(paged.isLoading());
    }
}

TEST_F(PagedRows, RowsAreMadeFromTheAnswersInOrder) {
    answer(rows, table, {0, 2, {}});
    answer(rows, table, {1, 1, {}});
    EXPECT_EQ(rows.rows(), (std::vector<std::string>{"0", "1", "100"}));
}

TEST_F(PagedRows, OnlyOnePageLoadsAtATime) {
    EXPECT_TRUE(rows.startLoading());
    EXPECT_TRUE(rows.isLoading());
    EXPECT_FALSE(rows.startLoading()) << "a second request waits for the first answer";
    rows.answered(table, 0, std::optional<std::vector<int>>(std::vector<int>{1}), Error(),
                  [](int item) { return std::to_string(item); });
    EXPECT_FALSE(rows.isLoading());
    EXPECT_TRUE(rows.startLoading());
}

TEST_F(PagedRows, TheHeaderAsksForTheFirstPageAndTheFooterForTheNextAndEachAnswerEndsItsPull) {
    rows.refreshHeader().beginRefreshing();
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(asked, std::vector<bool>{false});
    answer(rows, table, {0, 10, {}});
    EXPECT_EQ(rows.refreshHeader().state(), ui::RefreshState::Idle);
    rows.refreshFooter().beginRefreshing();
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    EXPECT_EQ(rows.refreshFooter().state(), ui::RefreshState::Refreshing);
    answer(rows, table, {1, 10, {}});
    EXPECT_EQ(rows.refreshFooter().state(), ui::RefreshState::Idle);
}

}  // namespace
