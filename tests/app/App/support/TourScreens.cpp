#include "tests/app/App/support/TourScreens.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "app/App/ZOPComposition.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "platform/core/Application.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Url.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/net/HttpTask.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/detail/FocusPassing.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Responder.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace shelltest {

namespace {

using host::KeyFocus;
using host::TestDriver;

// The resident whose orders are in every state and of every kind (the demo data's).
constexpr const char* kHistoryMobile = "13800000002";
constexpr const char* kLoading[] = {"加载中...", "正在加载..."};

bool isWebPage(const core::Url& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}
}  // namespace

const std::vector<TourScreens::Way>& TourScreens::ways() {
    static const std::vector<Way> all = {
        {"ZOPHomeViewController", 0, {}},
        {"ZOPNearViewController", 1, {}},
        {"ZOPCommunityServiceViewController", 2, {}},
        {"ZOPMyViewController", 3, {}},
        {"ZOPUserViewController", 3, {press("您好")}},
        // The resident's addresses, each under its label's picture.
        {"ZOPExpressesController", 3, {change(labelledAddresses), press("我的收货地址")}},
        {"ZOPAddExpressViewController", 3, {press("我的收货地址"), press("新建收货地址")}},
        // An address in a community, changed: its house number is picked in a screen of its own.
        {"ZOPAddExpressViewController", 3, {press("我的收货地址"), press("编辑"), press("翠苑一区")}},
        {"ZOPSettingViewController", 3, {press("关于我们")}},
        {"ZOPPartnerTableViewController", 0, {link("quilvane://partners?group_id=1")}},
        {"ZOPPartnerViewController", 0, {link("quilvane://partner?id=2")}},
        // A shop with six shelves, more than its strip of shelves shows at once.
        {"ZOPPartnerViewController", 0, {link("quilvane://partner?id=301")}},
        {"ZOPTeamViewController", 0, {link("quilvane://team?id=12")}},
        // A sold-out item (the oranges): its bottom button is greyed.
        {"ZOPTeamViewController", 0, {link("quilvane://team?id=2")}},
        {"MapViewController", 0, {link("quilvane://team?id=12"), press("查看地图")}},
        {"ZOPPlaceOrderViewController", 0, {link("quilvane://team?id=12"), press("立即抢购")}},
        {"ZOPPackagesViewController", 0, {link("quilvane://package")}},
        {"ZOPMessageTableViewController", 0, {link("quilvane://message")}},
        {"ZOPCoinViewController", 0, {link("quilvane://coin")}},
        {"ZOPRedEnvelopeViewController", 0, {link("quilvane://hongbao")}},
        {"ZOPInputCodeViewController", 0, {link("quilvane://hongbaocode")}},
        {"ZOPFeedbackViewController", 0, {link("quilvane://feedback")}},
        {"ZOPOrdersViewController", 0, {link("quilvane://orders")}},
        {"ZOPOrdersViewController", 0, {link("quilvane://consumecode")}},
        {"ZOPOrderViewController", 0, {link("quilvane://order?id=2")}},
        {"ZOPRefundViewController", 0, {link("quilvane://order?id=4"), press("申请退款")}},
        {"ZOPComplaintViewController", 0, {link("quilvane://order?id=9"), press("投诉")}},
        {"ZOPAfterSaleViewController", 0, {link("quilvane://order?id=11"), press("申请售后")}},
        {"ZOPStarRatingViewController", 0, {link("quilvane://order?id=13"), press("评价")}},
        // An appraised order: its bar's 已评价 is greyed, over the list of the order's details.
        {"ZOPOrderViewController", 0, {link("quilvane://order?id=23")}},
        {"ZOPFBITeamsViewController", 0, {link("quilvane://vuz")}},
        {"ZOPVuzSubjectViewController", 0, {link("quilvane://fbitopic?topic_id=1")}},
        {"ZOPFoodViewController", 0, {link("quilvane://food")}},
        {"ZOPFoodViewController", 0, {link("quilvane://tohome_service")}},
        {"ZOPToHomeViewController", 0, {link("quilvane://tohome?column_id=1")}},
        {"ZOPShopCarViewController", 0, {link("quilvane://shopcar")}},
        {"ZOPTeamGroupViewController", 0, {link("quilvane://groupbuy?id=1")}},
        {"ZOPGroupPlaceOrderViewController", 0, {link("quilvane://placeorder?id=1")}},
        // 历史红包: a used coupon and an expired one, each under its stamp.
        {"ZOPRedEnvelopeViewController", 0, {link("quilvane://hongbao"), press("历史红包")}},
    };
    return all;
}

