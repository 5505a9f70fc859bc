// Over every screen the tour opens, on each phone the application lays out for, each stop that opens
// something by keys: a screen pushed or presented, an alert, a sheet, a picker or a pop-up, opened by Return.
// Closed by Escape, the focus comes back to the control that opened it, in sight with its ring. Opened again
// and closed by what it offers to choose (a picker's or a sheet's answer on Return, an alert's default
// answer, a house number saved, a city, a coupon or an address picked from its list), the focus comes back
// to that control read with what it shows now; where the control went or a carousel turned it away
// meanwhile, to what lies in its place now; never nowhere, on another screen or out of sight. (The tests'
// list runs it once more on a screen of scale 2.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::TestDriver;
using host::ViewGeometry;
using host::ViewRoles;
using Key = TestDriver::DesktopKey;

// A step of a choice made in a screen that something opened: text typed into the field read by `field`, a
// press of the stop that reads `press`, else Return where the focus is (a wheel takes its choice).
struct ChoiceStep {
    std::string field;
    std::string text;
    std::string press;
};

// The screens opened to choose something, by their class (and the class of the screen they choose for,
// where they choose only for it): the steps of a choice there, after which the screen closes and hands what
// was chosen to the screen under it.
const std::vector<ChoiceStep>* choiceIn(const std::string& opened, const std::string& from) {
    static const std::map<std::string, std::vector<ChoiceStep>> all = {
        // 详细户号: the part of the community its wheel opens on, another room (the address's is 101), saved.
        {"ZOPAddAdressViewController", {{"", "", ""}, {"101", "808", ""}, {"", "", "保存"}}},
        // The list of cities: the demo city.
        {"ZOPCityViewController", {{"", "", "杭州"}}},
        // The coupons a checkout may use: the first.
        {"ZOPRedEnvelopeTableViewController", {{"", "", "满"}}},
        // A checkout's addresses: the first (elsewhere a row of the list opens the address).
        {"ZOPExpressesController from ZOPPlaceOrderViewController", {{"", "", "翠苑"}}},
    };
    for (const std::string& key : {opened + " from " + from, opened}) {
        if (const auto found = all.find(key); found != all.end()) return &found->second;
    }
    return nullptr;
}

// The sheets of choices to choose in, by their names: the others lead out of the program (a map, a call) or
// do what an alert would (pay).
const std::set<std::string>& sheetsChosenIn() {
    static const std::set<std::string> all = {"标签", "选择联系人"};
    return all;
}

std::string className(const ui::ViewController& screen) {
    // The screens are classes of the global namespace, mangled as the length of the name and the name.
    std::string name = typeid(screen).name();
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    return name.substr(digits);
}

// How what a stop opened is closed.
enum class Close { Escape, Choose };

