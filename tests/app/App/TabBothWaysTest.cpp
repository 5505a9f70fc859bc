// Over every screen the tour opens, on each phone the application lays out for, Tab and Shift+Tab pass the
// same stops, one the reverse of the other: Tab from the first stop of the screen's content to its end,
// through the host's key input, the lists scrolling as the keys scroll them to their ends (rows of different
// kinds and heights, rows taller than the list shows, and the rows a list loads at its end where Tab brings
// it there), and Shift+Tab back from there to the first stop. The smaller the phone, the fewer rows a list
// holds cells for at once. (The tests' list runs it once more on a screen of scale 2.)
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Foundation/Widgets/RQAutoScrollView.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/View.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::TestDriver;

// What a stop reads without its figures: a time told from now ("29分钟前", "昨天 8:05", "12月16日 8:05")
// moves on while the walk goes, the clock moving with every wait for the gateway, so a day told by its name
// is told as a date is.
std::string withoutFigures(std::string text) {
    for (const std::string day : {"今天", "昨天"}) {
        for (std::size_t at = text.find(day); at != std::string::npos; at = text.find(day, at))
            text.replace(at, day.size(), "月日");
    }
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }),
               text.end());
    return text;
}

// Where a stop lies in the content of the scroll views around it, wherever they are scrolled to and whichever
// cell shows it (a strip's page by its place among the pages), with what it reads: two stops told the same
// are the same stop.
std::string placeOf(const ui::View& view) {
    std::ostringstream out;
    out << typeid(view).name() << " '" << withoutFigures(host::ViewRoles::name(view)) << "' at ";
    // A page of a strip that turns without end is shown in turn by cells far apart: it is its page.
    if (const ui::View* strip = view.superview(); strip != nullptr && host::ListRows::isStrip(*strip)) {
        if (const auto page = host::ListRows::indexOf(*strip, view)) {
            out << "page " << *page;
            return out.str();
        }
    }
    ui::Point at = host::ViewGeometry::frameInWindow(view).origin;
    const ui::View* inner = &view;
    for (const ui::View* v = view.superview(); v != nullptr; inner = v, v = v->superview()) {
        if (const auto* scroller = dynamic_cast<const ui::ScrollView*>(v)) {
            // A header pinned over the rows is where it rests among them.
            const ui::Rect resting = scroller->restingFrame(*inner);
            at.x += scroller->contentOffset().x + resting.x() - inner->frame().x();
            at.y += scroller->contentOffset().y + resting.y() - inner->frame().y();
        }
    }
    out << static_cast<int>(at.x) << "," << static_cast<int>(at.y);
    return out.str();
}

class TabBothWays : public shelltest::TourScreens, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string phone() const override { return GetParam(); }

    // The strips that turn their pages by themselves (the banners) are held on the page they show: the walk
    // is about the order of the stops, and the clock moves with every wait for the gateway, so a banner left
    // turning would show the walk there another page than the walk back.
    void holdStripsStill() {
        for (RQAutoScrollView* strip : TestDriver::findAll<RQAutoScrollView>(window()))
            strip->setAutoScrolling(false);
    }

    // The key pressed, and whatever it started run out: the rows a list loads once Tab comes to its end.
    void key(TestDriver::DesktopKey which) {
        holdStripsStill();
        TestDriver::pressKey(which);
        settle();
        if (net::HttpTask::unanswered() > 0) quiet();
    }

    // The stops the keys reach from the focus on, one key after another: Tab up to the end of the content
    // (out of it, or round to its first stop `first`), Shift+Tab up to `first`. A stop is met once where a
    // key found the focus waiting on it (the rows a list loads at its end).
    std::vector<std::string> walk(TestDriver::DesktopKey which, const std::string& first) {
        constexpr std::size_t kMostKeys = 400;
        const bool forward = which == TestDriver::DesktopKey::Tab;
        std::vector<std::string> met;
        if (ui::View* at = KeyFocus::focused()) met.push_back(placeOf(*at));
        for (std::size_t i = 0; i < kMostKeys; ++i) {
            if (!forward && !met.empty() && met.back() == first) return met;
            key(which);
            ui::View* at = KeyFocus::focused();
            if (at == nullptr) {
                ADD_FAILURE() << "the focus went nowhere after " << (met.empty() ? "" : met.back());
                return met;
            }
            const std::vector<ui::View*> content = contentStops();
            if (std::find(content.begin(), content.end(), at) == content.end()) {
                if (!forward) ADD_FAILURE() << "Shift+Tab left the content for " << placeOf(*at);
                return met;
            }
            const std::string place = placeOf(*at);
            if (forward && place == first) return met;
            if (met.empty() || met.back() != place) met.push_back(place);
        }
        std::ostringstream last;
        for (std::size_t k = met.size() < 12 ? 0 : met.size() - 12; k < met.size(); ++k)
            last << "\n  " << met[k];
        ADD_FAILURE() << "no end after " << kMostKeys << " keys; the last stops met:" << last.str();
        return met;
    }

    void walk(const Way& way) {
        std::string by;
        for (const Step& step : way.steps) by += " " + step.link + step.press;
        SCOPED_TRACE(way.className + " at " + GetParam() + " by" + by);
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return;
        auto keep = screen->shared_from_this();
        // Where the screen puts the focus as it comes is taken first: the walk starts from the first stop.
        arrived();
        holdStripsStill();
        const std::vector<ui::View*> stops = contentStops();
        if (stops.empty()) return;
        ASSERT_TRUE(KeyFocus::reach(*stops.front()));
        settle();
        const std::string first = placeOf(*stops.front());
        const std::vector<std::string> forth = walk(TestDriver::DesktopKey::Tab, first);
        key(TestDriver::DesktopKey::ShiftTab);
        std::vector<std::string> back = walk(TestDriver::DesktopKey::ShiftTab, first);
        std::reverse(back.begin(), back.end());
        if (forth == back) return;
        // Where the two ways part, with the stops around it.
        std::size_t at = 0;
        while (at < forth.size() && at < back.size() && forth[at] == back[at]) ++at;
        std::ostringstream out;
        out << way.className << " at " << GetParam() << ": Tab passes " << forth.size()
            << " stops, Shift+Tab " << back.size() << "; they part at stop " << at << " (Tab | Shift+Tab):";
        for (std::size_t k = at < 2 ? 0 : at - 2; k < at + 3; ++k) {
            out << "\n  " << k << ": " << (k < forth.size() ? forth[k] : "-") << " | "
                << (k < back.size() ? back[k] : "-");
        }
        ADD_FAILURE() << out.str();
    }
};

TEST_P(TabBothWays, TabAndShiftTabPassTheSameStopsOnEveryScreenTheTourOpens) {
    ASSERT_TRUE(ui::Screen::phoneSize(GetParam())) << GetParam();
    std::vector<Way> all = ways();
    // Every list of the orders: the tabs beside the first one.
    for (const char* tab : {"最近订单", "待评价"})
        all.push_back({"ZOPOrdersViewController", 0, {link("quilvane://orders"), press(tab)}});
    // The station with eight parcels, a list longer than a small phone shows (last: the parcels stay).
    all.push_back({"ZOPPackagesViewController", 0, {change(eightParcels), link("quilvane://package")}});
    for (const Way& way : all) walk(way);
}

INSTANTIATE_TEST_SUITE_P(Phones, TabBothWays, ::testing::Values("320x568", "375x667", "414x736"),
                         [](const auto& size) { return std::string(size.param); });

}  // namespace
