// The size a screen reader says of each list ("list with 10 items") over every screen the tour opens: the
// rows the list has, over all its sections, on arrival and again after coming back from a screen one of its
// rows pushed and from a sheet one of its rows opened (the order's confirmation: its address list and its
// time sheet). A reader counts a list's items by the roles it heard of them, and keeps the role it first
// heard of an object for the object's life (tests/platform/host/support/HeardRoles.h); while a screen or a
// sheet covers the list it asks again of the rows it is told are gone. These tests are compiled in batches
// with others that name things `slots`, which Qt's keywords would take.
#ifndef QT_NO_KEYWORDS
#define QT_NO_KEYWORDS
#endif

#include <gtest/gtest.h>

#include <QAccessible>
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
#include "platform/host/reading/TapAnswer.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"
#include "tests/platform/host/support/HeardRoles.h"

namespace {

using host::TestDriver;

// The rows of `list` as its data source gives them, over all its sections.
std::int64_t dataRows(ui::View& list) {
    std::int64_t rows = 0;
    if (auto* table = dynamic_cast<ui::TableView*>(&list)) {
        for (std::int64_t s = 0; s < table->numberOfSections(); ++s) rows += table->numberOfRows(s);
    } else if (auto* collection = dynamic_cast<ui::CollectionView*>(&list)) {
        for (std::int64_t s = 0; s < collection->numberOfSections(); ++s)
            rows += collection->numberOfItems(s);
    }
    return rows;
}

class ListSizes : public shelltest::TourScreens {
  protected:
    // The lists a reader finds on the window now.
    std::vector<ui::View*> lists() {
        return TestDriver::findAll(
            window(), [](ui::View& v) { return host::ListRows::isList(v) && host::ViewTree::isObject(v); });
    }

    // Every list's size as the reader says it: the objects it holds, and those of them it counts as its items
    // (told as its rows are told now), each the rows the list has.
    void checkSizes(const std::string& when) {
        for (ui::View* list : lists()) {
            QAccessibleInterface* object = host::AccessibleTree::interfaceFor(list);
            const std::int64_t rows = dataRows(*list);
            const std::string name = when + ": " + describe(*list);
            EXPECT_EQ(object->childCount(), rows) << name;
            if (rows == 0) continue;
            QAccessibleInterface* first = object->child(0);
            ASSERT_NE(first, nullptr) << name;
            EXPECT_EQ(heard.items(*object, first->role()), rows) << name;
        }
        for (const std::string& change : heard.takeChanges()) ADD_FAILURE() << when << ": " << change;
    }

    // What Return on a row did: pushed or presented a screen, opened a sheet over the screen, or neither.
    enum class Cover { None, Screen, Sheet };
    Cover coverOf(ui::ViewController* screen) {
        if (host::ViewGeometry::modalInFront(window()) != nullptr) return Cover::Sheet;
        return shown() != screen ? Cover::Screen : Cover::None;
    }

    // Opens the screen of `way` and checks its lists on arrival; then walks its rows with the keys, the
    // lists checked at each (a reader counts a list's items as the focus comes into it), and presses Return
    // there: while a screen or a sheet it opened covers the lists, the reader asks again of what it heard,
    // and the lists are checked again once back. Returns the covers met.
    std::vector<Cover> walk(const Way& way) {
        std::vector<Cover> met;
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return met;
        auto keep = screen->shared_from_this();
        checkSizes(way.className + " on arrival");
        constexpr std::size_t kRowsTried = 16;
        std::size_t tried = 0;
        for (std::size_t i = 0; tried < kRowsTried; ++i) {
            const std::vector<ui::View*> stops = contentStops();
            if (i >= stops.size()) break;
            ui::View* stop = stops[i];
            if (host::FocusChain::isTextInput(*stop) || host::FocusChain::takesKeys(*stop)) continue;
            const ui::View* answer = host::TapAnswer::of(*stop);
            const bool row = dynamic_cast<const ui::TableViewCell*>(answer) != nullptr ||
                             dynamic_cast<const ui::CollectionViewCell*>(answer) != nullptr;
            if (!row || !host::KeyFocus::reach(*stop)) continue;
            ++tried;
            settle();
            const std::string at = way.className + " at " + describe(*stop);
            checkSizes(at);
            TestDriver::pressKey(TestDriver::DesktopKey::Return);
            quiet();
            const Cover cover = coverOf(screen);
            if (cover != Cover::None) {
                met.push_back(cover);
                heard.askAgain();
            }
            if (!backTo(screen, way.tab)) {
                ADD_FAILURE() << at << ": not back after Return";
                return met;
            }
            quiet();
            if (cover != Cover::None)
                checkSizes(at + (cover == Cover::Sheet ? ", back from a sheet" : ", back from a screen"));
        }
        return met;
    }

    qvtest::HeardRoles heard;
};

TEST_F(ListSizes, EveryListTellsItsRowsOnArrivalAndAfterComingBack) {
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.className);
        const std::vector<Cover> met = walk(way);
        if (way.className == "ZOPPlaceOrderViewController") {
            EXPECT_NE(std::find(met.begin(), met.end(), Cover::Screen), met.end()) << "the address list";
            EXPECT_NE(std::find(met.begin(), met.end(), Cover::Sheet), met.end()) << "the time sheet";
        }
    }
}

}  // namespace
