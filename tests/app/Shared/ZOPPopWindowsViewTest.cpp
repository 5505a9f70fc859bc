// The picture pop-up: card sizes by device, what a tap on the picture does for each kind, the close button
// that appears only once the card stands still, and the dimmed layer that never closes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;

// Type 0 gets a taller card than the other types. The larger sizes need an iPhone model and a
// height of exactly 667 or 736 in these cases; the rest fall back to a width of 250, with a height
// of 1135 / 3 (about 378.33) for type 0 and 295 otherwise.
TEST(ZOPPopWindowsView, CardSizeFollowsModelAndScreenHeight) {
    struct Case {
        std::int64_t type;
        const char* model;
        double height;
        double width;
        double cardHeight;
    };
    const Case cases[] = {
        {0, "iPhone", 667, 300, 445},
        {0, "iPhone Simulator", 736, 300, 445},
        {1, "iPhone", 667, 270, 315},
        {3, "iPhone Simulator", 736, 270, 315},
        {0, "iPhone", 568, 250, 1135.0 / 3.0},
        {2, "iPhone", 480, 250, 295},
        {0, "iPad", 667, 250, 1135.0 / 3.0},  // not an iPhone: small whatever the height
        {1, "iPad Simulator", 736, 250, 295},
        {0, "iPhone", 667.0000001, 250, 1135.0 / 3.0},  // only an exact height counts
    };
    for (const auto& c : cases) {
        const auto size = ZOPPopWindowsView::cardSize(c.type, c.model, c.height);
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.model << " " << c.height << " type " << c.type;
        EXPECT_DOUBLE_EQ(size.height, c.cardHeight) << c.model << " " << c.height << " type " << c.type;
    }
}

