// The screens the tour opens, walked by the keyboard in the application's shell against the stand-in
// gateway: each stop Tab reaches is a text input, a heading or a text read in its turn, or something a tap
// answers at its middle as itself; and Return there does something, as the tap it stands for does (Space
// takes the same way, tests/platform/host/TapAnswerTest.cpp).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/App/AppDelegate.h"
#include "app/App/ZOPComposition.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Url.h"
#include "platform/host/FocusChain.h"
#include "platform/host/KeyFocus.h"
#include "platform/host/TapAnswer.h"
#include "platform/host/TestDriver.h"
#include "platform/host/ViewActions.h"
#include "platform/host/ViewGeometry.h"
#include "platform/host/ViewRoles.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Responder.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/app/App/support/ShellFixture.h"

namespace {

using host::KeyFocus;
using host::TestDriver;
using Key = TestDriver::DesktopKey;

// The resident whose orders are in every state and of every kind (the demo data's).
constexpr const char* kHistoryMobile = "13800000002";
constexpr const char* kLoading[] = {"加载中...", "正在加载..."};

class KeyStops : public shelltest::ShellFixture {
  protected:
    // One step of the way to a screen: a link handed over, or a press of what is read by a text.
    struct Step {
        std::string link;
        std::string press;
    };
    struct Way {
        std::string className;
        std::size_t tab = 0;
        std::vector<Step> steps;
    };

    void SetUp() override {
        ShellFixture::SetUp();
        ZOPComposition::install();
        storePoint(1);
        signInResident(kHistoryMobile);
        // The desktop's browser, for the pages the program hands outside (the store's page).
        core::Application::shared().setOutsideOpener({[](const core::Url& url) { return isWebPage(url); },
                                                      [](const core::Url& url) { return isWebPage(url); }});
        launch();
        waitFor([&] { return stack() != nullptr && stack()->topViewController() != nullptr; });
        quiet();
    }

    void TearDown() override {
        core::Application::shared().setOutsideOpener({});
        ShellFixture::TearDown();
    }

    static bool isWebPage(const core::Url& url) { return url.scheme() == "http" || url.scheme() == "https"; }

    ui::Window& window() { return *delegate->window(); }
    std::shared_ptr<ui::NavigationController> stack() { return delegate->selectedNavigationController(); }
    void settle() { core::RunLoop::main().runUntilIdle(2.0); }

    bool loading() {
        for (const char* text : kLoading) {
            if (TestDriver::findText(window(), text) != nullptr) return true;
        }
        return false;
    }
    // Whether the screen in front shows something to press beside its bars.
    bool showsContent() {
        for (ui::View* view : contentStops()) {
            bool inBar = false;
            for (const ui::View* v = view; v != nullptr; v = v->superview()) {
                if (dynamic_cast<const ui::NavigationBar*>(v) != nullptr) inBar = true;
            }
            if (!inBar) return true;
        }
        return false;
    }
    // Until the answers the screen waits for have come and been shown: it shows its content, nothing says it
    // is loading, and no call reached the gateway since the last look.
    void quiet() {
        std::size_t calls = 0;
        int stillLooks = 0;
        waitFor([&] {
            settle();
            const std::size_t now = gateway().requests().size();
            const bool still = now == calls;
            calls = now;
            stillLooks = still ? stillLooks + 1 : 0;
            // A screen with nothing to press of its own is loaded once it has stayed still a while.
            if (stillLooks > 40 && !loading()) return true;
            return still && !loading() && showsContent();
        });
        settle();
    }

    // The pressable view that shows `text` in its name, in sight or brought into it.
    ui::View* pressableReading(const std::string& text) {
        for (ui::View* view : KeyFocus::chain(window())) {
            if (host::ViewRoles::isPressable(*view) &&
                host::ViewRoles::name(*view).find(text) != std::string::npos)
                return view;
        }
        return nullptr;
    }

    // Opens the screen of `way` from its tab's root; the screen on top, or null (with a failure) when the
    // way does not lead there.
    ui::ViewController* open(const Way& way) {
        delegate->setSelectedIndex(way.tab);
        settle();
        tabStack_ = stack();
        stack()->popToRootViewController(false);
        quiet();
        for (const Step& step : way.steps) {
            if (!step.link.empty()) {
                const auto url = core::Url::parse(step.link);
                EXPECT_TRUE(url && delegate->applicationOpenURL(*url)) << step.link;
            } else {
                ui::View* target = pressableReading(step.press);
                if (target == nullptr) {
                    ADD_FAILURE() << way.className << ": nothing to press reads " << step.press;
                    return nullptr;
                }
                host::ViewActions::showOnScreen(*target);
                EXPECT_TRUE(host::ViewActions::press(*target)) << step.press;
            }
            quiet();
        }
        ui::ViewController* top = shown();
        const auto expected = ZOPScreenRegistry::shared().makeScreen(way.className);
        const ui::ViewController& expectedScreen = *expected;
        if (top == nullptr || typeid(*top) != typeid(expectedScreen)) {
            ADD_FAILURE() << way.className << " did not open";
            return nullptr;
        }
        return top;
    }

