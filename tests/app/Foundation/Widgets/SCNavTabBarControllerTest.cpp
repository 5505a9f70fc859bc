/*
 * Drives a tab container, a title strip above a paged scroll view of child screens, through taps,
 * drags and direct calls, and checks frames, selection and what the owner's block hears. The
 * fixture pushes an owner screen whose viewDidLoad builds the container, then attaches a block
 * that records indices in `chosen`. A choice goes from a title or grid entry to the page offset,
 * and the page's move reports the index again. Tests advance the main run loop by hand, so that
 * animations can be looked at halfway. Strip widths and the grid's height are also checked on bars
 * without a container.
 */
#include "app/Foundation/Widgets/SCNavTabBarController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

// The screen size the expected frames are computed from. No test here sets it, so it must match
// the default of ui::Screen.
constexpr double W = 375;
constexpr double H = 667;

std::shared_ptr<ui::ViewController> page(const std::string& title, const ui::Color& colour) {
    auto controller = std::make_shared<ui::ViewController>();
    controller->setTitle(title);
    controller->view()->setBackgroundColor(colour);
    auto label = std::make_shared<ui::Label>(ui::Rect(0, 100, W, 30));
    label->setText(title + "的内容");
    label->setTextAlignment(ui::TextAlignment::Center);
    controller->view()->addSubview(label);
    return controller;
}

std::vector<std::shared_ptr<ui::ViewController>> pages(const std::vector<std::string>& titles) {
    std::vector<std::shared_ptr<ui::ViewController>> out;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        out.push_back(page(titles[i], ui::Color::white(i % 2 == 0 ? 1.0 : 0.95)));
    }
    return out;
}

// An owner screen that builds its tab container when its view loads, as the order and coupon screens do.
class OwnerScreen : public ui::ViewController {
  public:
    OwnerScreen(std::vector<std::string> titles, bool arrow) : titles_(std::move(titles)), arrow_(arrow) {}
    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        view()->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
        // The container attaches itself to this screen, as child controller and as subview, so it
        // is made once the view exists; `container` is null before that.
        container = SCNavTabBarController::initWithSubViewControllers(pages(titles_), *this, arrow_);
    }
    std::shared_ptr<SCNavTabBarController> container;

  private:
    std::vector<std::string> titles_;
    bool arrow_;
};

// The owner pushed on a navigation stack in a window.
class TabContainer : public ::testing::Test {
  protected:
    void build(const std::vector<std::string>& titles, bool arrow = false) {
        owner = std::make_shared<OwnerScreen>(titles, arrow);
        stage.navigation().pushViewController(owner, false);
        advance(0.01);
        container = owner->container;
        ASSERT_NE(container, nullptr);
        // Set after building, so `chosen` holds nothing from the container's own start.
        container->setItemSelectBlock([this](std::int64_t index) { chosen.push_back(index); });
    }
    SCNavTabBar& bar() { return container->navTabBar(); }

    std::shared_ptr<OwnerScreen> owner;
    std::shared_ptr<SCNavTabBarController> container;
    std::vector<std::int64_t> chosen;
    // Declared last and so destroyed first: while the window and its navigation stack go away, the
    // owner, the container and `chosen`, which the block writes to, still exist.
    qvtest::ScreenStage stage;
};

