// The strips that scroll sideways over every screen the tour opens (a shop's shelves, a row of category
// tiles): every item of a strip is an object of the tree that the strip holds, and a stop; Tab and Shift+Tab
// through the strip reach each item in its order, the strip scrolling so that the item shows, as a list's
// rows out of sight are reached and read.
// These tests are compiled in batches with others that name things `slots`, which Qt's keywords would take.
#ifndef QT_NO_KEYWORDS
#define QT_NO_KEYWORDS
#endif

#include <gtest/gtest.h>

#include <QAccessibleInterface>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::TestDriver;

// A scroll view that moves sideways and does not page (a pager's other pages are left to paging), shown.
bool isSidewaysStrip(ui::View& view) {
    const auto* strip = dynamic_cast<const ui::ScrollView*>(&view);
    return strip != nullptr && strip->isScrollEnabled() && !strip->isPagingEnabled() &&
           strip->maximumContentOffset().x > strip->minimumContentOffset().x &&
           host::ViewTree::isObject(view) && host::ViewGeometry::isInSight(view);
}

// The views in `strip` that are stops where they show: what a finger presses, a heading, a text read in its
// turn; in their order along the strip. Not inside one another: a stop's own parts are no items.
void collectItems(const ui::View& view, std::vector<ui::View*>& out) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || sub->alpha() < 0.01) continue;
        if (host::ViewRoles::kind(*sub) != host::AccessKind::None && host::FocusChain::stopsAt(*sub)) {
            out.push_back(sub.get());
        } else {
            collectItems(*sub, out);
        }
    }
}

class SidewaysStrips : public shelltest::TourScreens {
  protected:
    struct Strip {
        ui::ScrollView* view;
        // A list makes cells only for the rows that show: its items are its rows, counted by the list.
        bool list;
        // The items of a strip of views, in their order along it; a list's rows are counted instead.
        std::vector<ui::View*> items;
        std::int64_t count;
    };

    Strip stripOf(ui::ScrollView& view) {
        Strip strip{&view, host::ListRows::isList(view), {}, 0};
        if (strip.list) {
            strip.count = host::ListRows::count(view);
            return strip;
        }
        collectItems(view, strip.items);
        std::stable_sort(strip.items.begin(), strip.items.end(), [](const ui::View* a, const ui::View* b) {
            return a->frame().x() < b->frame().x();
        });
        strip.count = static_cast<std::int64_t>(strip.items.size());
        return strip;
    }

    // Where `view` (an item, or what lies inside one) is among the items of `strip`; -1 outside them.
    static std::int64_t placeIn(const Strip& strip, const ui::View& view) {
        for (const ui::View* v = &view; v != nullptr && v != strip.view; v = v->superview()) {
            if (strip.list && v->superview() == strip.view)
                return host::ListRows::indexOf(*strip.view, *v).value_or(-1);
            const auto found = std::find(strip.items.begin(), strip.items.end(), v);
            if (found != strip.items.end()) return found - strip.items.begin();
        }
        return -1;
    }

    // What a reader finds of the strip: an object that holds every item of it, each item an object with its
    // place among the strip's objects.
    void checkTree(const Strip& strip, const std::string& name) {
        QAccessibleInterface* object = host::AccessibleTree::interfaceFor(strip.view);
        ASSERT_NE(object, nullptr) << name;
        if (strip.list) {
            EXPECT_EQ(object->childCount(), strip.count) << name << ": the rows the reader counts";
            return;
        }
        for (ui::View* item : strip.items) {
            const std::string what = name + ", " + describe(*item);
            EXPECT_TRUE(host::ViewTree::isObject(*item)) << what << " is no object of the tree";
            QAccessibleInterface* itemObject = host::AccessibleTree::interfaceFor(item);
            ASSERT_NE(itemObject, nullptr) << what;
            QAccessibleInterface* holder = itemObject->parent();
            ASSERT_NE(holder, nullptr) << what;
            const int index = holder->indexOfChild(itemObject);
            EXPECT_TRUE(index >= 0 && holder->child(index) == itemObject)
                << what << " is not held by its strip";
            bool inStrip = false;
            for (QAccessibleInterface* h = holder; h != nullptr && !inStrip; h = h->parent())
                inStrip = h == object;
            EXPECT_TRUE(inStrip) << what << " is not held by its strip";
        }
    }

