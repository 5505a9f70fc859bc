/*
 * Checks a scrolling row of titled buttons with a selection indicator: its styles, how entry
 * widths are worked out, where a selection takes the indicator and the scroll position, and what a
 * late picture does to the layout. Tests that need a window build a Bar, which hosts the control
 * and collects the indexes its click block reports. The indicator and the scroll position settle
 * over time, so a test selects, moves the main run loop on with advance(), and then reads frames
 * or offsets. Expected text widths are measured with the system font rather than written down. The
 * download test adds a loopback server that counts its requests.
 */
#include "app/Foundation/Widgets/ZKSegment.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/net/WebImage.h"
#include "platform/ui/views/Window.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

// A title's width in the bar's font, rounded up to a whole point.
double textWidth(const std::string& title, double size = 13) {
    // Narrowing to float first drops the tiny excess a double sum can carry: 26.0000000001 becomes
    // 26 and stays 26, where ceil on the double would give 27.
    return std::ceil(static_cast<float>(ui::Font::system(size).widthOfText(title)));
}

// A bar in a window, recording the indexes its click block hears.
struct Bar {
    std::shared_ptr<ZKSegment> bar;
    std::vector<std::int64_t> clicks;

    // The expected numbers below rest on these defaults: 320 is the width shared among the titles,
    // and 40 the height that puts a 2-point underline at 38.
    explicit Bar(int style, double width = 320, double height = 40) {
        bar = ZKSegment::zk_segmentWithFrame(ui::Rect(0, 100, width, height), style);
    }
    void show(const std::vector<std::string>& titles) {
        bar->zk_setItemTitles(titles);
        // The block keeps a pointer to this Bar, so the Bar must stay where it is, neither copied
        // nor moved, for as long as the control may report a click.
        bar->setZk_itemClickBlock([this](std::int64_t index) { clicks.push_back(index); });
        window.addSubview(bar);
    }
    ui::Rect frameOf(std::size_t index) const { return bar->buttonList().at(index)->frame(); }
    // Must stay above window: members are initialised in the order they are declared, and window
    // is bound to a view this stage supplies.
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

std::vector<std::string> tenTitles() {
    return {"新鲜水果", "时令蔬菜", "肉禽蛋品", "海鲜水产", "粮油调味",
            "乳品烘焙", "休闲零食", "酒水饮料", "日用百货", "个护清洁"};
}

// Uses a 40-point bar, so an underline sits at 40 - 2 = 38, and the pill, inset 8 at top and
// bottom, is 40 - 16 = 24 high with a radius of half that, 12. The last case passes a number
// outside the four named styles and expects a bar without a visible indicator rather than a
// failure.
TEST(ZKSegment, StylesDecideIndicatorColoursAndMargin) {
    struct Case {
        int style;
        double top;
        double height;
        double radius;
        bool clips;
        ui::Color selected;
        double margin;
    };
    const std::vector<Case> cases{
        {ZKSegmentStyleUnderline, 38, 2, 0, false, ui::Color::rgb255(254, 32, 61), 24},
        {ZKSegmentStylePill, 8, 24, 12, true, ui::Color::white(), 10},
        {ZKSegmentStylePlain, 0, 0, 0, false, ui::Color::rgb255(202, 51, 54), 24},
        {ZKSegmentStyleDarkUnderline, 38, 2, 0, false, ui::Color::rgb255(202, 51, 54), 24},
        {7, 0, 0, 0, false, ui::Color::white(), 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ZKSegment bar(ui::Rect(0, 0, 320, 40), c.style);
        // Before there are titles the indicator has no width and starts a whole margin in; once
        // titles are set it starts at half a margin.
        EXPECT_EQ(bar.buttonStyle().frame(), ui::Rect(c.margin, c.top, 0, c.height));
        EXPECT_EQ(bar.buttonStyle().layer().cornerRadius(), c.radius);
        EXPECT_EQ(bar.buttonStyle().clipsToBounds(), c.clips);
        EXPECT_EQ(bar.buttonStyle().backgroundColor(), ui::Color::rgb255(254, 32, 61));
        EXPECT_EQ(bar.zk_itemSelectedColor(), c.selected);
        EXPECT_EQ(bar.zk_itemMargin(), c.margin);
        EXPECT_EQ(bar.zk_itemDefaultColor(), ui::Color::rgb255(73, 77, 80));
        EXPECT_EQ(bar.zk_itemFont(), ui::Font::system(13));
        EXPECT_EQ(bar.zk_backgroundColor(), ui::Color::white());
        EXPECT_EQ(bar.backgroundColor(), ui::Color::white());
        // -1 stands for no selection, which is also what a bar returns to when its titles are
        // replaced.
        EXPECT_EQ(bar.zk_selectedItemIndex(), -1);
        EXPECT_FALSE(bar.scrollsToTop());
        EXPECT_FALSE(bar.bounces());
    }
    EXPECT_EQ(ZKSegment::zk_version(), "1.0.2");
    // A bar made without a frame is 0 high: its underline sits above it.
    EXPECT_EQ(ZKSegment().buttonStyle().frame().y(), -2);
}

TEST(ZKSegment, ThreeShortTitlesShareA320PointBar) {
    Bar b(ZKSegmentStyleUnderline);
    b.show({"水果", "蔬菜", "肉禽"});
    // Fitting takes off one margin more than there are titles: (320 - 96) / 3 = 74.67 for each.
    // The row itself has half a margin at either end and two whole ones between, so it is 12 + 224
    // + 48 + 12 = 296 wide, a margin short of the bar.
    const double width = (320.0 - 4 * 24) / 3;
    const std::vector<double> xs{12, 12 + width + 24, 12 + 2 * (width + 24)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.frameOf(i).x(), xs[i], 1e-9);
        EXPECT_NEAR(b.frameOf(i).width(), width, 1e-9);
        EXPECT_EQ(b.frameOf(i).height(), 40);
    }
    EXPECT_NEAR(b.frameOf(1).x(), 110.67, 0.01);
    EXPECT_NEAR(b.frameOf(2).x(), 209.33, 0.01);
    EXPECT_NEAR(b.bar->contentSize().width, 296, 1e-9);
    EXPECT_EQ(b.bar->contentSize().height, -4);
    // The underline keeps the first title's own width until a selection moves it, and lies over the titles.
    EXPECT_EQ(b.bar->buttonStyle().frame(), ui::Rect(12, 38, textWidth("水果"), 2));
    EXPECT_EQ(b.bar->subviews().back().get(), &b.bar->buttonStyle());
    EXPECT_EQ(b.bar->zk_selectedItemIndex(), -1);
    b.bar->zk_itemClickByIndex(0);
    // Gives the indicator time to arrive; its width changes from the title's own to the fitted
    // 74.67 as part of the move.
    advance(0.31);
    EXPECT_NEAR(b.bar->buttonStyle().frame().width(), width, 1e-9);
}

// A title wider than the equal share keeps its own width, and the others split what is left. Were
// the long one 80 points, the two short ones would get (224 - 80) / 2 = 72 each instead of 74.67.
TEST(ZKSegment, FittingWidensOnlyTheNarrowTitles) {
    Bar b(ZKSegmentStyleUnderline);
    const std::string wide = "新鲜水果蔬菜";
    b.show({wide, "肉", "蛋"});
    const double longWidth = textWidth(wide);
    // If the font made this title narrower than the share, the three would simply be equal and the
    // sums below would not apply, so the test stops here.
    ASSERT_GT(longWidth, (320.0 - 4 * 24) / 3) << "the long title must be wider than an equal share";
    const double narrow = (320.0 - 4 * 24 - longWidth) / 2;
    EXPECT_EQ(b.frameOf(0), ui::Rect(12, 0, longWidth, 40));
    EXPECT_NEAR(b.frameOf(1).x(), 12 + longWidth + 24, 1e-9);
    EXPECT_NEAR(b.frameOf(1).width(), narrow, 1e-9);
    EXPECT_NEAR(b.frameOf(2).x(), 12 + longWidth + 48 + narrow, 1e-9);
    EXPECT_NEAR(b.frameOf(2).width(), narrow, 1e-9);
}

TEST(ZKSegment, AWideRowKeepsItsWidthsAndBringsTheSelectionIntoView) {
    Bar b(ZKSegmentStyleUnderline);
    const auto titles = tenTitles();
    b.show(titles);
    double x = 12;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(b.frameOf(i), ui::Rect(x, 0, textWidth(titles[i]), 40)) << i;
        x += textWidth(titles[i]) + 24;
    }
    // Half a margin at each end.
    const double content = x - 12;
    EXPECT_NEAR(b.bar->contentSize().width, content, 1e-9);
    // The offsets below suppose a row longer than the bar; with a shorter one there would be
    // nothing to scroll.
    ASSERT_GT(content, 320);