// Eight parcels of the tour's resident: the demo resident's (waiting, booked to the door,
// signed for, at another community's station) and one more waiting, a list longer than a small phone shows.
void TourScreens::eightParcels(gw::Database& db) {
    const std::int64_t resident = db.integer("SELECT id FROM users WHERE mobile = ?", {kHistoryMobile});
    // A way opened anew takes the step again: the parcels are there already.
    if (db.integer("SELECT COUNT(*) FROM parcels WHERE user_id = ?", {resident}) == 8) return;
    const std::int64_t demo =
        db.integer("SELECT id FROM users WHERE mobile = ?", {gw::DemoData::residentMobile});
    const std::string columns =
        "community_id, create_time, delivered_time, expect_time, express, address, state, steward_mobile, "
        "name, "
        "mobile, tohome, intro, trackno, poi";
    db.run("INSERT INTO parcels (user_id, " + columns + ") SELECT ?, " + columns +
               " FROM parcels WHERE user_id = ? ORDER BY id",
           {resident, demo});
    db.run(
        "INSERT INTO parcels (user_id, community_id, create_time, express, address, state, steward_mobile, "
        "name, "
        "mobile, tohome, intro, trackno) SELECT ?, 1, MAX(create_time) + 60, '百世快递', '翠苑一区小邮局', "
        "'waiting', '13900000001', '李小明', '13800000000', 'N', '鞋子', 'HT9000000009' FROM parcels",
        {resident});
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM parcels WHERE user_id = ?", {resident}), 8);
}

void TourScreens::labelledAddresses(gw::Database& db) {
    const std::int64_t resident = db.integer("SELECT id FROM users WHERE mobile = ?", {kHistoryMobile});
    db.run(
        "UPDATE expresses SET express_type = 1 + (SELECT COUNT(*) FROM expresses AS e WHERE e.user_id = "
        "expresses.user_id AND e.id < expresses.id) % 3 WHERE user_id = ?",
        {resident});
    EXPECT_EQ(db.integer("SELECT COUNT(DISTINCT express_type) FROM expresses WHERE user_id = ?", {resident}),
              2);
}

void TourScreens::SetUp() {
    ui::Screen::setSizeForTesting(ui::Screen::phoneSize(phone()));
    ShellFixture::SetUp();
    // A new window, as the program's start presents one: where the keyboard's focus was in the last test's
    // window is forgotten.
    host::Arrival::reset();
    // Views that ask where the keyboard's focus is (a carousel holds still while it is on one of its pages)
    // are told, as the window tells them.
    ui::detail::FocusPassing::installWhere([] { return KeyFocus::readFocus(); });
    ZOPComposition::install();
    storePoint(1);
    signInResident(kHistoryMobile);
    // The desktop's browser, for the pages the program hands outside (the store's page).
    core::Application::shared().setOutsideOpener({[](const core::Url& url) { return isWebPage(url); },
                                                  [](const core::Url& url) { return isWebPage(url); }});
    launch();
    waitFor([&] { return stack() != nullptr && stack()->topViewController() != nullptr; });
    quiet();
    // Home's advertisement comes over the tabs once its picture has loaded; the resident closes it first.
    for (int tries = 0; tries < 3 && host::ViewGeometry::modalInFront(window()) != nullptr; ++tries) {
        TestDriver::pressKey(TestDriver::DesktopKey::Escape);
        quiet();
    }
    ASSERT_EQ(host::ViewGeometry::modalInFront(window()), nullptr) << state();
}

void TourScreens::TearDown() {
    core::Application::shared().setOutsideOpener({});
    ui::detail::FocusPassing::installWhere(nullptr);
    ShellFixture::TearDown();
    ui::Screen::setSizeForTesting(std::nullopt);
}

ui::Window& TourScreens::window() {
    return *delegate->window();
}

std::shared_ptr<ui::NavigationController> TourScreens::stack() {
    return delegate->selectedNavigationController();
}

namespace {

bool scrollingByItself(const ui::View& view) {
    if (const auto* scroller = dynamic_cast<const ui::ScrollView*>(&view);
        scroller && scroller->isScrollAnimating())
        return true;
    for (const auto& sub : view.subviews()) {
        if (scrollingByItself(*sub)) return true;
    }
    return false;
}

}  // namespace

void TourScreens::settle() {
    // Two seconds of the loop's clock, and then whatever scrolling a timer started near their end (a carousel
    // turning its page) to its rest: a key pressed in the middle of a turn would find two pages in sight.
    constexpr int kMostTurns = 10;
    core::RunLoop::main().runUntilIdle(2.0);
    for (int i = 0; i < kMostTurns && scrollingByItself(window()); ++i)
        core::RunLoop::main().runUntilIdle(0.5);
}