// A key window, the router and the server-tunable parameters recorded; all reset again on destruction.
class PopStage {
  public:
    // The order matters: the parameter file is written first, then the settings name it, and only
    // then does the analytics service drop its old state and load the configuration. Loading
    // earlier would miss the registration gift's link and title.
    PopStage() {
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
        const std::string parameters = core::DataFolder::path() + "/popup-parameters.json";
        EXPECT_TRUE(core::AtomicFile::write(
            parameters,
            R"({"regist_pic": "", "regist_url": "quilvane://hongbao", "regist_title": "注册有礼 红包已到账"})"));
        core::Settings::shared().setForTesting({{"analyticsParametersFile", parameters}});
        services::Analytics::shared().resetForTesting();
        services::Analytics::shared().updateOnlineConfig();
    }
    // The router's lambda holds `this`, so it has to be removed before the stage goes away. The
    // body runs while the members are still alive.
    ~PopStage() {
        ZOPUrlHandle::sharedInstance().resetForTesting();
        services::Analytics::shared().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
    }

    // `prepare` runs after the default record is set and before the pop-up is shown, so it can
    // replace the record or add pictures. The second that passes afterwards lets the card finish
    // growing, so callers get a pop-up that stands still and can be tapped.
    std::shared_ptr<ZOPPopWindowsView> show(
        std::int64_t type, const std::function<void(ZOPPopWindowsView&)>& prepare = nullptr) {
        auto popup = std::make_shared<ZOPPopWindowsView>();
        popup->setAd(ad());
        if (prepare) prepare(*popup);
        popup->showWithType(type);
        TestDriver::advance(1.0);
        return popup;
    }
    // Makes a new record on each call, so a test may change it without touching another pop-up's.
    // Only the advertisement banner has a link.
    static std::shared_ptr<ZOPAdModel> ad() {
        auto record = std::make_shared<ZOPAdModel>();
        record->ad = std::make_shared<ZOPBanner>();
        record->ad->url = "quilvane://vuz";
        record->hongbao = std::make_shared<ZOPBanner>();
        return record;
    }
    bool onWindow(const ZOPPopWindowsView& popup) const { return popup.superview() == &window; }

    std::vector<std::string> routed;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    // Refers into `stage`, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    ui::Window& window = stage.window();
};

// Each test gets a fresh fixture, and with it a new window, an empty `routed` list and newly
// loaded parameters.
class PopWindows : public ::testing::Test, protected PopStage {};

TEST_F(PopWindows, CardIsCentredOnTheWindow) {
    auto popup = show(ZOPPopWindowsView::kAdvertisement);
    ASSERT_TRUE(onWindow(*popup));
    EXPECT_EQ(popup->tag(), ZOPPopWindowsView::kAdvertisement);
    const auto card = popup->advertisementView()->frame();
    // This machine reports itself as the phone simulator does, on a 667-point screen.
    const auto size = ZOPPopWindowsView::cardSize(0, currentDeviceModel(), 667);
    EXPECT_DOUBLE_EQ(size.width, 300);
    EXPECT_DOUBLE_EQ(card.width(), size.width);
    // With a card of 300 by 445 on a window of 375 by 667, the corner lies at 37.5 and 111.
    EXPECT_DOUBLE_EQ(card.x(), (375 - size.width) / 2);
    EXPECT_DOUBLE_EQ(card.y(), (667 - size.height) / 2);
    EXPECT_DOUBLE_EQ(popup->pictureView()->frame().y(), ZOPPopWindowsView::kPictureTop);
    // The close button ends flush with the card's right edge, since its left edge is the card's
    // width less its own side.
    EXPECT_DOUBLE_EQ(popup->closeButton()->frame().x(), size.width - ZOPPopWindowsView::kCloseSide);
}

TEST_F(PopWindows, APopUpIsReadAsADialogByWhatItShowsAndTakesTheFocus) {
    struct Case {
        std::int64_t type;
        std::string shows;  // the title of the banner its picture shows
        std::string name;
    };
    // The gift takes its name from the loaded parameters, not from a banner, so it is read
    // correctly although the banners have no title.
    const std::vector<Case> cases = {
        {ZOPPopWindowsView::kHongbao, "邻居红包 快来抢", "邻居红包 快来抢"},
        {ZOPPopWindowsView::kAdvertisement, "新春特惠", "新春特惠"},
        {ZOPPopWindowsView::kRegistGift, "", "注册有礼 红包已到账"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        host::Arrival::reset();
        // Followed once before the pop-up exists and again after it is shown, so that the pop-up
        // counts as something new and the focus moves into it.
        host::Arrival::follow(window);
        auto popup = show(c.type, [&](ZOPPopWindowsView& view) {
            auto record = ad();
            record->ad->title = c.shows;
            record->hongbao->title = c.shows;
            view.setAd(record);
        });
        host::Arrival::follow(window);
        EXPECT_EQ(host::ViewRoles::kind(*popup), host::AccessKind::Sheet);
        EXPECT_EQ(host::ViewRoles::name(*popup), c.name);
        ui::View* focused = host::KeyFocus::focused();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->isDescendantOf(popup.get()));
        // The pop-up is taken off and the window followed again, so that the next kind arrives on
        // a window without one.
        popup->clear();
        host::Arrival::follow(window);
    }
    host::Arrival::reset();
}

TEST_F(PopWindows, TapOnThePictureRunsTheKindsActionAndCloses) {
    int hongbaoShares = 0;
    struct Case {
        std::int64_t type;
        bool withBlock;
        std::vector<std::string> routed;
        int shares;
    };
    // The advertisement and the registration gift route a link, from the record and from the
    // parameters respectively. The coupon kind calls the block if there is one, and the QR code
    // only closes.
    const Case cases[] = {
        {ZOPPopWindowsView::kAdvertisement, false, {"quilvane://vuz"}, 0},
        {ZOPPopWindowsView::kHongbao, true, {}, 1},
        {ZOPPopWindowsView::kHongbao, false, {}, 0},  // no block: it only closes
        {ZOPPopWindowsView::kQrCode, false, {}, 0},
        {ZOPPopWindowsView::kRegistGift, false, {"quilvane://hongbao"}, 0},
    };
    for (const auto& c : cases) {
        // The stage lives through the whole loop, so links and shares from the former kind must be
        // cleared before they are compared.
        routed.clear();
        hongbaoShares = 0;
        auto popup = show(c.type);
        // Because the block arrives only now, the pop-up has to look it up at the tap and not when
        // it is shown.
        if (c.withBlock)
            popup->setSendHongBaoBlock([&] { ++hongbaoShares; });  // set after showing, as callers do
        ASSERT_TRUE(TestDriver::tap(*popup->pictureView())) << c.type;
        EXPECT_FALSE(onWindow(*popup)) << c.type;
        EXPECT_EQ(routed, c.routed) << c.type;
        EXPECT_EQ(hongbaoShares, c.shares) << c.type;
    }
}

TEST_F(PopWindows, AdvertisementWithoutLinkHandsAnEmptyUrl) {
    auto popup =
        show(ZOPPopWindowsView::kAdvertisement, [](ZOPPopWindowsView& p) { p.ad()->ad->url.clear(); });
    ASSERT_TRUE(TestDriver::tap(*popup->pictureView()));
    // One entry, though empty, shows that the router was still called; no call at all would leave
    // the list empty.
    EXPECT_EQ(routed, std::vector<std::string>{""});
    EXPECT_FALSE(onWindow(*popup));
}

TEST_F(PopWindows, CloseButtonShowsOnlyOnceTheCardStandsStillAndOnlyCloses) {
    // Built by hand, because `show` would let a whole second pass and skip the moment when the
    // card is still growing.
    auto popup = std::make_shared<ZOPPopWindowsView>();
    popup->setAd(ad());
    popup->showWithType(ZOPPopWindowsView::kAdvertisement);
    TestDriver::advance(0.2);
    EXPECT_DOUBLE_EQ(popup->closeButton()->alpha(), 0.0);
    // The tap may land on something or on nothing; the check fails only if it landed and the
    // pop-up is gone.
    EXPECT_FALSE(TestDriver::tap(*popup->closeButton()) && !onWindow(*popup))
        << "closed before it could be seen";
    TestDriver::advance(1.0);
    EXPECT_DOUBLE_EQ(popup->closeButton()->alpha(), 1.0);

    // The dimmed layer around the card never closes it.
    EXPECT_TRUE(TestDriver::tapAt(window, {10, 10}));
    EXPECT_TRUE(onWindow(*popup));

    ASSERT_TRUE(TestDriver::tap(*popup->closeButton()));
    EXPECT_FALSE(onWindow(*popup));
    EXPECT_TRUE(routed.empty());
}

TEST_F(PopWindows, ATapAsAnotherPopUpGrowsOverTheFirstReachesNeitherPicture) {
    // The registration gift stands still; the advertisement arrives over it and starts to grow from a dot.
    auto gift = show(ZOPPopWindowsView::kRegistGift);
    // The middle of the gift's close button in window coordinates, taken while nothing lies over
    // it. All later taps go to this one point.
    const ui::Point giftClose = gift->closeButton()->convertPointTo(
        {ZOPPopWindowsView::kCloseSide / 2, ZOPPopWindowsView::kCloseSide / 2}, nullptr);
    auto ad = std::make_shared<ZOPPopWindowsView>();
    ad->setAd(PopStage::ad());
    ad->showWithType(ZOPPopWindowsView::kAdvertisement);
    // Without this overlap the taps below could not hit the advertisement's picture, and the test
    // would pass without proving anything.
    ASSERT_TRUE(
        ad->pictureView()->frame().contains(ad->advertisementView()->convertPointFrom(giftClose, nullptr)))
        << "the advertisement's picture will cover the gift's close button";
    double now = 0;
    // These are times since the advertisement was shown, so the clock moves by the differences:
    // 0.02, 0.08 and 0.2 seconds.
    for (const double at : {0.02, 0.1, 0.3}) {
        TestDriver::advance(at - now);
        now = at;
        // The result is ignored on purpose: whether something takes the tap does not matter, only
        // that no link opens and neither pop-up closes.
        TestDriver::tapAt(window, giftClose);
        EXPECT_TRUE(routed.empty()) << at << " s in: the advertisement's link";
        EXPECT_TRUE(onWindow(*ad)) << at;
        EXPECT_TRUE(onWindow(*gift)) << at;
    }
    TestDriver::advance(1.0);
    // The advertisement lies on top, so it has to close first for the gift's own button to be
    // reachable again.
    ASSERT_TRUE(TestDriver::tap(*ad->closeButton()));
    ASSERT_TRUE(TestDriver::tap(*gift->closeButton()));
    EXPECT_FALSE(onWindow(*gift));
    EXPECT_TRUE(routed.empty());
}

TEST_F(PopWindows, PlaceholdersStandInForMissingPictures) {
    auto given = ui::Image::solid(ui::Color::red(), {20, 20});
    auto withPlaceholder =
        show(ZOPPopWindowsView::kAdvertisement, [&](ZOPPopWindowsView& p) { p.setPlaceorder(given); });
    // Pictures are compared by their encoded bytes, so equal content counts even if the view holds
    // a copy.
    EXPECT_EQ(withPlaceholder->pictureView()->image().pngData(), given.pngData());
    withPlaceholder->clear();
    auto without = show(ZOPPopWindowsView::kAdvertisement);
    EXPECT_EQ(without->pictureView()->image().pngData(), ui::Image::named("default_image2").pngData());
    without->clear();
    auto code = show(ZOPPopWindowsView::kQrCode, [&](ZOPPopWindowsView& p) { p.setQrImage(given); });
    EXPECT_EQ(code->pictureView()->image().pngData(), given.pngData());
    code->clear();
}

TEST(Shots, SharedPopWindows) {
    // A plain test without the fixture, so the stage is made here and one window serves the four
    // shots.
    PopStage stage;
    stage.window.setBackgroundColor(ui::Color::white());  // what a screen below would show
    struct Shot {
        std::int64_t type;
        const char* name;
    };
    for (const Shot& shot : {Shot{0, "shared_popup_advertisement"}, Shot{1, "shared_popup_hongbao"},
                             Shot{2, "shared_popup_qrcode"}, Shot{3, "shared_popup_regist_gift"}}) {
        auto popup = stage.show(shot.type, [](ZOPPopWindowsView& p) {
            p.setQrImage(generateQRCode("https://quilvane.example/groupbuy?id=1", 375, 667));
        });
        stage.window.layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window, shot.name)) << shot.name;
        // Otherwise this card would still lie beneath the next one in its shot.
        popup->clear();
    }
}

}  // namespace