    struct Case {
        std::size_t index;
        double offset;
    };
    const ui::Rect middle = b.frameOf(5);
    // The wanted offset puts the entry's middle at 160, half the bar, and is held between 0 and
    // content - 320. Entry 1 comes after entry 9 on purpose: the bar then stands at its far end,
    // so reaching 0 proves that it scrolled back.
    const std::vector<Case> cases{
        {5, middle.x() + middle.width() / 2 - 160},  // centred
        {0, 0},                                      // near the start: the start
        {9, content - 320},                          // near the end: the end
        {1, 0},
    };
    for (const Case& c : cases) {
        b.bar->zk_itemClickByIndex(static_cast<std::int64_t>(c.index), false);
        // The indicator is expected in place after 0.29 seconds, while the offset is read after a
        // further 0.4, since the scroll may still be under way at the first check.
        advance(0.29);
        EXPECT_EQ(b.bar->buttonStyle().frame(),
                  ui::Rect(b.frameOf(c.index).x(), 38, b.frameOf(c.index).width(), 2));
        advance(0.4);
        EXPECT_NEAR(b.bar->contentOffset().x, c.offset, 1e-9) << c.index;
    }
    EXPECT_TRUE(b.clicks.empty()) << "selection without the callback tells nobody";
}

TEST(ZKSegment, ATapSelectsColoursAndTellsTheOwnerOnce) {
    Bar b(ZKSegmentStyleDarkUnderline);
    b.show({"全部", "待付款", "待收货"});
    ASSERT_TRUE(host::TestDriver::tap(*b.bar->buttonList()[1]));
    // Read before the run loop moves on: the owner hears of the tap during the tap itself, not
    // after the animation.
    EXPECT_EQ(b.clicks, std::vector<std::int64_t>{1});
    EXPECT_EQ(b.bar->zk_selectedItemIndex(), 1);
    EXPECT_EQ(b.bar->zk_selectedItem(), b.bar->zk_items()[1]);
    EXPECT_EQ(b.bar->buttonList()[1]->currentTitleColor(), ui::Color::rgb255(202, 51, 54));
    EXPECT_EQ(b.bar->buttonList()[0]->currentTitleColor(), ui::Color::rgb255(73, 77, 80));
    advance(1);
    // Selecting the selected entry again neither tells the owner nor moves anything.
    b.bar->setContentOffset(ui::Point(3, 0));
    ASSERT_TRUE(host::TestDriver::tap(*b.bar->buttonList()[1]));
    advance(1);
    EXPECT_EQ(b.clicks, std::vector<std::int64_t>{1});
    EXPECT_EQ(b.bar->contentOffset().x, 3);
    b.bar->zk_itemClickByIndex(2);
    EXPECT_EQ(b.clicks, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(b.bar->buttonList()[1]->currentTitleColor(), ui::Color::rgb255(73, 77, 80));
}

TEST(ZKSegment, OutOfRangeIndexesAndEmptyListsChangeNothing) {
    Bar b(ZKSegmentStyleUnderline);
    b.show({"水果", "蔬菜"});
    b.bar->zk_itemClickByIndex(1);
    // With two entries, 2 is the first index past the end, so it catches a bounds check that is
    // off by one; -1 is the value for no selection and must not be taken as an entry.
    for (std::int64_t index : {-1LL, 2LL, 100LL}) b.bar->zk_itemClickByIndex(index);
    // Copies taken before the empty lists are passed in, so the comparisons below are with the
    // earlier state and would notice buttons that had been rebuilt.
    const auto items = b.bar->zk_items();
    const auto buttons = b.bar->buttonList();
    b.bar->zk_setItems({});
    b.bar->zk_setItemTitles({});
    EXPECT_EQ(b.bar->zk_items(), items);
    EXPECT_EQ(b.bar->buttonList(), buttons);
    EXPECT_EQ(b.bar->zk_selectedItemIndex(), 1);
    EXPECT_EQ(b.clicks, std::vector<std::int64_t>{1});
    // New entries clear the selection.
    b.bar->zk_setItemTitles({"肉禽", "海鲜", "粮油"});
    EXPECT_EQ(b.bar->zk_selectedItemIndex(), -1);
    EXPECT_EQ(b.bar->zk_selectedItem(), nullptr);
    EXPECT_EQ(b.bar->buttonList().size(), 3u);
    EXPECT_EQ(b.bar->subviews().size(), 4u) << "the old buttons are gone, the indicator stays";
}

TEST(ZKSegment, PillKeepsItsWidthsAndLiesUnderTheTitles) {
    Bar b(ZKSegmentStylePill, 320, 44);
    b.bar->setZk_itemFont(ui::Font::system(14));
    // Turns off the widening that fills the bar with a short row. It is set before the titles, as
    // is the font, so that their first layout already follows both.
    b.bar->setNoNeedFixWidth(true);
    b.show({"水果", "蔬菜"});
    // Half of the pill's margin of 10 comes first, and the button is 16 points wider than its
    // text, so the pill reaches past the title. The next button starts one whole margin after it.
    EXPECT_EQ(b.frameOf(0), ui::Rect(5, 0, textWidth("水果", 14) + 16, 44));
    EXPECT_EQ(b.frameOf(1).x(), 5 + textWidth("水果", 14) + 16 + 10);
    // Subviews are drawn in list order, so being first puts the pill behind the titles; the
    // underline is last in its bar instead.
    EXPECT_EQ(b.bar->subviews().front().get(), &b.bar->buttonStyle());
    b.bar->zk_itemClickByIndex(1, false);
    advance(0.31);
    // The 8-point insets are kept in this taller bar: 44 - 16 = 28.
    EXPECT_EQ(b.bar->buttonStyle().frame(), ui::Rect(b.frameOf(1).x(), 8, b.frameOf(1).width(), 28));
    EXPECT_EQ(b.bar->buttonList()[1]->currentTitleColor(), ui::Color::white());
    // The colour is changed after the selection was made, and the indicator must take it at once,
    // without another selection.
    b.bar->setZk_itemStyleSelectedColor(ui::Color::rgb255(255, 200, 0));
    EXPECT_EQ(b.bar->buttonStyle().backgroundColor(), ui::Color::rgb255(255, 200, 0));
}

// The width keeps the picture's proportions at the bar's height: 30 x 40 / 20 = 60. The picture
// replaces the title, so the button has none.
TEST(ZKSegment, APictureEntryIsAsWideAsItsPictureAtTheBarsHeight) {
    Bar b(ZKSegmentStyleUnderline);
    const ui::Image picture = ui::Image::solid(ui::Color::red(), {30, 20}, 1.0);
    b.bar->setNoNeedFixWidth(true);
    b.bar->zk_setItems({ZKSegmentItem::itemWithTitle("水果"), ZKSegmentItem::itemWithTitle("图", picture)});
    EXPECT_EQ(b.frameOf(1), ui::Rect(12 + textWidth("水果") + 24, 0, 60, 40));
    EXPECT_EQ(b.bar->buttonList()[1]->backgroundImageForState(ui::Normal), picture);
    EXPECT_FALSE(b.bar->buttonList()[1]->titleForState(ui::Normal));
}

TEST(ZKSegment, TheBarStopsListeningWhenItGoes) {
    auto& centre = core::NotificationCenter::defaultCenter();
    // Other objects may be registered already, so the test compares against this count rather than
    // against zero.
    const std::size_t before = centre.observerCount();
    {
        auto bar = std::make_shared<ZKSegment>(ui::Rect(0, 0, 320, 40));
        EXPECT_EQ(centre.observerCount(), before + 1);
    }
    // The inner block held the sole reference, so the bar is destroyed at its end. An observer
    // left behind would keep the count one too high.
    EXPECT_EQ(centre.observerCount(), before);
}

// A plain HTTP server on loopback serving one 30 x 20 picture (encoded here: drawing stays on the main
// thread).
class PictureServer {
  public:
    PictureServer() : png_(ui::Image::solid(ui::Color::blue(), {30, 20}, 1.0).pngData()) {
        // The route is added before start(), so the first request already finds it. The handler
        // runs away from the main thread, which is why it touches just the finished bytes and an
        // atomic counter.
        loopback_.server().Get("/pic.png", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content(png_, "image/png");
        });
        loopback_.start();
    }
    std::string url(const std::string& path) const { return loopback_.origin() + path; }
    std::atomic<int> requests{0};

  private:
    // Declared before the server so that it is destroyed after it: a request still being answered
    // can read these bytes.
    const std::string png_;
    qvtest::LoopbackServer loopback_;
};