    // Tab (Shift+Tab) from the strip's first (last) item on: the places of the items reached, in turn, until
    // the focus leaves the strip. Each item reached shows whole in the strip and is an object of the tree, so
    // that the reader hears it as it takes the focus.
    std::vector<std::int64_t> walk(const Strip& strip, bool forward, const std::string& name) {
        ui::ScrollView& view = *strip.view;
        view.setContentOffset(forward ? view.minimumContentOffset() : view.maximumContentOffset(), false);
        window().layoutIfNeeded();
        std::vector<ui::View*> inside;
        for (ui::View* stop : KeyFocus::chain(window())) {
            if (placeIn(strip, *stop) >= 0) inside.push_back(stop);
        }
        std::vector<std::int64_t> reached;
        if (inside.empty()) {
            ADD_FAILURE() << name << ": no stop in the strip";
            return reached;
        }
        if (!KeyFocus::reach(forward ? *inside.front() : *inside.back())) {
            ADD_FAILURE() << name << ": its end takes no focus";
            return reached;
        }
        const auto shown = [&](const ui::View& focus) {
            const ui::Rect whole = host::ViewGeometry::frameInWindow(focus);
            const ui::Rect seen = host::ViewGeometry::visibleRect(focus);
            return host::ViewGeometry::isInSight(focus) && seen.width() >= whole.width() - 1 &&
                   seen.height() >= whole.height() - 1;
        };
        for (std::int64_t step = 0; step <= strip.count + 1; ++step) {
            settle();
            ui::View* focus = KeyFocus::focused();
            const std::int64_t place = focus != nullptr ? placeIn(strip, *focus) : -1;
            if (place < 0) break;
            EXPECT_TRUE(shown(*focus)) << name << ": " << describe(*focus) << " has the focus out of sight";
            EXPECT_TRUE(host::ViewTree::isObject(*focus))
                << name << ": " << describe(*focus) << " is not heard";
            if (reached.empty() || reached.back() != place) reached.push_back(place);
            TestDriver::pressKey(forward ? TestDriver::DesktopKey::Tab : TestDriver::DesktopKey::ShiftTab);
        }
        return reached;
    }

    void check(ui::ScrollView& view, const std::string& screen) {
        const Strip strip = stripOf(view);
        const std::string name = screen + ": " + describe(view);
        checkTree(strip, name);
        std::vector<std::int64_t> all;
        for (std::int64_t i = 0; i < strip.count; ++i) all.push_back(i);
        EXPECT_EQ(walk(strip, true, name), all) << name << " by Tab";
        std::reverse(all.begin(), all.end());
        EXPECT_EQ(walk(strip, false, name), all) << name << " by Shift+Tab";
    }
};

TEST_F(SidewaysStrips, EveryItemOfAStripIsAStopAndAnObjectAndShowsWhenReached) {
    bool shelves = false;
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.className);
        ui::ViewController* screen = open(way);
        if (screen == nullptr) continue;
        auto keep = screen->shared_from_this();
        // The focus arrives in the screen as a frame is drawn, before the resident presses a key.
        TestDriver::followFocus();
        const std::vector<ui::View*> found = TestDriver::findAll(window(), isSidewaysStrip);
        for (ui::View* strip : found) {
            auto held = strip->shared_from_this();
            check(dynamic_cast<ui::ScrollView&>(*strip), way.className);
            if (strip->window() == nullptr) break;
        }
        // The shop with more shelves than its strip shows at once.
        if (way.className == "ZOPPartnerViewController" && !found.empty()) shelves = true;
    }
    EXPECT_TRUE(shelves) << "the tour opens a shop whose shelves scroll sideways";
}

}  // namespace