bool TourScreens::loading() {
    for (const char* text : kLoading) {
        if (TestDriver::findText(window(), text) != nullptr) return true;
    }
    return false;
}

void TourScreens::quiet() {
    // The answers come on the gateway's threads, in real time however slow the machine; what they start is
    // run on the loop's clock. Loaded once two looks in a row find no answer outstanding and nothing loading.
    int quietLooks = 0;
    waitFor([&] {
        settle();
        const bool still = net::HttpTask::unanswered() == 0 && !loading();
        quietLooks = still ? quietLooks + 1 : 0;
        return quietLooks >= 2;
    });
    settle();
}

ui::View* TourScreens::pressableReading(const std::string& text) {
    // A button read by the text itself before a row that reads it among its items (a parcel's 预约上门).
    ui::View* reading = nullptr;
    for (ui::View* view : KeyFocus::chain(window())) {
        // A row's delete control reads the row it deletes: the tour presses the row, never that.
        const auto* row = view->superview() != nullptr
                              ? dynamic_cast<const ui::TableViewCell*>(view->superview())
                              : nullptr;
        if (row != nullptr && row->isEditControl(*view)) continue;
        if (!host::ViewRoles::isPressable(*view)) continue;
        const std::string name = host::ViewRoles::name(*view);
        if (name == text) return view;
        if (reading == nullptr && name.find(text) != std::string::npos) reading = view;
    }
    return reading;
}

ui::View* TourScreens::awaitPressable(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    ui::View* found = nullptr;
    core::RunLoop::main().waitUntil(
        [&] {
            settle();
            found = net::HttpTask::unanswered() == 0 ? pressableReading(text) : nullptr;
            return found != nullptr || std::chrono::steady_clock::now() > deadline;
        },
        61.0);
    return found;
}

ui::ViewController* TourScreens::open(const Way& way) {
    delegate->setSelectedIndex(way.tab);
    settle();
    tabStack_ = stack();
    stack()->popToRootViewController(false);
    quiet();
    for (const Step& step : way.steps) {
        if (step.change) {
            gateway().withDatabase(step.change);
        } else if (!step.link.empty()) {
            const auto url = core::Url::parse(step.link);
            EXPECT_TRUE(url && delegate->applicationOpenURL(*url)) << step.link;
        } else {
            ui::View* target = awaitPressable(step.press);
            if (target == nullptr) {
                ADD_FAILURE() << way.className << ": nothing to press reads " << step.press << " ("
                              << net::HttpTask::unanswered() << " answers outstanding)\n"
                              << state();
                return nullptr;
            }
            host::ViewActions::showOnScreen(*target);
            EXPECT_TRUE(host::ViewActions::press(*target)) << step.press;
        }
        quiet();
    }
    ui::ViewController* top = shown();
    // The screens are classes of the global namespace, mangled as the length of the name and the name.
    const std::string expected = std::to_string(way.className.size()) + way.className;
    if (top == nullptr || typeid(*top).name() != expected) {
        ADD_FAILURE() << way.className << " did not open";
        return nullptr;
    }
    return top;
}

ui::ViewController* TourScreens::shown() {
    auto root = ui::WindowRoot::rootViewController(window());
    ui::ViewController* front = root.get();
    while (front != nullptr && front->presentedViewController() != nullptr)
        front = front->presentedViewController().get();
    if (front != root.get()) {
        if (auto* nav = dynamic_cast<ui::NavigationController*>(front)) return nav->topViewController();
        return front;
    }
    return stack() ? stack()->topViewController() : nullptr;
}

std::string TourScreens::state() {
    std::ostringstream out;
    out << "screen " << shown() << " tab " << stack().get() << " responder "
        << ui::Responder::firstResponder() << " steps " << steps.size() << " opened "
        << core::Application::shared().openedURLs().size() << " wechat "
        << services::WeChatApp::shared().requests().size() << " over "
        << host::ViewGeometry::modalInFront(window()) << "\n";
    for (ui::View* view :
         TestDriver::findAll(window(), [](ui::View& v) { return TestDriver::isVisible(v); })) {
        const ui::Rect frame = host::ViewGeometry::frameInWindow(*view);
        out << typeid(*view).name() << " " << host::ViewRoles::name(*view) << " "
            << host::ViewRoles::value(*view) << " " << host::ViewRoles::isSelected(*view) << " "
            << host::ViewRoles::isChecked(*view) << " " << host::ViewRoles::isEnabled(*view) << " "
            << static_cast<int>(frame.x()) << "," << static_cast<int>(frame.y()) << " "
            << static_cast<int>(frame.width()) << "x" << static_cast<int>(frame.height()) << "\n";
    }
    return out.str();
}

