/*
 * Drives the appraisal form through taps, keys and typed text, and checks what it shows and what
 * reaches the gateway. The first test handles one star row alone; the others push a whole screen
 * onto a stage, where the two rows' ratings decide whether the submit button works. Submitting
 * tests must start the gateway and sign in before they open the screen. Their answer comes
 * asynchronously, so they wait for the success block or for the HUD to go before they look at the
 * result. The fixture's destructor resets the shared keyboard between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Orders/ZOPStarRatingView.h"
#include "app/Orders/ZOPStarRatingViewController.h"
#include "gateway/lib/Database.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Orders/support/DemoOrderIds.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The x of star `n` (1 to 5) of a row, in the star control's coordinates.
double starX(int n) {
    // The result is the centre of a star 30 points wide. Five stars in the 210-point control leave
    // 60 points for four gaps, 15 each, so star 4 gives 3 * 45 + 15 = 150.
    return (n - 1) * (30 + ZOPStarRatingView::kStarSpacing) + 15;
}

using ordertest::kOrdersMobile;

// Members are destroyed in reverse order, so the stage and its screens go before the resident
// whose gateway they talk to. Keep `resident` declared first.
class OrderAppraisal : public ::testing::Test {
  protected:
    // The keyboard is a process-wide object: one left open by a test would still be up in the
    // next. This body runs before the stage is destroyed.
    ~OrderAppraisal() override { ui::Keyboard::shared().resetForTesting(); }

    // The id is set before the push, so the screen has its order by the time it is shown. The
    // default 1 serves the tests that never submit and start no gateway.
    std::shared_ptr<ZOPStarRatingViewController> open(std::int64_t orderId = 1) {
        auto screen = std::make_shared<ZOPStarRatingViewController>();
        screen->setOrder_id(orderId);
        return stage.push(screen);
    }
    // A finger on the row's stars at `x` (control coordinates).
    void touchStars(ZOPStarRatingView& row, double x) {
        // The y of 15 is the middle of the 30-point stars. Converting to a null view gives window
        // coordinates, which `tapAt` needs. A failed assertion here leaves only this helper, not
        // the calling test.
        const ui::Point at = row.ratingControl().convertPointTo(ui::Point(x, 15), nullptr);
        ASSERT_TRUE(host::TestDriver::tapAt(stage.window(), at));
        stage.settle();
    }
    // An order of the signed-in user on the gateway, made delivered: the one already delivered first.
    std::int64_t deliveredOrder() {
        std::int64_t id = 0;
        resident.gateway().withDatabase([&](gw::Database& db) {
            // The comparison in ORDER BY gives 1 or 0, so delivered orders come first and the
            // lowest id wins among equals. An order already appraised is excluded, which gives the
            // second round of the submit test a different one. With no match the id is 0, which
            // the caller must check.
            id = db.integer(
                "SELECT id FROM orders WHERE state NOT IN ('userappraised', 'unpay', 'cancel') AND "
                "replenish_of = 0 "
                "AND user_id = (SELECT id FROM users WHERE mobile = ?) ORDER BY state = 'delivered' DESC, id "
                "LIMIT 1",
                {std::string(kOrdersMobile)}, 0);
            db.run("UPDATE orders SET state = 'delivered' WHERE id = ?", {id});
        });
        return id;
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
};

TEST_F(OrderAppraisal, ARowShowsTheVerdictOfItsRatingAndReportsEverySetting) {
    ZOPStarRatingView row(ui::Rect(0, 0, 375, 110), "您对配送服务的评价");
    EXPECT_EQ(row.tipLabel().text(), "请点击选择星级");
    EXPECT_EQ(row.ratingControl().frame().size, ui::Size(210, 30));
    // Centring 210 points in 375 puts the left edge at 82.5. The tolerance allows that edge to be
    // rounded to 82 or 83, which moves the middle by half a point.
    EXPECT_NEAR(row.ratingControl().frame().midX(), 375.0 / 2, 0.5);
    EXPECT_DOUBLE_EQ(row.titleLabel().frame().midX(), 375.0 / 2);
    int events = 0;
    row.addAction(ui::ValueChanged, [&](ui::Control&) { ++events; });
    struct Case {
        std::int64_t rating;
        std::string verdict;
    };
    // The repeated 3 proves that setting an unchanged rating still counts as an event. The closing
    // 0 goes from five stars straight back to the prompt.
    const std::vector<Case> cases{{1, "非常不满意"}, {2, "不满意"},   {3, "一般"},          {3, "一般"},
                                  {4, "满意"},       {5, "非常满意"}, {0, "请点击选择星级"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        row.setRating(cases[i].rating);
        EXPECT_EQ(row.rating(), cases[i].rating);
        EXPECT_EQ(row.tipLabel().text(), cases[i].verdict);
        EXPECT_EQ(events, static_cast<int>(i + 1)) << "every call sends the event, the same rating too";
    }
}

// The steps build on each other in one screen: `deliver` and `product` are the ratings of both
// rows after the touch, so a touch that leaks into the other row fails too.
TEST_F(OrderAppraisal, SubmittingNeedsBothRatingsAndARowCanGoBackToNone) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "评价订单");
    EXPECT_TRUE(stage.shows("您对配送服务的评价"));
    EXPECT_TRUE(stage.shows("您对商品质量的评价"));
    EXPECT_FALSE(screen->button().isEnabled());
    struct Step {
        bool deliverRow;
        double x;
        std::int64_t deliver, product;
        std::string verdict;  // of the touched row
        bool enabled;
    };
    // Touching star 4 above gives 4 and 0, so the button stays off; star 2 below makes it 4 and 2
    // and turns it on. The third touch lands 20 points past the centre of star 2, 5 beyond its
    // right edge. Clearing the upper row then gives 0 and 2, which turns the button off again
    // although the lower row is still set.
    const std::vector<Step> steps{
        {true, starX(4), 4, 0, "满意", false},        {false, starX(2), 4, 2, "不满意", true},
        {false, starX(2) + 20, 4, 2, "不满意", true},  // between two stars: nothing changes
        {true, 5, 0, 2, "请点击选择星级", false},      // the left edge clears the row
        {true, starX(5), 5, 2, "非常满意", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        ZOPStarRatingView& row = s.deliverRow ? screen->deliverView() : screen->productView();
        touchStars(row, s.x);
        EXPECT_EQ(screen->deliverView().rating(), s.deliver);
        EXPECT_EQ(screen->productView().rating(), s.product);
        EXPECT_EQ(row.tipLabel().text(), s.verdict);
        EXPECT_EQ(screen->button().isEnabled(), s.enabled);
        // What the resident sees: the full yellow only while the button works, a faded one otherwise.
        const ui::Image background = screen->button().currentBackgroundImage();
        // One pixel from the middle represents the fill, away from the borders. The 0.99 leaves
        // room for rounding in a stored alpha.
        const ui::Color fill = background.pixel(background.pixelWidth() / 2, background.pixelHeight() / 2);
        EXPECT_EQ(fill.alpha() > 0.99, s.enabled) << "alpha " << fill.alpha();
    }
}

// By keys alone: Tab reaches each star row, read by its title and its stars, and the arrows set it a star at
// a time; the rows set, Tab goes on past the remark to 提交, which now works.
TEST_F(OrderAppraisal, TheKeysReachAndSetEachRowAndThenSubmit) {
    using Key = host::TestDriver::DesktopKey;
    auto screen = open();
    host::KeyFocus::pointerPressed();
    std::vector<ui::View*> reached;
    // The walk ends at the second row and keeps each stop on the way, so finding the first row
    // among them proves that it comes earlier. The limit of 8 keeps a lost focus from looping
    // forever; the assertion on the focused view then reports it.
    for (int i = 0; i < 8 && host::KeyFocus::focused() != &screen->productView(); ++i) {
        ASSERT_TRUE(host::TestDriver::pressKey(Key::Tab));
        reached.push_back(host::KeyFocus::focused());
    }
    ASSERT_NE(std::find(reached.begin(), reached.end(), &screen->deliverView()), reached.end())
        << "Tab passes the first row by";
    ASSERT_EQ(host::KeyFocus::focused(), &screen->productView());
    EXPECT_EQ(host::ViewRoles::kind(screen->productView()), host::AccessKind::Adjustable);
    EXPECT_EQ(host::ViewRoles::name(screen->productView()), "您对商品质量的评价");
    EXPECT_EQ(host::ViewRoles::value(screen->productView()), "请点击选择星级");

    struct Step {
        Key key;
        std::int64_t rating;
        std::string said;
    };
    // Right and Up both add a star, Left and Down both take one away. The second Up arrives at
    // five stars and must leave them at 5 rather than wrap round or clear the row.
    const std::vector<Step> steps{{Key::Right, 1, "1 星 非常不满意"}, {Key::Up, 2, "2 星 不满意"},
                                  {Key::Right, 3, "3 星 一般"},       {Key::Right, 4, "4 星 满意"},
                                  {Key::Right, 5, "5 星 非常满意"},   {Key::Up, 5, "5 星 非常满意"},
                                  {Key::Left, 4, "4 星 满意"},        {Key::Down, 3, "3 星 一般"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.said);
        host::TestDriver::pressKey(step.key);
        EXPECT_EQ(screen->productView().rating(), step.rating);
        // The row's rating and that of the star control inside it are compared separately, since
        // the number could change while the drawn stars stay behind.
        EXPECT_EQ(screen->productView().ratingControl().rating(), static_cast<float>(step.rating))
            << "the stars shown do not follow";
        EXPECT_EQ(host::ViewRoles::value(screen->productView()), step.said);
        // An arrow must be used up by the row; if it also moved the focus, the next key would
        // reach another view.
        EXPECT_EQ(host::KeyFocus::focused(), &screen->productView());
    }
    EXPECT_FALSE(screen->button().isEnabled()) << "one row is still unset";
    host::TestDriver::pressKey(Key::ShiftTab);
    ASSERT_EQ(host::KeyFocus::focused(), &screen->deliverView());
    // Right takes the untouched row from 0 to 1. Space must then leave it at 1, while a press
    // handled like a touch could choose another star.
    host::TestDriver::pressKey(Key::Right);
    host::TestDriver::pressKey(Key::Space);
    EXPECT_EQ(screen->deliverView().rating(), 1) << "Space pressed the row";
    EXPECT_TRUE(screen->button().isEnabled());
    for (int i = 0; i < 6 && host::KeyFocus::focused() != &screen->button(); ++i)
        host::TestDriver::pressKey(Key::Tab);
    EXPECT_EQ(host::KeyFocus::focused(), &screen->button()) << "提交 is no stop";
}

TEST_F(OrderAppraisal, TheRemarkStopsAt140CharactersWithoutSplittingOne) {
    auto screen = open();
    const std::string a139(139, 'a');
    struct Case {
        std::string typed;  // before the paste
        std::string pasted;
        std::string expected;
    };
    // The limit counts UTF-16 units, not visible characters. An emoji takes two: after 138 letters
    // the first one ends exactly at 140 and the second is dropped whole. Input that is too long is
    // cut rather than refused, so "bc" after 139 letters still adds the "b".
    for (const Case& c : std::vector<Case>{{a139, "b", a139 + "b"},
                                           {a139, "bc", a139 + "b"},
                                           {a139, "😀", a139},  // the emoji's second unit would be the 141st
                                           {std::string(138, 'a'), "😀😀", std::string(138, 'a') + "😀"},
                                           {"", std::string(150, 'x'), std::string(140, 'x')}}) {
        SCOPED_TRACE(c.pasted);
        // All cases share one screen, so this replaces what the previous case left behind.
        screen->textView().setText(c.typed);
        // A tap of its own: two taps at once on the same place are a double tap, which selects the word.
        host::TestDriver::advance(1.0);
        ASSERT_TRUE(host::TestDriver::tap(screen->textView()));
        ASSERT_TRUE(screen->textView().isFirstResponder());
        host::TestDriver::typeText(c.pasted);
        EXPECT_EQ(screen->textView().text(), c.expected);
        EXPECT_LE(ui::Utf16::length(screen->textView().text()), 140u);
    }
}

TEST_F(OrderAppraisal, TheKeyboardPushesTheFormUpOnlyAsFarAsTheButtonNeeds) {
    auto screen = open();
    // Read before the keyboard appears, while the form is still in its resting place; the expected
    // lift is worked out from this value.
    const double buttonBottom = screen->button().frame().maxY();
    ASSERT_TRUE(host::TestDriver::tap(screen->textView()));
    stage.settle();
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    const double keyboardHeight = ui::Keyboard::shared().frame().height();
    // The lift leaves 8 points between button and keyboard and is never positive. In a view 600
    // high with a keyboard of 250, a button ending at 400 gives 600 - 250 - 8 - 400 = -58; one
    // ending at 300 would give 42, which becomes 0.
    const double expected =
        std::min(0.0, screen->view()->bounds().height() - keyboardHeight - 8 - buttonBottom);
    EXPECT_LT(expected, 0) << "the phone-sized screen needs the lift";
    EXPECT_DOUBLE_EQ(screen->backView().frame().minY(), expected);
    // The same gap is measured again in window coordinates, where the button and the keyboard can
    // be compared directly.
    const ui::Rect button = screen->button().convertRectTo(screen->button().bounds(), nullptr);
    EXPECT_NEAR(button.maxY(), ui::Keyboard::shared().frame().minY() - 8, 1e-6);
    stage.window().endEditing(true);
    stage.settle();
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    EXPECT_DOUBLE_EQ(screen->backView().frame().minY(), 0);
}

TEST_F(OrderAppraisal, AnAcceptedAppraisalReachesTheOpenerEvenWhenTheScreenHasGone) {
    resident.startGateway();
    ASSERT_TRUE(resident.signIn(kOrdersMobile));
    // The first round keeps the screen open until the answer comes; the second removes it while
    // the request is still under way.
    for (const bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst);
        const std::int64_t id = deliveredOrder();
        ASSERT_NE(id, 0);
        int runs = 0;
        auto screen = open(id);
        screen->setSuccessBlock([&runs] { ++runs; });
        // Different ratings for the two rows, so that swapped columns in the stored order would
        // show.
        touchStars(screen->deliverView(), starX(5));
        touchStars(screen->productView(), starX(3));
        // Read before the loop runs: the gateway may answer at once, and its answer takes the HUD off.
        ASSERT_TRUE(stage.tapNow("提交"));
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "加载中...");
        if (leaveFirst) {
            // The pop drops the stage's hold on the screen and the reset drops the test's own. The
            // HUD has to be read before this, as `screen` is null afterwards.
            stage.navigation().popViewController(false);
            screen.reset();
        }
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return runs > 0; }));
        // Waiting on past the first run gives a second call of the block time to show up in the
        // count.
        stage.settle(0.5);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(stage.top(), stage.root().get()) << "the screen is gone either way";
        nlohmann::json stored;
        resident.gateway().withDatabase([&](gw::Database& db) {
            stored = *db.row(
                "SELECT state, appraise_service, appraise_product, appraise_content FROM orders "
                "WHERE id = ?",
                {id});
        });
        EXPECT_EQ(stored["state"], "userappraised");
        EXPECT_EQ(stored["appraise_service"], 5);
        EXPECT_EQ(stored["appraise_product"], 3);
        EXPECT_EQ(stored["appraise_content"], "") << "an empty remark is sent empty";
    }
}

TEST_F(OrderAppraisal, ARefusedAppraisalKeepsTheFormForAnotherTry) {
    resident.startGateway();
    ASSERT_TRUE(resident.signIn());
    int runs = 0;
    auto screen = open(999999);  // no such order
    screen->setSuccessBlock([&runs] { ++runs; });
    touchStars(screen->deliverView(), starX(2));
    touchStars(screen->productView(), starX(4));
    host::TestDriver::tap(screen->textView());
    host::TestDriver::typeText("慢");
    // Starts the submission without a tap. The wait below takes an empty HUD as the end of the
    // request, so it depends on the loading text being up when this call returns.
    screen->rightButton();
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return qvtest::ScreenStage::hudText(*screen).empty(); }));
    // Extra time in which a late success block or a pop of the screen would still be noticed.
    stage.settle(0.5);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(stage.top(), screen.get());
    EXPECT_EQ(screen->deliverView().rating(), 2);
    EXPECT_EQ(screen->productView().rating(), 4);
    EXPECT_EQ(screen->textView().text(), "慢");
    EXPECT_TRUE(screen->button().isEnabled());
}

}  // namespace