    // The screen in front: what is presented over the tabs, else the top of the selected tab's stack.
    ui::ViewController* shown() {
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

    // What the resident sees and what the program did, to tell whether a key did anything: the screens in
    // front, what lies over them, the first responder, the outside services asked, and every view shown with
    // its text, state and place.
    std::string state() {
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

    // Back to `screen` as it was opened: what the key opened is closed by Escape, as the resident does.
    bool backTo(ui::ViewController* screen, std::size_t tab) {
        for (int tries = 0; tries < 8; ++tries) {
            if (stack() != tabStack_) delegate->setSelectedIndex(tab);
            settle();
            if (shown() == screen && host::ViewGeometry::modalInFront(window()) == nullptr &&
                ui::Responder::firstResponder() == nullptr)
                return true;
            if (!TestDriver::pressKey(Key::Escape)) window().endEditing(true);
            settle();
        }
        return false;
    }

    // The stops of the screen's own content (not its bars' nor the tabs'), by their place in the chain.
    std::vector<ui::View*> contentStops() {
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

    static std::string describe(const ui::View& view) {
        return std::string(typeid(view).name()) + " '" + host::ViewRoles::name(view) + "'";
    }

    // Walks every stop of the screen `way` opens; each stop that fails is a failure of the test.
    void walk(const Way& way) {
        const auto problem = [](const std::string& text) { ADD_FAILURE() << text; };
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return;
        auto keep = screen->shared_from_this();
        for (std::size_t i = 0;; ++i) {
            const std::vector<ui::View*> stops = contentStops();
            if (i >= stops.size()) break;
            ui::View* stop = stops[i];
            if (host::FocusChain::isTextInput(*stop) || host::FocusChain::takesKeys(*stop)) continue;
            if (!host::ViewRoles::isPressable(*stop)) {
                if (!host::ViewRoles::isReadInTurn(*stop) && !host::FocusChain::takesFocus(*stop))
                    problem(way.className + ": " + describe(*stop) + " is a stop of no kind");
                continue;
            }
            if (!host::TapAnswer::answersAsItself(*stop)) {
                problem(way.className + ": " + describe(*stop) + " is a stop a tap does not answer");
                continue;
            }
            // A control's action or a recogniser's is what its screen gave it to do; a row is selected by its
            // list whatever its screen does then, so that a row that does nothing is seen only by what Return
            // changes. The option already chosen, chosen again, changes nothing to see.
            const ui::View* answer = host::TapAnswer::of(*stop);
            const bool row = dynamic_cast<const ui::TableViewCell*>(answer) != nullptr ||
                             dynamic_cast<const ui::CollectionViewCell*>(answer) != nullptr;
            if (!row || host::ViewRoles::isChecked(*stop) || host::ViewRoles::isSelected(*stop)) continue;
            const std::string name = describe(*stop);
            ASSERT_TRUE(KeyFocus::reach(*stop)) << name;
            settle();
            const std::string before = state();
            TestDriver::pressKey(Key::Return);
            if (before == state()) problem(way.className + ": " + name + " does nothing on Return");
            if (!backTo(screen, way.tab)) {
                screen = open(way);
                if (screen == nullptr) return;
                keep = screen->shared_from_this();
            }
        }
    }

    std::shared_ptr<ui::NavigationController> tabStack_;
};

TEST_F(KeyStops, EveryStopOfEveryScreenTheTourOpensAnswersReturnAsATap) {
    const auto link = [](const std::string& url) { return Step{url, {}}; };
    const auto press = [](const std::string& text) { return Step{{}, text}; };
    const std::vector<Way> ways = {
        {"ZOPHomeViewController", 0, {}},
        {"ZOPNearViewController", 1, {}},
        {"ZOPCommunityServiceViewController", 2, {}},
        {"ZOPMyViewController", 3, {}},
        {"ZOPUserViewController", 3, {press("您好")}},
        {"ZOPExpressesController", 3, {press("我的收货地址")}},
        {"ZOPSettingViewController", 3, {press("关于我们")}},
        {"ZOPPartnerTableViewController", 0, {link("quilvane://partners?group_id=1")}},
        {"ZOPPartnerViewController", 0, {link("quilvane://partner?id=2")}},
        {"ZOPTeamViewController", 0, {link("quilvane://team?id=12")}},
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
        {"ZOPFBITeamsViewController", 0, {link("quilvane://vuz")}},
        {"ZOPVuzSubjectViewController", 0, {link("quilvane://fbitopic?topic_id=1")}},
        {"ZOPFoodViewController", 0, {link("quilvane://food")}},
        {"ZOPFoodViewController", 0, {link("quilvane://tohome_service")}},
        {"ZOPToHomeViewController", 0, {link("quilvane://tohome?column_id=1")}},
        {"ZOPShopCarViewController", 0, {link("quilvane://shopcar")}},
        {"ZOPTeamGroupViewController", 0, {link("quilvane://groupbuy?id=1")}},
        {"ZOPGroupPlaceOrderViewController", 0, {link("quilvane://placeorder?id=1")}},
    };
    for (const Way& way : ways) walk(way);
}

}  // namespace