TEST_F(TabContainer, TwoChildrenShareTheWidthUnderOneUnderline) {
    build({"全部", "待付款"});
    EXPECT_EQ(container->parentViewController(), owner.get());
    EXPECT_EQ(container->view()->superview(), owner->view().get());
    EXPECT_EQ(owner->edgesForExtendedLayout(), ui::kRectEdgeNone);
    // The bar's own frame is 216 wide, while its titles share the full 375 points and reach past
    // it.
    EXPECT_EQ(bar().frame(), ui::Rect(0, 0, 216, 44));
    ASSERT_EQ(bar().items().size(), 2u);
    EXPECT_EQ(bar().items()[0]->frame(), ui::Rect(0, 0, W / 2, 44));
    EXPECT_EQ(bar().items()[1]->frame(), ui::Rect(W / 2, 0, W / 2, 44));
    EXPECT_TRUE(bar().items()[0]->isSelected());
    EXPECT_EQ(bar().items()[0]->currentTitleColor(), ui::Color::rgb255(255, 200, 0));
    EXPECT_EQ(bar().items()[1]->currentTitleColor(), ui::Color::rgb255(73, 77, 80));
    // Only the second title has a separator at its left edge.
    EXPECT_EQ(bar().items()[0]->subviews().size(), bar().items()[1]->subviews().size() - 1);
    const ui::View& separator = *bar().items()[1]->subviews().back();
    EXPECT_EQ(separator.frame(), ui::Rect(0, 4, 0.5, 36));
    EXPECT_EQ(separator.backgroundColor(), ui::Color::rgb255(226, 227, 216));
    ASSERT_NE(bar().line(), nullptr);
    // The underline is inset 15 points at both ends of its title, 187.5 - 30 = 157.5 wide, and
    // takes the lowest point of the bar's 44.
    EXPECT_EQ(bar().line()->frame(), ui::Rect(15, 43, W / 2 - 30, 1));
    EXPECT_EQ(bar().line()->backgroundColor(), ui::Color::rgb255(255, 200, 0));
    EXPECT_EQ(bar().navgationTabBar().contentSize(), ui::Size(W, 0));
    EXPECT_EQ(container->mainView().frame(), ui::Rect(0, 44, W, H - 113));
    // Two pages side by side make 750 points; a content height of 0 leaves nothing to scroll
    // vertically.
    EXPECT_EQ(container->mainView().contentSize(), ui::Size(2 * W, 0));
    EXPECT_TRUE(container->mainView().isPagingEnabled());
    EXPECT_FALSE(container->mainView().bounces());
    EXPECT_EQ(container->subViewControllers()[1]->view()->frame(), ui::Rect(W, 0, W, H - 113));
    EXPECT_EQ(container->subViewControllers()[1]->parentViewController(), container.get());
}

TEST_F(TabContainer, TappingATitlePagesAndMovesTheUnderline) {
    build({"全部", "待付款", "待收货"});
    // The third title lies past the bar's 216-point frame and still takes the tap.
    ASSERT_GT(bar().items()[2]->frame().x(), 216);
    ASSERT_TRUE(host::TestDriver::tap(*bar().items()[2]));
    EXPECT_EQ(chosen, (std::vector<std::int64_t>{2, 2})) << "the owner hears the tap, then the page's move";
    EXPECT_EQ(container->mainView().contentOffset(), ui::Point(2 * W, 0));
    EXPECT_EQ(container->currentIndex(), 2);
    EXPECT_EQ(bar().currentItemIndex(), 2);
    EXPECT_TRUE(bar().items()[2]->isSelected());
    EXPECT_FALSE(bar().items()[0]->isSelected());
    // Titles are 375 / 3 = 125 wide, so the third starts at 250 and its underline at 265. After
    // 0.1 seconds the line must be on its way there from 15, and after 0.25 it must have arrived.
    const double target = 2 * W / 3 + 15;
    advance(0.1);
    const ui::LayerState half = bar().line()->layer().presentation();
    // The layer's position is its centre, so half the width is taken off to get the left edge.
    const double halfX = half.position.x - half.bounds.width() / 2;
    EXPECT_GT(halfX, 15);
    EXPECT_LT(halfX, target);
    advance(0.15);
    EXPECT_NEAR(bar().line()->layer().presentation().frame().x(), target, 1e-9);
    EXPECT_NEAR(bar().line()->frame().width(), static_cast<float>(W / 3 - 30), 1e-9);
    EXPECT_EQ(bar().line()->frame().y(), 43);
}

TEST_F(TabContainer, ASlowSwipeReportsEachPageWhoseLeftPartShows) {
    build({"全部", "待付款"});
    // The finger goes 240 points left, past half of the 375-point page, and paging settles on the
    // second page. While the offset is below 375 page 0 still holds the left edge, which is why 0
    // is reported again and again before the 1.
    ASSERT_TRUE(host::TestDriver::drag(stage.window(), {300, 400}, {60, 400}, 24, 2.0));
    advance(2);
    EXPECT_EQ(container->mainView().contentOffset(), ui::Point(W, 0));
    ASSERT_GT(chosen.size(), 3u);
    EXPECT_EQ(chosen.front(), 0);
    EXPECT_EQ(chosen.back(), 1);
    EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
    EXPECT_GT(std::count(chosen.begin(), chosen.end(), 0), 2) << "called on every move, with the left page";
    EXPECT_EQ(bar().currentItemIndex(), 1);
}

TEST_F(TabContainer, ASwipeFromTheScreenEdgeGoesBackInsteadOfPaging) {
    build({"全部", "待付款"});
    // Starting on the second page gives the rightward drag a page to go back to; from the first
    // page an unmoved offset would prove nothing. The tap's own reports are then cleared.
    ASSERT_TRUE(host::TestDriver::tap(*bar().items()[1]));
    chosen.clear();
    // The drag starts 4 points from the screen's edge, where the navigation stack takes it and not
    // the pages. The fixture's pointers keep the container alive after the pop, so it can still be
    // looked at.
    ASSERT_TRUE(host::TestDriver::drag(stage.window(), {4, 400}, {300, 400}, 12, 0.4));
    advance(1);
    EXPECT_EQ(stage.navigation().viewControllers().size(), 1u) << "the navigation stack went back";
    EXPECT_EQ(container->mainView().contentOffset(), ui::Point(W, 0)) << "the page stayed";
    EXPECT_TRUE(chosen.empty());
}

TEST_F(TabContainer, NoChildrenBuildNoTitles) {
    build({});
    EXPECT_TRUE(bar().items().empty());
    EXPECT_EQ(bar().line(), nullptr);
    EXPECT_EQ(container->mainView().contentSize().width, 0);
    // Moves the scroll view although it has no pages: the selected index must stay 0 when there is
    // nothing to select.
    container->mainView().setContentOffset(ui::Point(10, 0));
    EXPECT_EQ(bar().currentItemIndex(), 0);
}

TEST(SCNavTabBar, TitleWidthsShareTheScreenUpToFourTitles) {
    for (std::size_t count = 1; count <= 4; ++count) {
        // Up to four titles the text does not matter: four get 375 / 4 = 93.75 each, however long
        // they are. With five, a title is as wide as its text plus 44, rounded to float.
        const auto widths =
            SCNavTabBar::getButtonsWidthWithTitles(std::vector<std::string>(count, "长长的标题文字"));
        EXPECT_EQ(widths, std::vector<double>(count, W / static_cast<double>(count))) << count;
    }
    const std::vector<std::string> five{"", "全部", "待付款", "待收货", "退款/售后"};
    const auto widths = SCNavTabBar::getButtonsWidthWithTitles(five);
    ASSERT_EQ(widths.size(), 5u);
    EXPECT_EQ(widths[0], 44) << "an empty title is the padding alone";
    for (std::size_t i = 1; i < five.size(); ++i) {
        const double text = ui::Font::system(14).widthOfText(five[i]);
        EXPECT_EQ(widths[i], static_cast<float>(text + 44)) << five[i];
    }
    EXPECT_TRUE(SCNavTabBar::getButtonsWidthWithTitles({}).empty());
}

std::vector<std::string> categoryTitles(std::size_t count) {
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < count; ++i) titles.push_back("分类" + std::to_string(i % 10));
    return titles;
}

TEST(SCNavTabBar, ManyTitlesScrollTheStripToShowTheSelection) {
    auto bar = std::make_shared<SCNavTabBar>(ui::Rect(0, 0, 216, 44), false);
    bar->setItemTitles(categoryTitles(9));
    bar->updateData();
    double sum = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(bar->items()[i]->frame(), ui::Rect(sum, 0, bar->itemsWidth()[i], 44)) << i;
        sum += bar->itemsWidth()[i];
    }
    EXPECT_EQ(bar->navgationTabBar().contentSize().width, sum);
    ASSERT_GT(sum, W + 100);
    struct Case {
        std::int64_t index;
        double offset;
    };
    const ui::Rect seventh = bar->items()[6]->frame();
    // If titles were 80 wide, the strip would be 720 and the seventh would end at 560, giving 560
    // - 375 + 40 = 225. The last one needs the largest offset, 720 - 375 = 345, and the second
    // ends at 160, inside the first screen, so it needs none. The cases run in turn on one bar, so
    // the last has to scroll back.
    const std::vector<Case> cases{
        {6, seventh.x() + seventh.width() - W + 40},  // ends 40 points before the strip's right end
        {8, sum - W},                                 // the last one ends flush
        {1, 0},
    };
    for (const Case& c : cases) {
        bar->setCurrentItemIndex(c.index);
        advance(1);
        EXPECT_NEAR(bar->navgationTabBar().contentOffset().x, c.offset, 1e-9) << c.index;
        EXPECT_NEAR(bar->line()->frame().x(),
                    bar->items()[static_cast<std::size_t>(c.index)]->frame().x() + 15, 1e-9);
    }
}

TEST(SCNavTabBar, TheGridIsAsHighAsItsRowsWithinTheScreen) {
    const double width = static_cast<float>(ui::Font::system(14).widthOfText("分类") + 44);
    // Between 60 and 120 points, three to six entries fit a row. So 200 entries need at least 34
    // rows, 1496 points, and reach the cap of 667 - 108 = 559.
    ASSERT_GT(width, 60);
    ASSERT_LT(width, 120);
    // Equal entries: as many fit a row as stay narrower than the screen together.
    const double perRow = std::ceil(W / width) - 1;
    struct Case {
        std::size_t count;
        double height;
    };
    auto rows = [&](std::size_t count) { return std::ceil(static_cast<double>(count) / perRow); };
    const std::vector<Case> cases{
        {0, 44},
        {1, 44},
        {2, 88},  // up to four titles share the screen, so the second already fills the first row
        {4, 88},
        {5, rows(5) * 44},
        {static_cast<std::size_t>(perRow) + 1, 88},
        {static_cast<std::size_t>(2 * perRow), 88},
        {static_cast<std::size_t>(2 * perRow) + 1, 132},
        {200, H - 108},  // at most the screen less the status, navigation and title bars
    };
    for (const Case& c : cases) {
        auto bar = std::make_shared<SCNavTabBar>(ui::Rect(0, 0, 216, 44), true);
        bar->setItemTitles(std::vector<std::string>(c.count, "分类"));
        bar->updateData();
        EXPECT_EQ(bar->popMenuHeight(), c.height) << c.count;
    }
}

TEST_F(TabContainer, TheArrowOpensTheGridAndAnEntryChoosesItsPage) {
    build(categoryTitles(7), true);
    ASSERT_NE(bar().arrowButton(), nullptr);
    EXPECT_EQ(bar().arrowButton()->frame(), ui::Rect(W - 44, 0, 44, 44));
    EXPECT_EQ(bar().navgationTabBar().frame(), ui::Rect(0, 0, W - 44, 44));
    // Read before the tap, because the bar grows by this height when the menu opens; the grid then
    // lies inside the bar's own frame, below the 44-point title row.
    const double height = bar().popMenuHeight();
    ASSERT_TRUE(host::TestDriver::tap(*bar().arrowButton()));
    EXPECT_TRUE(bar().popItemMenu());
    EXPECT_EQ(bar().frame().height(), height + 44);
    advance(0.55);
    EXPECT_TRUE(bar().navgationTabBar().isHidden());
    EXPECT_EQ(bar().arrowButton()->transform(), ui::AffineTransform::rotation(std::numbers::pi));
    advance(0.25);
    ASSERT_NE(bar().popView(), nullptr);
    EXPECT_FALSE(bar().popView()->isHidden());
    EXPECT_EQ(bar().popView()->frame(), ui::Rect(0, 44, W, height));
    EXPECT_EQ(bar().popView()->itemNames(), container->titles());

    // An entry past the bar's 216-point frame.
    ui::Button* far = nullptr;
    // Keeps the last match, so the tapped entry is the last in the list that starts beyond 216;
    // its tag is the page index.
    for (const auto& button : bar().popView()->buttons()) {
        if (button->frame().x() > 216) far = button.get();
    }
    ASSERT_NE(far, nullptr);
    const auto index = far->tag();
    ASSERT_TRUE(host::TestDriver::tap(*far));
    // The menu flag, the choice and the page offset change at once; the hidden grid and the bar's
    // return to 44 points are checked after the closing animation.
    EXPECT_FALSE(bar().popItemMenu());
    EXPECT_EQ(chosen.front(), index);
    EXPECT_EQ(container->mainView().contentOffset(), ui::Point(static_cast<double>(index) * W, 0));
    advance(0.6);
    EXPECT_TRUE(bar().popView()->isHidden());
    EXPECT_FALSE(bar().navgationTabBar().isHidden());
    EXPECT_EQ(bar().frame().height(), 44);
    EXPECT_EQ(bar().arrowButton()->layer().shadowRadius(), 20);
}

// A navigation stack whose root screen holds a tab container.
std::shared_ptr<OwnerScreen> titledOwner(const std::string& title, std::vector<std::string> titles,
                                         bool arrow) {
    auto owner = std::make_shared<OwnerScreen>(std::move(titles), arrow);
    owner->setTitle(title);
    return owner;
}

TEST(Shots, PagedTabContainer) {
    auto owner = titledOwner("我的订单", {"全部", "待付款", "待收货"}, false);
    // Building the stage loads the owner's view, which fills `container`; before this line it is
    // null.
    qvtest::ScreenStage stage(owner);
    ASSERT_TRUE(host::TestDriver::tap(*owner->container->navTabBar().items()[1]));
    advance(1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "paged_tab_container"));
}

TEST(Shots, PagedTabContainerGrid) {
    auto owner = titledOwner("分类", categoryTitles(8), true);
    qvtest::ScreenStage stage(owner);
    ASSERT_TRUE(host::TestDriver::tap(*owner->container->navTabBar().arrowButton()));
    // The opening is over after 0.8 seconds in the test above, so one second shows the grid at
    // rest.
    advance(1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "paged_tab_container_grid"));
}

}  // namespace