// Two bars are shown, and one of them has nothing to do with the picture. Its arrival must lay out
// both again, this time with the titles' own widths instead of the fitted (320 - 72) / 2 = 124.
TEST(ZKSegment, ADownloadedPictureReLaysEveryBar) {
    PictureServer server;
    const std::string url = server.url("/pic.png");
    Bar owner(ZKSegmentStyleUnderline);
    Bar other(ZKSegmentStyleUnderline);
    auto item = ZKSegmentItem::itemWithTitle("图片", url);
    EXPECT_TRUE(item->image().isEmpty()) << "not in the disk cache yet";
    owner.bar->zk_setItems({ZKSegmentItem::itemWithTitle("水果"), item});
    owner.window.addSubview(owner.bar);
    other.show({"蔬菜", "肉禽"});
    const double fitted = (320.0 - 3 * 24) / 2;
    EXPECT_NEAR(owner.frameOf(1).width(), fitted, 1e-9) << "the title shows at first, fitted";
    EXPECT_EQ(owner.bar->buttonList()[1]->titleForState(ui::Normal), "图片");
    // Gives the second bar a selection, so that the later check can tell whether its indicator
    // moved along with the new layout.
    other.bar->zk_itemClickByIndex(1, false);

    // The download ends on its own time, so the loop runs until the entry has its picture; the
    // idle run after it lets the new layout finish.
    ASSERT_TRUE(core::RunLoop::main().waitUntil([&] { return !item->image().isEmpty(); }));
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(owner.frameOf(0), ui::Rect(12, 0, textWidth("水果"), 40));
    EXPECT_EQ(owner.frameOf(1), ui::Rect(12 + textWidth("水果") + 24, 0, 60, 40));
    EXPECT_FALSE(owner.bar->buttonList()[1]->titleForState(ui::Normal));
    EXPECT_FALSE(owner.bar->buttonList()[1]->backgroundImageForState(ui::Normal).isEmpty());
    // The other bar lost its fitted widths too, and its indicator follows its selected entry.
    EXPECT_EQ(other.frameOf(1), ui::Rect(12 + textWidth("蔬菜") + 24, 0, textWidth("肉禽"), 40));
    EXPECT_EQ(other.bar->buttonStyle().frame(), ui::Rect(other.frameOf(1).x(), 38, textWidth("肉禽"), 2));
    EXPECT_EQ(server.requests.load(), 1);

    // The next entry with that address takes the picture from the disk cache, without a download.
    auto cached = ZKSegmentItem::itemWithTitle("图片", url);
    EXPECT_EQ(cached->image().size(), ui::Size(30, 20));
    // Leaves time for a download to begin, as an unchanged count would prove little if it were
    // read straight away.
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(server.requests.load(), 1);
}

