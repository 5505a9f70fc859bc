// A carousel of cards on a long page, its page dots laid over its foot, as a block of hot deals lies among a
// screen's rows: where the page around it has carried it half under a bar (the navigation bar over the
// page's top, a bar of buttons over its foot), the card it shows is still a stop. Tab and Shift+Tab reach it
// in turn from the stops beside it, and the page brings it out from under the bar; its other cards are left
// to paging.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/ScrollView.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;
using qvtest::kShift;

constexpr double kCarouselTop = 600;
constexpr double kCarouselHeight = 100;

struct BarCase {
    const char* what;
    bool navigationBar;  // else a bar of buttons over the foot
    double offset;       // where the page is scrolled to
    const char* from;
    Key key;
    const char* beyond;  // where the next key in the same direction goes
};

// A case is told by what it does, in its name and in a failure.
void PrintTo(const BarCase& c, std::ostream* out) {
    *out << c.what;
}

class CarouselUnderABarTest : public qvtest::KeyWindowTest, public ::testing::WithParamInterface<BarCase> {
  protected:
    void SetUp() override {
        qvtest::KeyWindowTest::SetUp();
        const BarCase& c = GetParam();
        page = add<ui::ScrollView>({0, 0, 375, 667});
        page->setContentSize({375, 2000});
        above = button(*page, {10, kCarouselTop - 50, 200, 40}, "above");
        auto carousel = std::make_shared<ui::ScrollView>(ui::Rect{0, kCarouselTop, 375, kCarouselHeight});
        carousel->setPagingEnabled(true);
        carousel->setContentSize({375 * 3, kCarouselHeight});
        page->addSubview(carousel);
        for (int i = 0; i < 3; ++i)
            cards.push_back(
                button(*carousel, {375.0 * i, 0, 375, kCarouselHeight}, "card " + std::to_string(i)));
        dots = button(*page, {0, kCarouselTop + kCarouselHeight - 20, 375, 20}, "dots");
        below = button(*page, {10, kCarouselTop + kCarouselHeight + 10, 200, 40}, "below");
        if (c.navigationBar) {
            add<ui::NavigationBar>({0, 0, 375, 64});
        } else {
            addButton({0, 617, 375, 50}, "bar", &barPressed);
        }
        page->setContentOffset({0, c.offset});
        window->layoutIfNeeded();
    }

    std::shared_ptr<ui::Button> button(ui::View& in, const ui::Rect& frame, const std::string& title) {
        auto made = std::make_shared<ui::Button>(frame);
        made->setTitle(title);
        made->addAction(ui::TouchUpInside, [](ui::Control&) {});
        in.addSubview(made);
        named.push_back(made);
        return made;
    }

    std::string focusedTitle() {
        const auto* focused = dynamic_cast<const ui::Button*>(host::KeyFocus::focused());
        return focused != nullptr ? focused->currentTitle() : "(none)";
    }

    ui::View* byTitle(const std::string& title) {
        for (const auto& view : named) {
            if (view->currentTitle() == title) return view.get();
        }
        return nullptr;
    }

    std::shared_ptr<ui::ScrollView> page;
    std::shared_ptr<ui::Button> above;
    std::vector<std::shared_ptr<ui::Button>> cards;
    std::shared_ptr<ui::Button> dots;
    std::shared_ptr<ui::Button> below;
    std::vector<std::shared_ptr<ui::Button>> named;
    int barPressed = 0;
};

TEST_P(CarouselUnderABarTest, TheCardShownIsReachedAndBroughtOutWhole) {
    const BarCase& c = GetParam();
    ui::View* from = byTitle(c.from);
    ASSERT_NE(from, nullptr);
    ASSERT_TRUE(host::KeyFocus::arriveAt(*from, true));
    press(c.key);
    ASSERT_EQ(focusedTitle(), "card 0");
    const ui::Rect card = host::ViewGeometry::frameInWindow(*cards[0]);
    EXPECT_EQ(host::ViewGeometry::visibleRect(*cards[0]), card) << "the card is left under the bar";
    EXPECT_TRUE(c.navigationBar ? card.minY() >= 64 : card.maxY() <= 617);
    press(c.key);
    EXPECT_EQ(focusedTitle(), c.beyond);
}

// The carousel at 600 to 700 in the page. Scrolled by 600, it lies at 0 to 100 on the window, its middle
// under the navigation bar (down to 64), its dots out below it; scrolled by 0, at 600 to 700, its foot under
// the bar of buttons (from 617), the stop above it out.
INSTANTIATE_TEST_SUITE_P(Bars, CarouselUnderABarTest,
                         ::testing::Values(BarCase{"ShiftTabUnderTheNavigationBar", true, 600, "dots",
                                                   Key{Qt::Key_Backtab, kShift}, "above"},
                                           BarCase{"TabUnderABarOfButtons", false, 0, "above",
                                                   Key{Qt::Key_Tab}, "dots"}),
                         ::testing::PrintToStringParamName());

}  // namespace