class BackToTheOpener : public shelltest::TourScreens,
                        public testing::WithParamInterface<std::tuple<const char*, std::size_t>> {
  public:
    // The tour's screens, and the screens behind them that open pickers: the station with eight parcels,
    // longer than a phone shows; a parcel's booking, with its time picker; the map of an address, with its
    // list of cities; a cart's checkout, with its time picker, its addresses and its coupons.
    static const std::vector<Way>& screens() {
        static const std::vector<Way> all = [] {
            std::vector<Way> out = ways();
            out.push_back(
                {"ZOPPackagesViewController", 0, {change(eightParcels), link("quilvane://package")}});
            out.push_back({"ZOPPackagesAppointViewController",
                           0,
                           {change(eightParcels), link("quilvane://package"), press("预约上门")}});
            out.push_back({"ZOPMapPickerViewController",
                           3,
                           {press("我的收货地址"), press("编辑"), press("翠苑一区"), press("收货地址")}});
            out.push_back(
                {"ZOPPlaceOrderViewController",
                 0,
                 {link("quilvane://partner?id=2"), press("满30可用"), press("加入购物车 招牌牛肉面"),
                  press("加入购物车 招牌牛肉面"), link("quilvane://shopcar"), press("结算")}});
            return out;
        }();
        return all;
    }

  protected:
    std::string phone() const override { return std::get<0>(GetParam()); }

    // What lies over the screen and takes the keys: an alert, a sheet or a pop-up.
    const ui::View* over(ui::ViewController& screen) {
        if (const ui::View* modal = ViewGeometry::modalInFront(window())) return modal;
        return screen.isViewLoaded() ? ViewGeometry::modalViewOver(*screen.view()) : nullptr;
    }

    // Whether `screen` is still among the screens, under what is in front or in front itself.
    static bool stillThere(ui::ViewController& screen, ui::ViewController* front) {
        if (ui::NavigationController* nav = screen.navigationController()) {
            const auto& stack = nav->viewControllers();
            return std::any_of(stack.begin(), stack.end(),
                               [&](const auto& vc) { return vc.get() == &screen; });
        }
        return front == &screen || screen.presentedViewController() != nullptr;
    }

    // Whether `stop` is the way back from `screen`, at the start of its bar: it opens nothing.
    static bool isWayBack(ui::ViewController& screen, const ui::View& stop) {
        ui::NavigationController* nav = screen.navigationController();
        if (nav == nullptr ||
            (nav->viewControllers().size() < 2 && nav->presentingViewController() == nullptr))
            return false;
        const ui::NavigationBar& bar = nav->navigationBar();
        std::vector<const ui::View*> left{bar.backButton()};
        for (const auto& item : bar.leftItemViews()) left.push_back(item.get());
        return std::any_of(left.begin(), left.end(), [&](const ui::View* back) {
            return back != nullptr && (&stop == back || stop.isDescendantOf(back));
        });
    }

    bool backAt(ui::ViewController& screen) { return shown() == &screen && over(screen) == nullptr; }

    // Whether `view` lies out of sight on a page of a pager that shows (a carousel turned it away).
    static bool turnedAway(const ui::View& view) {
        for (const ui::View* v = view.superview(); v != nullptr; v = v->superview()) {
            if (const auto* pager = dynamic_cast<const ui::ScrollView*>(v))
                return pager->isPagingEnabled() && !ViewGeometry::isInSight(view) &&
                       ViewGeometry::isInSight(*v);
        }
        return false;
    }

    // The stop that reads `text` among the screen's, a field that holds it where `field`.
    ui::View* stopReading(const std::string& text, bool field) {
        for (ui::View* stop : contentStops()) {
            if (host::FocusChain::isTextInput(*stop) == field &&
                (ViewRoles::name(*stop) + " " + ViewRoles::value(*stop)).find(text) != std::string::npos)
                return stop;
        }
        return nullptr;
    }

    // Whether `front` asks for a choice on a wheel.
    static bool holdsAWheel(const ui::View& front) {
        return !TestDriver::findAll(const_cast<ui::View&>(front), [](ui::View& v) {
                    return dynamic_cast<ui::detail::PickerWheel*>(&v) != nullptr;
                }).empty();
    }

    // What a press opened over `screen` (or in front of it) offers: a choice on a wheel, in a sheet of
    // choices or in a screen opened to choose; else it is only to close.
    bool offersAChoice(ui::ViewController& screen) {
        if (shown() != &screen) return choiceIn(className(*shown()), className(screen)) != nullptr;
        if (const ui::View* front = over(screen)) {
            // An alert's answer does what it asked (the checks of a list's rows look at what follows).
            return holdsAWheel(*front) || sheetsChosenIn().count(ViewRoles::name(*front)) != 0;
        }
        return false;
    }

    // A sheet with a wheel risen over the screen in front (the one a press opened, or one a screen it opened
    // raises as it comes): the focus is on its wheel, in sight with its ring, so that the arrows turn it
    // and Return takes the choice.
    void checkOnTheWheel(const std::string& what) {
        ui::ViewController* front = shown();
        const ui::View* sheet = front != nullptr ? over(*front) : nullptr;
        if (sheet == nullptr || !holdsAWheel(*sheet)) return;
        ui::View* focused = KeyFocus::focused();
        const std::string at = focused != nullptr ? describe(*focused) : "nothing";
        EXPECT_TRUE(focused != nullptr && dynamic_cast<ui::detail::PickerWheel*>(focused) != nullptr &&
                    focused->isDescendantOf(sheet))
            << what << ": the sheet " << ViewRoles::name(*sheet) << " rose with the focus on " << at
            << ", not on its wheel";
        EXPECT_TRUE(focused != nullptr && inSightWithRing(*focused))
            << what << ": the focus, on " << at << ", is out of sight or has no ring";
    }

    // Makes the choice that what lies over `screen`, or the screen in front, offers; false where a list to
    // choose from holds nothing (a checkout's coupons where none can be used).
    bool choose(ui::ViewController& screen, const std::string& what) {
        if (shown() == &screen) {
            // The answer the focus arrived at: a wheel takes the choice it rests on.
            TestDriver::pressKey(Key::Return);
            frames();
            return true;
        }
        for (const ChoiceStep& step : *choiceIn(className(*shown()), className(screen))) {
            if (step.field.empty() && step.press.empty()) {
                TestDriver::pressKey(Key::Return);
                frames();
                continue;
            }
            ui::View* stop = stopReading(step.field.empty() ? step.press : step.field, !step.field.empty());
            if (stop == nullptr && step.field.empty()) return false;
            EXPECT_NE(stop, nullptr) << what << ": no field holds " << step.field << "\n" << state();
            if (stop == nullptr) return false;
            auto held = stop->weak_from_this().lock();
            if (!step.field.empty()) {
                EXPECT_TRUE(host::ViewActions::setText(*stop, step.text)) << what;
                window().endEditing(true);
                settle();
                continue;
            }
            EXPECT_TRUE(KeyFocus::reach(*stop)) << what;
            TestDriver::followFocus();
            TestDriver::pressKey(Key::Return);
            frames();
        }
        return true;
    }

    // The focus once what `opener` opened has closed: on the opener, read with what it reads now, in sight
    // with its ring; where the opener went or was turned away, on the control built anew in its place (read
    // by its `name`) or on what lies at its place now (`middle`, where it lay) where a stop lies there; in
    // sight with its ring, on the screen, whatever it is.
    void checkBack(ui::ViewController& screen, const std::weak_ptr<ui::View>& opener, const std::string& name,
                   ui::Point middle, const std::string& what) {
        ui::View* focused = KeyFocus::focused();
        ASSERT_NE(focused, nullptr) << what << ": the focus is nowhere\n" << state();
        const std::string at = describe(*focused);
        EXPECT_TRUE(inSightWithRing(*focused))
            << what << ": the focus, on " << at << ", is out of sight or has no ring";
        EXPECT_TRUE(contentHolds(screen, *focused))
            << what << ": the focus is on " << at << ", not on the screen";
        const auto was = opener.lock();
        if (was && ViewGeometry::isDrawn(*was) && was->window() != nullptr && !turnedAway(*was)) {
            EXPECT_EQ(focused, was.get()) << what << ": the focus is on " << at
                                          << ", not on the control that opened it, " << describe(*was);
            return;
        }
        // The control built anew in its place, read as it was.
        if (ViewRoles::name(*focused) == name) return;
        std::vector<std::string> there;
        for (ui::View* stop : contentStops()) {
            if (contentHolds(screen, *stop) && ViewGeometry::isInSight(*stop) &&
                ViewGeometry::visibleRect(*stop).contains(middle))
                there.push_back(describe(*stop));
        }
        EXPECT_TRUE(there.empty() || ViewGeometry::frameInWindow(*focused).contains(middle))
            << what << ": the control that opened it went; the focus is on " << at
            << ", not on what lies in its place, " << there.front();
    }

    // Whether `view` is of `screen`: in its view or in the bar of its stack, which shows its title and
    // buttons.
    static bool contentHolds(ui::ViewController& screen, const ui::View& view) {
        if (view.isDescendantOf(screen.view().get())) return true;
        ui::NavigationController* nav = screen.navigationController();
        return nav != nullptr && view.isDescendantOf(&nav->navigationBar());
    }

    // What a press of a stop opened.
    enum class Opened { Nothing, ToClose, AChoice };

    // Presses `control` by keys, then closes what it opened: by Escape, or by the choice it offers (Choose),
    // and checks where the focus came back to. What it opened; nothing where it led elsewhere (another tab,
    // away from the screen), and nothing to choose in where a choice led elsewhere (a time picked for an
    // order that is then placed).
    Opened openAndClose(ui::ViewController& screen, ui::View& control, Close close, const std::string& what,
                        std::string* openedWhat = nullptr) {
        auto opener = control.weak_from_this();
        const auto tab = stack();
        EXPECT_TRUE(KeyFocus::reach(control)) << what;
        TestDriver::followFocus();
        const ui::Point middle = ViewGeometry::frameInWindow(control).center();
        const std::string openerName = ViewRoles::name(control);
        TestDriver::pressKey(Key::Return);
        frames();
        checkOnTheWheel(what);
        ui::ViewController* front = shown();
        if (stack() != tab || !stillThere(screen, front) || backAt(screen)) return Opened::Nothing;
        const Opened opened = offersAChoice(screen) ? Opened::AChoice : Opened::ToClose;
        const std::string name = front != &screen ? className(*front) : ViewRoles::name(*over(screen));
        if (openedWhat != nullptr) *openedWhat = name;
        const std::string how =
            what + ", " + name + (close == Close::Escape ? " closed by Escape" : " chosen in");
        if (close == Close::Choose && opened == Opened::AChoice && choose(screen, how)) {
            if (!backAt(screen)) return Opened::Nothing;
        } else {
            for (int i = 0; i < 4 && !backAt(screen); ++i) {
                TestDriver::pressKey(Key::Escape);
                frames();
            }
            EXPECT_TRUE(backAt(screen)) << how << ": Escape did not close it\n" << state();
        }
        if (backAt(screen)) checkBack(screen, opener, openerName, middle, how);
        return opened;
    }

    // The lists of the screen scrolled to their ends, where the last rows show.
    void scrollListsToTheirEnds() {
        for (ui::View* list : TestDriver::findAll(window(), [](ui::View& v) {
                 return host::ListRows::isList(v) && ViewGeometry::isInSight(v);
             })) {
            while (host::ViewActions::scroll(*list, host::ViewActions::Direction::Down)) settle();
        }
        settle();
    }

    // The first stop of the screen that opens what is to be looked at, read by `name`.
    ui::View* stopNamed(const std::string& name) {
        for (ui::View* stop : contentStops()) {
            if (ViewRoles::name(*stop) == name) return stop;
        }
        return nullptr;
    }

    // Each stop of the screen `way` opens that opens something, in turn (one of each name), opened and closed
    // by Escape; then each that offers a choice, opened again and closed by the choice, until a choice leads
    // away from the screen (a form sent with what was chosen).
    void eachOpener(const Way& way) {
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return;
        auto keep = screen->shared_from_this();
        frames();
        std::set<std::string> tried;
        std::vector<std::string> toChoose;
        std::map<std::string, std::string> choiceOpeners;
        // First the stops of what shows from the top of the lists, then those of their ends.
        bool atTheEnds = false;
        const auto back = [&] {
            window().endEditing(true);
            keep = backOrOpen(screen, way);
            screen = keep.get();
            if (screen != nullptr) frames();
            if (screen != nullptr && atTheEnds) scrollListsToTheirEnds();
            return screen != nullptr;
        };
        while (!HasFatalFailure()) {
            ui::View* control = nullptr;
            for (ui::View* stop : contentStops()) {
                if ((ViewRoles::isPressable(*stop) || host::FocusChain::isTextInput(*stop)) &&
                    !isWayBack(*screen, *stop) && tried.insert(ViewRoles::name(*stop)).second) {
                    control = stop;
                    break;
                }
            }
            if (control == nullptr && !atTheEnds) {
                atTheEnds = true;
                scrollListsToTheirEnds();
                continue;
            }
            if (control == nullptr) break;
            const std::string name = ViewRoles::name(*control);
            const std::string what = way.className + " at " + phone() + ": " + describe(*control);
            // Each choice once, from the first stop that opens it (a checkout's 确认 opens the time picker of
            // its row while no time is chosen, and places the order once one is).
            std::string opened;
            if (openAndClose(*screen, *control, Close::Escape, what, &opened) == Opened::AChoice &&
                choiceOpeners.emplace(opened, name).second)
                toChoose.push_back(name);
            if (!back()) return;
        }
        for (const std::string& name : toChoose) {
            if (HasFatalFailure()) return;
            ui::View* control = stopNamed(name);
            if (control == nullptr) continue;
            const std::string what = way.className + " at " + phone() + ": " + describe(*control);
            if (openAndClose(*screen, *control, Close::Choose, what) == Opened::Nothing && !backAt(*screen))
                return;
            if (!back()) return;
        }
    }
};

TEST_P(BackToTheOpener, WhatAStopOpensGivesTheFocusBackToItWhenItCloses) {
    eachOpener(screens().at(std::get<1>(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Phones, BackToTheOpener,
                         testing::Combine(testing::Values("320x568", "375x667", "414x736"),
                                          testing::Range<std::size_t>(0, BackToTheOpener::screens().size())),
                         [](const auto& param) {
                             return std::string("Screen") + std::get<0>(param.param) + "_" +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace
