#include "app/Foundation/ZOPSelectViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

struct Choice {
    ui::IndexPath path;
    std::string entry;
    bool operator==(const Choice&) const = default;
};

// The gender list pushed over a root screen, as the profile screen shows it.
class SelectScreenTest : public ::testing::Test {
  protected:
    std::shared_ptr<ZOPSelectViewController> push(std::optional<ui::IndexPath> current, bool stay = false,
                                                  bool notShowBack = false) {
        auto screen = std::make_shared<ZOPSelectViewController>(notShowBack);
        screen->setDatasource({"男", "女"});
        screen->setCurrentIndexPath(current);
        screen->setNotBackWhenSelect(stay);
        screen->setTitle("选择性别");
        screen->setResult([this](const ui::IndexPath& path, const std::string& entry) {
            choices.push_back({path, entry});
        });
        return stage.push(screen);
    }
    // The image names of the rows' marks, by row.
    std::vector<std::string> marks(ZOPSelectViewController& screen) {
        std::vector<std::string> out;
        for (std::int64_t row = 0; row < 2; ++row) {
            auto cell = screen.tableView().cellForRow(ui::IndexPath(0, row));
            auto* mark = cell ? dynamic_cast<ui::ImageView*>(cell->accessoryView().get()) : nullptr;
            if (mark == nullptr) {
                out.push_back("(none)");
            } else if (mark->image() == ui::Image::named(ZOPSelectViewController::kSelectedImageName)) {
                out.push_back("order_selected");
            } else if (mark->image() == ui::Image::named(ZOPSelectViewController::kUnselectedImageName)) {
                out.push_back("order_unselect");
            } else {
                out.push_back("(other)");
            }
        }
        return out;
    }
    bool tapRow(ZOPSelectViewController& screen, std::int64_t row) {
        auto cell = screen.tableView().cellForRow(ui::IndexPath(0, row));
        return cell && host::TestDriver::tap(*cell);
    }

    qvtest::ScreenStage stage;
    ui::Window* window = &stage.window();
    std::shared_ptr<ui::ViewController> root = stage.root();
    ui::NavigationController* navigation = &stage.navigation();
    std::vector<Choice> choices;
};

const std::vector<std::string> kNoneMarked{"order_unselect", "order_unselect"};
const std::vector<std::string> kFirstMarked{"order_selected", "order_unselect"};
const std::vector<std::string> kSecondMarked{"order_unselect", "order_selected"};

TEST_F(SelectScreenTest, RowsShowTheEntriesAndMarkTheCurrentChoice) {
    auto screen = push(std::nullopt);
    EXPECT_EQ(marks(*screen), kNoneMarked);
    ui::TableView& table = screen->tableView();
    ASSERT_TRUE(table.tableHeaderView());
    EXPECT_EQ(table.tableHeaderView()->frame().size, ui::Size(375, 10));
    EXPECT_EQ(table.rectForRow(ui::IndexPath(0, 1)).height(), 44.0);
    auto cell = table.cellForRow(ui::IndexPath(0, 1));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->style(), ui::TableViewCell::Style::Value1);
    EXPECT_EQ(cell->reuseIdentifier(), "cell");
    EXPECT_EQ(cell->textLabel().text(), "女");
    EXPECT_EQ(cell->textLabel().font().pointSize(), 13.0);
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItems().empty()) << "the back button";

    screen->setCurrentIndexPath(ui::IndexPath(0, 1));
    screen->setDatasource({"男", "女"});
    window->layoutIfNeeded();
    EXPECT_EQ(marks(*screen), kSecondMarked) << "setting the entries reloads";
}

TEST_F(SelectScreenTest, ATapReportsAndThenPopsOrStays) {
    struct Case {
        std::optional<ui::IndexPath> current;
        bool stay;
        std::vector<std::int64_t> taps;
        std::vector<std::string> marksAfter;  // when it stays
    };
    const std::vector<Case> cases{
        {std::nullopt, false, {1}, {}},
        {ui::IndexPath(0, 0), false, {0}, {}},  // the marked row again: reported, and back
        {std::nullopt, true, {1}, kSecondMarked},
        {ui::IndexPath(0, 1), true, {0, 1, 0}, kFirstMarked},
    };
    const std::vector<std::string> entries{"男", "女"};
    for (const Case& c : cases) {
        choices.clear();
        auto screen = push(c.current, c.stay);
        std::vector<Choice> expected;
        for (std::int64_t row : c.taps) {
            ASSERT_TRUE(tapRow(*screen, row)) << row;
            core::RunLoop::main().runUntilIdle(5);
            window->layoutIfNeeded();
            expected.push_back({ui::IndexPath(0, row), entries[static_cast<std::size_t>(row)]});
            if (c.stay) EXPECT_EQ(screen->currentIndexPath(), ui::IndexPath(0, row)) << "the mark follows";
        }
        EXPECT_EQ(choices, expected);
        if (c.stay) {
            EXPECT_EQ(navigation->topViewController(), screen.get());
            EXPECT_EQ(marks(*screen), c.marksAfter);
            navigation->popViewController(false);
            core::RunLoop::main().runUntilIdle(5);
        } else {
            EXPECT_EQ(navigation->topViewController(), root.get()) << "went back";
            EXPECT_EQ(screen->currentIndexPath(), c.current) << "the mark stays where it was";
        }
    }
}

TEST_F(SelectScreenTest, WithoutResultBlockATapStillGoesBack) {
    auto screen = push(std::nullopt);
    screen->setResult({});
    ASSERT_TRUE(tapRow(*screen, 0));
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(navigation->topViewController(), root.get());
}

TEST_F(SelectScreenTest, NoBackButtonWhenAsked) {
    auto screen = push(std::nullopt, false, true);
    EXPECT_TRUE(screen->notShowBack());
    EXPECT_TRUE(screen->navigationItem().leftBarButtonItems().empty());
    ZOPSelectViewController plain;
    EXPECT_FALSE(plain.notShowBack());
    EXPECT_FALSE(plain.notBackWhenSelect());
}

TEST_F(SelectScreenTest, AResultThatLetsGoOfTheScreenIsSafe) {
    auto screen = push(std::nullopt, true);
    std::weak_ptr<ZOPSelectViewController> weak = screen;
    screen->setResult(
        [this](const ui::IndexPath&, const std::string&) { navigation->popViewController(false); });
    ui::TableViewCell* cell = screen->tableView().cellForRow(ui::IndexPath(0, 0)).get();
    screen.reset();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*cell));
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(navigation->topViewController(), root.get());
    EXPECT_TRUE(weak.expired());
}

TEST(Shots, SelectViewController) {
    qvtest::ScreenStage stage;
    auto screen = std::make_shared<ZOPSelectViewController>();
    screen->setTitle("选择性别");
    screen->setDatasource({"男", "女"});
    screen->setCurrentIndexPath(ui::IndexPath(0, 1));
    stage.push(screen);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "select_view_controller"));
}

}  // namespace