bool TourScreens::backTo(ui::ViewController* screen, std::size_t tab) {
    for (int tries = 0; tries < 8; ++tries) {
        if (stack() != tabStack_) delegate->setSelectedIndex(tab);
        settle();
        if (shown() == screen && host::ViewGeometry::modalInFront(window()) == nullptr &&
            ui::Responder::firstResponder() == nullptr)
            return true;
        if (!TestDriver::pressKey(TestDriver::DesktopKey::Escape)) window().endEditing(true);
        settle();
    }
    return false;
}

std::shared_ptr<ui::ViewController> TourScreens::backOrOpen(ui::ViewController* screen, const Way& way) {
    if (!backTo(screen, way.tab)) screen = open(way);
    return screen != nullptr ? screen->shared_from_this() : nullptr;
}

void TourScreens::arrived() {
    TestDriver::followFocus();
    settle();
}

void TourScreens::eachScreen(const std::function<void(const Way&, ui::ViewController&)>& look) {
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.className);
        ui::ViewController* screen = open(way);
        if (screen == nullptr) continue;
        auto keep = screen->shared_from_this();
        arrived();
        look(way, *screen);
    }
}

void TourScreens::scrolledThrough(const std::function<void()>& look) {
    look();
    std::vector<ui::ScrollView*> scrollers;
    for (ui::View* v : TestDriver::findAll(window(), [](ui::View& view) {
             auto* s = dynamic_cast<ui::ScrollView*>(&view);
             return s != nullptr && host::ViewGeometry::isInSight(view) && s->isScrollEnabled() &&
                    !s->isPagingEnabled() && s->contentSize().height > s->bounds().height() + 1;
         }))
        scrollers.push_back(static_cast<ui::ScrollView*>(v));
    for (ui::ScrollView* scroller : scrollers) {
        const double step = scroller->bounds().height() * 0.8;
        const double end =
            scroller->contentSize().height + scroller->contentInset().bottom - scroller->bounds().height();
        const ui::Point start = scroller->contentOffset();
        for (double y = start.y + step;; y += step) {
            scroller->setContentOffset({start.x, std::min(y, end)}, false);
            settle();
            look();
            if (y >= end) break;
        }
        scroller->setContentOffset(start, false);
        settle();
    }
}

void TourScreens::frames() {
    for (int still = 0; still < 120;) {
        if (net::HttpTask::unanswered() != 0) {
            still = 0;
            waitFor([] { return net::HttpTask::unanswered() == 0; });
        }
        TestDriver::advance(1.0 / 60.0);
        TestDriver::followFocus();
        ++still;
    }
}

std::vector<ui::View*> TourScreens::contentStops() {
    std::vector<ui::View*> out;
    for (ui::View* view : KeyFocus::chain(window())) {
        bool inBar = false;
        for (const ui::View* v = view; v != nullptr; v = v->superview()) {
            if (dynamic_cast<const ui::TabBar*>(v) != nullptr) inBar = true;
        }
        if (!inBar) out.push_back(view);
    }
    return out;
}

const ui::Label* TourScreens::titleBeside(const ui::View& field, ui::View& screen) {
    const ui::Rect own = host::ViewGeometry::frameInWindow(field);
    const ui::Label* nearest = nullptr;
    double nearestEnd = 0;
    for (auto* label : host::TestDriver::findAll<ui::Label>(screen)) {
        if (!host::TestDriver::isVisible(*label) || host::ViewRoles::name(*label).empty()) continue;
        const ui::Rect frame = host::ViewGeometry::frameInWindow(*label);
        if (frame.center().x >= own.minX() || frame.center().y < own.minY() ||
            frame.center().y > own.maxY() || own.center().y < frame.minY() || own.center().y > frame.maxY())
            continue;
        if (nearest == nullptr || frame.maxX() > nearestEnd) {
            nearest = label;
            nearestEnd = frame.maxX();
        }
    }
    return nearest;
}

bool TourScreens::inSightWithRing(const ui::View& view) {
    return host::ViewGeometry::isInSight(view) &&
           host::ViewGeometry::visibleRect(view).contains(host::ViewGeometry::frameInWindow(view).center()) &&
           KeyFocus::moved() == &view && !KeyFocus::ringRect().isEmpty();
}

std::string TourScreens::describe(const ui::View& view) {
    return std::string(typeid(view).name()) + " '" + host::ViewRoles::name(view) + "'";
}

}  // namespace shelltest