// Draws the four named styles one below another, 10 points apart. The last row has ten titles and
// selects entry 5, so the picture also shows a bar that has scrolled.
TEST(Shots, SegmentedTitleBar) {
    auto board = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 200));
    board->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    auto underline = ZKSegment::zk_segmentWithFrame(ui::Rect(0, 0, 320, 40), ZKSegmentStyleUnderline);
    underline->zk_setItemTitles({"水果", "蔬菜", "肉禽"});
    underline->zk_itemClickByIndex(1, false);
    board->addSubview(underline);
    auto pill = ZKSegment::zk_segmentWithFrame(ui::Rect(0, 50, 320, 44), ZKSegmentStylePill);
    pill->setZk_itemFont(ui::Font::system(14));
    pill->setNoNeedFixWidth(true);
    pill->zk_setItemTitles({"全部", "新鲜水果", "时令蔬菜", "肉禽蛋品"});
    pill->zk_itemClickByIndex(2, false);
    board->addSubview(pill);
    auto plain = ZKSegment::zk_segmentWithFrame(ui::Rect(0, 104, 320, 40), ZKSegmentStylePlain);
    plain->zk_setItemTitles({"综合", "销量", "价格"});
    plain->zk_itemClickByIndex(0, false);
    board->addSubview(plain);
    auto wide = ZKSegment::zk_segmentWithFrame(ui::Rect(0, 154, 320, 40), ZKSegmentStyleDarkUnderline);
    wide->zk_setItemTitles(tenTitles());
    wide->zk_itemClickByIndex(5, false);
    board->addSubview(wide);
    // Lets the indicators and the scroll come to rest; without it the picture would catch them on
    // their way.
    advance(1);
    EXPECT_TRUE(host::Screenshot::writeShot(*board, "segmented_title_bar"));
}

}  // namespace
