/*
 * Drives the deal tile against the real shared cart, with a scripted screen as its delegate. Tests
 * give a tile an item, change the quantity through the tile, its stepper or the cart, let the run
 * loop deliver the change, and then compare the stepper with the cart. Other tests cover sale
 * states, prices, computed heights and the section header, and a last one writes pictures. The
 * cart outlives a test, so it is emptied before and after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "app/Shared/ZOPHomeNineNineView.h"
#include "app/Shared/ZOPHomeSectionView.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

constexpr std::int64_t kFarFuture = 4102444800;  // 2100-01-01

// An item that is on sale with 100 in stock and no daily limit; tests change only the fields they
// are about. Calls with the same id give separate objects that the cart and tiles still treat as
// one item.
std::shared_ptr<ZOPTeam> makeTeam(std::int64_t id, std::int64_t shopId = 5) {
    auto shop = std::make_shared<ZOPPartner>();
    shop->id = shopId;
    auto team = std::make_shared<ZOPTeam>();
    team->id = id;
    team->partner_id = shopId;
    team->partner = shop;
    team->title = "云南高山小土豆 5 斤装";
    team->rawTeam_price = "9.9";
    team->rawMarket_price = "19.8";
    team->max_number = 100;
    team->expire_time = kFarFuture;
    return team;
}

// The cart belongs to the shared settings, so whatever a test adds stays there until dropShopCar.
ZOPShopCar& cart() {
    return *ZOPSettings::sharedInstance().shopCar();
}

// A screen as the deal tiles expect it: it adds through the cart (answering whether it did), or refuses, or
// does not implement the raise at all.
class RecordingScreen : public ZOPHomeBaseCellDelegate {
  public:
    // NotImplemented answers with an empty optional, which the tile must tell apart from a plain
    // false.
    enum class Raise { Add, Refuse, NotImplemented };
    Raise raise = Raise::Add;
    int raises = 0;
    int lowerings = 0;
    ui::Point lastPoint;
    ui::View* lastView = nullptr;

    std::optional<bool> nineViewAddTeam(const std::shared_ptr<ZOPTeam>& team, ui::Point point,
                                        ui::View& view) override {
        // Recorded before the answer is chosen, so refused raises count as well.
        ++raises;
        lastPoint = point;
        lastView = &view;
        if (raise == Raise::NotImplemented) return std::nullopt;
        if (raise == Raise::Refuse) return false;
        if (!cart().canAddTeam(team, team->partner)) return false;
        cart().addTeam(team, team->partner);
        return true;
    }
    // Only counts. The cart is left alone here, so a quantity that falls in a test was lowered by
    // the tile.
    void nineViewRemoveTeam(const std::shared_ptr<ZOPTeam>&) override { ++lowerings; }
};

class ZOPHomeNineNineViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPAppShell::setDelegate(&shell);
        cart().dropShopCar();
        settle();
    }
    void TearDown() override {
        // Emptying the cart notifies live tiles, so the loop is run while the shell is still
        // installed. The shell is a member of the fixture and is therefore detached last, before
        // it is destroyed.
        cart().dropShopCar();
        stage.clearHud();
        settle();
        ZOPAppShell::setDelegate(nullptr);
    }
    // Tiles hear of cart changes through the run loop; a check made without settling could read
    // the old value.
    static void settle() { core::RunLoop::main().runUntilIdle(5); }
    std::shared_ptr<ZOPHomeNineNineView> tile(const std::shared_ptr<ZOPTeam>& team) {
        auto view = std::make_shared<ZOPHomeNineNineView>();
        view->setData(team);
        stage.window().addSubview(view);
        return view;
    }
    // A hidden HUD reads the same as none: an empty text.
    std::string windowHud() {
        auto hud = getExistHUD(stage.window());
        return hud && !hud->isHidden() ? hud->labelText() : "";
    }

    qvtest::Resident resident;
    residentstate::NetworkShell shell;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

// Runs the sale states through one tile and checks stepper type, stamp and spoken name together.
// Only types 1 to 3 have a stamp and a spoken prefix; types 0, 4 and 5 are read by title alone.
TEST_F(ZOPHomeNineNineViewTest, StampFollowsTheSaleState) {
    struct Case {
        const char* name;
        void (*shape)(ZOPTeam&);
        std::optional<std::string> stamp;  // none: hidden
        std::int64_t stepperType;
        std::string read;  // how a screen reader begins the row
    };
    const std::string title = makeTeam(1)->title;
    // "not begun" starts ten seconds before the item expires, so the item is early without also
    // being late. "ended" expires at second 1, long past, and "sold out" sets the number sold
    // equal to the stock.
    const Case cases[] = {
        {"not begun", [](ZOPTeam& t) { t.begin_time = kFarFuture - 10; }, std::nullopt, 0, title},
        {"ended", [](ZOPTeam& t) { t.expire_time = 1; }, "vuz_big_late", 1, "已结束 " + title},
        {"sold out", [](ZOPTeam& t) { t.now_number = t.max_number; }, "vuz_big_sold_out", 2,
         "已抢光 " + title},
        {"not deliverable",
         [](ZOPTeam& t) {
             t.vuz = 1;
             t.support_express = 0;
         },
         "vuz_big_unsupport", 3, "不配送 " + title},
        {"normal", [](ZOPTeam&) {}, std::nullopt, 4, title},
        {"presale", [](ZOPTeam& t) { t.presale = 1; }, std::nullopt, 5, title},
    };
    residentstate::setPoint(1);
    // In a row of a list, as home shows it.
    auto row = std::make_shared<ui::TableViewCell>();
    auto view = std::make_shared<ZOPHomeNineNineView>();
    row->setFrame(view->bounds());
    row->contentView().addSubview(view);
    stage.window().addSubview(row);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One tile shows them in turn, as a reused row does.
        auto team = makeTeam(1);
        // Applied to a fresh item, so no case inherits the fields of the one before. The tile is
        // the part that carries over, which shows that an old stamp gets hidden again.
        c.shape(*team);
        view->setData(team);
        EXPECT_EQ(view->chooseNumView().type(), c.stepperType);
        EXPECT_EQ(view->soldOutImage().isHidden(), !c.stamp.has_value());
        if (c.stamp) EXPECT_EQ(view->soldOutImage().image().size(), ui::Image::named(*c.stamp).size());
        // rfind with position 0 matches only at the start, so this is a prefix test; the price and
        // whatever follows it are left open.
        EXPECT_EQ(host::ViewRoles::name(*row).rfind(c.read + " ¥ ", 0), 0u) << host::ViewRoles::name(*row);
    }
}

TEST_F(ZOPHomeNineNineViewTest, MarkPricesAndHeightFollowTheItem) {
    auto team = makeTeam(1);
    team->team_tag_value = "5折";
    auto view = tile(team);
    EXPECT_FALSE(view->markImage().isHidden());
    EXPECT_EQ(view->markLabel().text(), "5折");
    ASSERT_TRUE(view->priceLabel().attributedText());
    EXPECT_EQ(view->priceLabel().attributedText()->string(), "¥ 9.9");
    EXPECT_EQ(view->oldPriceLabel().text(), "￥19.8");
    // The old price starts 5 points after the price, rounded up to a whole point: a price ending
    // at 40.3 puts it at 46.
    EXPECT_DOUBLE_EQ(view->oldPriceLabel().frame().minX(), std::ceil(view->priceLabel().frame().maxX() + 5));

    team = makeTeam(2);
    team->team_tag_value.clear();
    team->title.clear();
    view->setData(team);
    EXPECT_TRUE(view->markImage().isHidden());
    EXPECT_EQ(view->titleLabel().text(), "");

    // ceil(T) + (W - 20) / 2 + 66, T the height of an empty text in 15 points.
    ui::TextAttributes font;
    font.font = ui::Font::system(15);
    // 355 is the 375-point screen less 20 points of margins, and half of it is the 177.5 used
    // below.
    const double emptyTitle = std::ceil(sizeWithMaxWidth(ui::AttributedString("", font), 355, 2).height);
    EXPECT_DOUBLE_EQ(ZOPHomeNineNineView::RQCellHeightWithModel(*team), emptyTitle + 177.5 + 66);
    // The computed height may be fractional, but the frame is rounded up. If the empty title were
    // 18 high, the height would be 261.5 and the frame 262.
    EXPECT_DOUBLE_EQ(view->frame().height(), std::ceil(emptyTitle + 177.5 + 66));
    EXPECT_DOUBLE_EQ(view->lineView().frame().minY(), view->containterView().frame().height());

    team->title = std::string(60, 'W');
    // Sixty wide letters already fill the two lines a title may have, so three hundred must not
    // make the tile taller.
    const double twoLines = ZOPHomeNineNineView::RQCellHeightWithModel(*team);
    team->title = std::string(300, 'W');
    EXPECT_DOUBLE_EQ(ZOPHomeNineNineView::RQCellHeightWithModel(*team), twoLines);
    EXPECT_GT(twoLines, ZOPHomeNineNineView::RQCellHeightWithModel(ZOPTeam()));
}

// `tag` carries the daily limit and 0 means none. A limit of 3 with 7 in stock gives 3, while a
// limit of 9 gives the stock of 7. isHot still reports the limit itself, 9 in that last case.
TEST_F(ZOPHomeNineNineViewTest, MaximumIsTheDailyLimitOnlyWithinTheStock) {
    struct Case {
        std::int64_t limit, stock, max;
    };
    for (const Case c : {Case{0, 7, 7}, Case{3, 7, 3}, Case{7, 7, 7}, Case{9, 7, 7}}) {
        SCOPED_TRACE(std::to_string(c.limit) + " of " + std::to_string(c.stock));
        auto team = makeTeam(1);
        team->tag = c.limit;
        team->max_number = c.stock;
        auto view = tile(team);
        EXPECT_EQ(view->chooseNumView().max(), c.max);
        EXPECT_EQ(view->chooseNumView().isHot(), c.limit);
    }
}

TEST_F(ZOPHomeNineNineViewTest, FollowsTheCartForItsItemOnly) {
    auto team = makeTeam(1);
    auto other = makeTeam(2);
    auto view = tile(team);
    cart().addTeam(team, team->partner);
    cart().addTeam(other, other->partner);
    settle();
    // One and not two: the other item's entry is not counted here.
    EXPECT_EQ(view->chooseNumView().value(), 1);

    // Another item's change leaves the stepper alone, even when it shows a stale value.
    view->chooseNumView().setValue(5, false, false);
    // The planted 5 differs from the real quantity, so it survives only if the tile did not read
    // the cart again.
    cart().addTeam(other, other->partner);
    settle();
    EXPECT_EQ(view->chooseNumView().value(), 5);
    // A change of its own item, or of whole entries, is read again.
    cart().addTeam(team, team->partner);
    settle();
    // The cart now holds two of this item, and reading it again has overwritten the planted 5.
    EXPECT_EQ(view->chooseNumView().value(), 2);
    view->chooseNumView().setValue(5, false, false);
    cart().dropShopCar();
    settle();
    // Dropping the cart names no single item, yet the tile must still refresh.
    EXPECT_EQ(view->chooseNumView().value(), 0);
}

// The delegate's answer decides what a raise does. True or false is final, and the tile adds
// nothing itself. With an empty optional the tile falls back on its own handling: an item already
// in the cart goes from 1 to 2, while a new one is accepted but leaves the cart at 0.
TEST_F(ZOPHomeNineNineViewTest, RaiseGoesThroughTheDelegate) {
    struct Case {
        const char* name;
        RecordingScreen::Raise raise;
        bool alreadyInCart;
        bool accepted;
        std::int64_t cartAfter;
    };
    const Case cases[] = {
        {"adds through the cart", RecordingScreen::Raise::Add, false, true, 1},
        {"refused", RecordingScreen::Raise::Refuse, true, false, 1},
        {"not implemented, new line", RecordingScreen::Raise::NotImplemented, false, true, 0},
        {"not implemented, existing line", RecordingScreen::Raise::NotImplemented, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cart().dropShopCar();
        settle();
        auto team = makeTeam(1);
        // Added before the tile is made, so the stepper starts from the cart's 1 and the raise
        // asks for 2.
        if (c.alreadyInCart) cart().addTeam(team, team->partner);
        auto view = tile(team);
        RecordingScreen screen;
        screen.raise = c.raise;
        view->setDelegate(&screen);
        const std::int64_t before = view->chooseNumView().value();
        EXPECT_EQ(view->changeNum(before + 1), c.accepted);
        settle();
        EXPECT_EQ(screen.raises, 1);
        EXPECT_EQ(screen.lowerings, 0);
        EXPECT_EQ(screen.lastView, &view->chooseNumView());
        // The point is given in the coordinates of the stepper, the view passed along with it,
        // because the button's frame is relative to its parent.
        EXPECT_EQ(screen.lastPoint, view->chooseNumView().plusBtn().frame().center());
        EXPECT_EQ(cart().teamQuantityWithTeam(*team), c.cartAfter);
    }
}

TEST_F(ZOPHomeNineNineViewTest, StepperTapsAddThroughTheScreenAndRefusalsKeepTheValue) {
    auto team = makeTeam(1);
    // A limit of 2 leaves room for the second tap, so only the screen's refusal can hold the value
    // at 1.
    team->tag = 2;
    auto view = tile(team);
    RecordingScreen screen;
    view->setDelegate(&screen);
    auto& stepper = view->chooseNumView();
    stepper.changeValue(stepper.plusBtn());
    settle();
    EXPECT_EQ(stepper.value(), 1);
    EXPECT_EQ(cart().teamQuantityWithTeam(*team), 1);
    screen.raise = RecordingScreen::Raise::Refuse;
    stepper.changeValue(stepper.plusBtn());
    settle();
    // The stepper must not run ahead of the cart when the raise is refused.
    EXPECT_EQ(stepper.value(), 1);
    EXPECT_EQ(cart().teamQuantityWithTeam(*team), 1);
}

TEST_F(ZOPHomeNineNineViewTest, LoweringToZeroRemovesTheLineAndEveryTileOfTheItemFollows) {
    auto team = makeTeam(1);
    cart().addTeam(team, team->partner);
    cart().addTeam(team, team->partner);
    auto first = tile(team);
    // Built from its own object with the same id, so it can follow only by matching the id and not
    // the pointer.
    auto second = tile(makeTeam(1));
    auto stranger = tile(makeTeam(3, 6));
    RecordingScreen screen;
    first->setDelegate(&screen);
    settle();

    EXPECT_TRUE(first->changeNum(1));
    settle();
    EXPECT_EQ(screen.lowerings, 1);
    EXPECT_EQ(cart().teamQuantityWithTeam(*team), 1);
    // The second tile was never touched; it learns of the new quantity from the cart.
    EXPECT_EQ(second->chooseNumView().value(), 1);

    EXPECT_TRUE(first->changeNum(0));
    settle();
    EXPECT_EQ(screen.lowerings, 2);
    // Taking out the last item also removes its shop's entry, so no empty shop stays in the cart.
    EXPECT_TRUE(cart().shopCarPartners().empty());
    EXPECT_EQ(first->chooseNumView().value(), 0);
    EXPECT_EQ(second->chooseNumView().value(), 0);
    EXPECT_EQ(stranger->chooseNumView().value(), 0);
}

TEST_F(ZOPHomeNineNineViewTest, ReusedTileShowsTheCartQuantityAboveANewMaximumSilently) {
    auto team = makeTeam(1);
    for (int i = 0; i < 4; ++i) cart().addTeam(team, team->partner);
    settle();
    auto view = tile(makeTeam(2));
    // A leftover value from the previous item, as a reused row would have; setData must replace
    // it.
    view->chooseNumView().setValue(9, false, false);
    // The stock fell below what the cart holds.
    auto fallen = makeTeam(1);
    fallen->max_number = 2;
    view->setData(fallen);
    // The cart's 4 is shown as it is and not cut to the maximum of 2. Showing an item is no user
    // action, so no message may appear either.
    EXPECT_EQ(view->chooseNumView().value(), 4);
    EXPECT_EQ(view->chooseNumView().max(), 2);
    EXPECT_EQ(windowHud(), "");
}

TEST(ZOPHomeSectionViewTest, HeaderIsFortyHighWithItsHairlineJustBelow) {
    ZOPHomeSectionView header;
    EXPECT_DOUBLE_EQ(ZOPHomeSectionView::RQCellHeight(), 40);
    EXPECT_EQ(header.frame(), ui::Rect(0, 0, ui::Screen::bounds().width(), 40));
    EXPECT_EQ(header.flagV().frame(), ui::Rect(0, 3, 6, 34));
    EXPECT_EQ(header.titleL().frame(), ui::Rect(12, 0, 100, 40));
    // The hairline begins at 40, where the header's own frame ends, so it is drawn outside the
    // header's bounds.
    EXPECT_DOUBLE_EQ(header.line().frame().minY(), 40);
    EXPECT_EQ(header.titleL().text(), "");
}

// Writes the four sale states at two screen widths. It uses no fixture, so it installs and removes
// the shell and empties the cart itself.
TEST(Shots, HomeNineNineView) {
    qvtest::Resident resident;
    residentstate::NetworkShell shell;
    ZOPAppShell::setDelegate(&shell);
    ZOPSettings::sharedInstance().shopCar()->dropShopCar();
    for (const double width : {320.0, 375.0}) {
        // The size must be set before a tile is created, since its layout depends on the screen
        // width.
        ui::Screen::setSizeForTesting(ui::Size(width, 667));
        const std::string suffix = width < 375 ? "_320" : "";
        auto normal = makeTeam(1);
        normal->team_tag_value = "限时5折";
        normal->tag = 2;
        cart().addTeam(normal, normal->partner);
        auto soldOut = makeTeam(2);
        soldOut->title = "新西兰进口佳沛金奇异果 12 个装，单果约 100 克，酸甜多汁，产地直采冷链到家";
        soldOut->now_number = soldOut->max_number;
        auto late = makeTeam(3);
        late->expire_time = 1;
        auto notBegun = makeTeam(4);
        notBegun->begin_time = kFarFuture - 10;
        for (const auto& [name, team] : {std::pair{"normal", normal}, std::pair{"sold_out", soldOut},
                                         std::pair{"late", late}, std::pair{"not_begun", notBegun}}) {
            auto view = std::make_shared<ZOPHomeNineNineView>();
            view->setData(team);
            // Lets pending updates finish, so the picture shows the final state.
            core::RunLoop::main().runUntilIdle(5);
            EXPECT_TRUE(host::Screenshot::writeShot(*view, std::string("home_nine_nine_") + name + suffix));
        }
        // Without this the second width would start with one in the cart and show 2 where the
        // first showed 1.
        cart().dropShopCar();
    }
    // The size override is shared by the whole process and would otherwise reach later tests.
    ui::Screen::setSizeForTesting(std::nullopt);
    core::RunLoop::main().runUntilIdle(5);
    ZOPAppShell::setDelegate(nullptr);
}

}  // namespace
