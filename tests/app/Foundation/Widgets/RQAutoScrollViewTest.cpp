#include "app/Foundation/Widgets/RQAutoScrollView.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

// The demo banners of the stand-in gateway, 375 x 150 points each.
ui::Image demoBanner(int i) {
    const char* names[] = {"banner-fruit.webp", "banner-vegetable.webp", "banner-service.png"};
    return ui::Image::fromFile(ui::Image::resourcesPath() + "/gateway/pictures/" + names[i % 3], 2.0);
}

RQAutoScrollView::Items makeItems(int n) {
    RQAutoScrollView::Items items;
    for (int i = 0; i < n; ++i) {
        items.push_back(RQScrollViewItem::itemWithTitle("banner " + std::to_string(i), "", demoBanner(i)));
        items.back()->userInfo = i;
    }
    return items;
}

struct Strip {
    std::shared_ptr<RQAutoScrollView> view = std::make_shared<RQAutoScrollView>(ui::Rect(0, 0, 375, 150));
    explicit Strip(int n) {
        window.addSubview(view);
        view->setImageItems(makeItems(n));
        view->layoutIfNeeded();
        advance(0.01);
    }
    double page() const { return view->collectionView().contentOffset().x / 375.0; }
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST(RQAutoScrollView, SectionsAndHomeSection) {
    for (int n : {0, 1, 3}) {
        Strip s(n);
        EXPECT_EQ(s.view->collectionView().numberOfSections(), n == 0 ? 0 : n == 1 ? 1 : 20) << n;
        EXPECT_EQ(s.view->pageControl().isHidden(), n < 2) << n;
        EXPECT_EQ(s.view->pageControl().numberOfPages(), n);
        if (n == 3) EXPECT_DOUBLE_EQ(s.page(), 30);
        if (n == 3) EXPECT_EQ(s.view->currentIndex(), 0);
    }
}

TEST(RQAutoScrollView, TickAcrossTheLastEntry) {
    Strip s(3);
    s.view->setAutoScrolling(true);
    advance(5.01);
    advance(1);
    EXPECT_DOUBLE_EQ(s.page(), 31);
    EXPECT_EQ(s.view->currentIndex(), 1);
    advance(5);
    EXPECT_DOUBLE_EQ(s.page(), 32);
    advance(5);
    EXPECT_DOUBLE_EQ(s.page(), 33);  // entry 0 of section 11
    EXPECT_EQ(s.view->currentIndex(), 0);
    EXPECT_EQ(s.view->pageControl().currentPage(), 0);
    advance(5);
    EXPECT_DOUBLE_EQ(s.page(), 31);  // back through the home section
}

TEST(RQAutoScrollView, TapHandsBackTheEntry) {
    Strip s(3);
    int seen = -1;
    s.view->setItemSelectedBlock(
        [&](const std::shared_ptr<RQScrollViewItem>& item) { seen = std::any_cast<int>(item->userInfo); });
    s.view->didSelectItem(s.view->collectionView(), ui::IndexPath(10, 2));
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(s.view->currentIndex(), 2);
}

TEST(RQAutoScrollView, PageDotTapMovesOnePageWithoutAnimation) {
    Strip s(3);
    s.view->pageControl().setCurrentPage(1);  // what a tap right of the dots' centre does first
    s.view->pageControlTapped();
    EXPECT_EQ(s.view->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(s.page(), 31);
}

TEST(RQAutoScrollView, OneEntryTimerStopsOnFirstTick) {
    Strip s(1);
    s.view->setAutoScrolling(true);
    ASSERT_NE(s.view->timer(), nullptr);
    advance(5.01);
    EXPECT_EQ(s.view->timer(), nullptr);
}

TEST(RQAutoScrollView, TimerStopsOnRemovalAndDestruction) {
    Strip s(3);
    s.view->setAutoScrolling(true);
    auto timer = s.view->timer();
    ASSERT_TRUE(timer && timer->isValid());
    s.view->removeFromSuperview();
    EXPECT_FALSE(timer->isValid());
    s.view->setAutoScrolling(true);
    timer = s.view->timer();
    ASSERT_TRUE(timer->isValid());
    s.view.reset();
    EXPECT_FALSE(timer->isValid());
    advance(11);
}

// Where the keyboard moved the focus, as the host tells the view layer, for as long as it lives.
class KeyboardFocusOn {
  public:
    KeyboardFocusOn() {
        ui::detail::FocusPassing::installWhere([this] { return view; });
    }
    ~KeyboardFocusOn() { ui::detail::FocusPassing::installWhere(nullptr); }
    KeyboardFocusOn(const KeyboardFocusOn&) = delete;
    KeyboardFocusOn& operator=(const KeyboardFocusOn&) = delete;
    ui::View* view = nullptr;
};

TEST(RQAutoScrollView, HoldsStillWhileTheKeyboardFocusIsOnItsPage) {
    Strip s(3);
    auto beside = std::make_shared<ui::View>(ui::Rect(0, 200, 375, 40));
    s.window.addSubview(beside);
    KeyboardFocusOn focus;
    s.view->setAutoScrolling(true);
    s.view->collectionView().layoutIfNeeded();
    const auto cells = s.view->collectionView().visibleCells();
    ASSERT_EQ(cells.size(), 1U);
    focus.view = cells.front().get();
    advance(5.01);
    advance(1);
    advance(5);
    EXPECT_DOUBLE_EQ(s.page(), 30);
    EXPECT_EQ(s.view->currentIndex(), 0);
    // The focus leaves for a view beside the strip: the next tick turns it.
    focus.view = beside.get();
    advance(5);
    advance(1);
    EXPECT_DOUBLE_EQ(s.page(), 31);
    EXPECT_EQ(s.view->currentIndex(), 1);
}

// The focus comes to the page that shows as the strip has begun to turn away from it (Tab into home as the
// banner moves on): the turn ends back on that page, not on the next one with the focus out of sight.
TEST(RQAutoScrollView, AFocusThatComesDuringATurnKeepsItsPageInSight) {
    Strip s(3);
    KeyboardFocusOn focus;
    s.view->setAutoScrolling(true);
    advance(5.01);
    advance(0.05);
    ASSERT_GT(s.page(), 30) << "the turn to the next page has begun";
    ASSERT_LT(s.page(), 31);
    const auto shown = s.view->collectionView().cellForItem(ui::IndexPath(RQAutoScrollView::kHomeSection, 0));
    ASSERT_NE(shown, nullptr);
    focus.view = shown.get();
    advance(1);
    EXPECT_DOUBLE_EQ(s.page(), 30);
    EXPECT_EQ(s.view->currentIndex(), 0);
    EXPECT_EQ(s.view->pageControl().currentPage(), 0);
    advance(10);
    EXPECT_DOUBLE_EQ(s.page(), 30) << "the strip turned away under the focus";
}

// The strip's pictures set again (a screen's data come from its cache, then from the server; a row built
// anew): the same pictures move nothing, and new ones keep the page the focus is on where they reach it;
// without the focus the strip starts again at the first.
TEST(RQAutoScrollView, PicturesSetAgainKeepTheFocusedPage) {
    const auto withAddresses = [](int n, const std::string& tail) {
        RQAutoScrollView::Items items = makeItems(n);
        for (int i = 0; i < n; ++i)
            items[static_cast<std::size_t>(i)]->url = "https://pictures/" + std::to_string(i) + tail;
        return items;
    };
    struct Case {
        const char* what;
        bool focused;
        RQAutoScrollView::Items again;
        std::int64_t index;
    };
    const Case cases[] = {
        {"the same pictures, no focus", false, withAddresses(3, ".png"), 1},
        {"the same pictures, focus", true, withAddresses(3, ".png"), 1},
        {"new pictures, no focus", false, withAddresses(3, ".webp"), 0},
        {"new pictures, focus", true, withAddresses(3, ".webp"), 1},
        {"fewer pictures, focus", true, withAddresses(2, ".webp"), 1},
        {"one picture, focus", true, withAddresses(1, ".webp"), 0},
    };
    for (const Case& c : cases) {
        Strip s(0);
        s.view->setImageItems(withAddresses(3, ".png"));
        s.view->pageControl().setCurrentPage(1);
        s.view->pageControlTapped();
        s.view->collectionView().layoutIfNeeded();
        KeyboardFocusOn focus;
        const auto cells = s.view->collectionView().visibleCells();
        ASSERT_EQ(cells.size(), 1U) << c.what;
        if (c.focused) focus.view = cells.front().get();
        s.view->setImageItems(c.again);
        s.view->collectionView().layoutIfNeeded();
        EXPECT_EQ(s.view->currentIndex(), c.index) << c.what;
        EXPECT_EQ(s.view->pageControl().currentPage(), c.index) << c.what;
        if (c.again.size() > 1)
            EXPECT_DOUBLE_EQ(s.page(),
                             10.0 * static_cast<double>(c.again.size()) + static_cast<double>(c.index))
                << c.what;
    }
}

// A page a screen reader brings into sight (the scroll ends as a swipe ends) is not turned away at the tick
// that was already due: the strip waits a whole interval from there.
TEST(RQAutoScrollView, APageBroughtIntoSightStaysAWholeInterval) {
    Strip s(3);
    s.view->setAutoScrolling(true);
    advance(4.5);
    ui::CollectionView& list = s.view->collectionView();
    list.setContentOffset({list.contentOffset().x + 375, 0}, false);
    ASSERT_NE(list.delegate(), nullptr);
    list.delegate()->scrollViewDidEndDecelerating(list);
    const double shown = s.page();
    advance(4.9);
    EXPECT_DOUBLE_EQ(s.page(), shown);
    advance(0.2);
    advance(1);
    EXPECT_DOUBLE_EQ(s.page(), shown + 1);
}

TEST(Shots, BannerCarousel) {
    Strip s(3);
    s.view->collectionView().layoutIfNeeded();
    auto cells = s.view->collectionView().visibleCells();
    ASSERT_FALSE(cells.empty());
    auto& cell = static_cast<RQAutoScrollViewCell&>(*cells.front());
    EXPECT_EQ(cell.imageView().image().size(), ui::Size(375, 150));
    EXPECT_EQ(cell.imageView().frame().size, cell.bounds().size);
    EXPECT_TRUE(host::Screenshot::writeShot(*s.view, "banner_carousel"));
}

}  // namespace
