// Over every screen the tour opens, each action a list's rows offer, pressed by keys on the first row that
// offers it, what it asks answered by Return (the answer an alert gives by default): where the list reloads
// and the row acted on reads otherwise (its item took another state), the focus is on that row, not on
// another row that came to its place or that has a control of the same name, and where the control pressed
// left the row with what it did, the row itself has the focus and is read with what it reads now.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gateway/lib/Database.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::ListRows;
using host::TestDriver;
using host::ViewRoles;

// The cell of a row of a list that holds `view` (the cell itself or a control inside it); null for none.
ui::View* rowCellOf(ui::View& view) {
    for (ui::View* cell = &view; cell->superview() != nullptr; cell = cell->superview()) {
        if (ListRows::isList(*cell->superview()) && ListRows::isRow(*cell->superview(), *cell)) return cell;
    }
    return nullptr;
}

// What a row shows: its texts, sorted.
std::vector<std::string> textsOf(ui::View& cell) {
    std::vector<std::string> texts = TestDriver::visibleTexts(cell);
    std::sort(texts.begin(), texts.end());
    return texts;
}

// What each row of `list` that has a cell shows.
std::vector<std::vector<std::string>> rowsOf(const ui::View& list) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& cell : list.subviews()) {
        if (!cell->isHidden() && ListRows::isRow(list, *cell)) rows.push_back(textsOf(*cell));
    }
    return rows;
}

class RowActions : public shelltest::TourScreens {
  protected:
    void SetUp() override {
        TourScreens::SetUp();
        // The station's parcels, waiting, booked and signed for, are the resident's too.
        gateway().withDatabase([](gw::Database& db) {
            db.exec("UPDATE parcels SET user_id = (SELECT id FROM users WHERE mobile = '13800000002')");
        });
    }

    // The first control inside a row of a list among the screen's stops whose name is not in `tried`.
    ui::View* nextAction(const std::set<std::string>& tried) {
        for (ui::View* stop : contentStops()) {
            ui::View* cell = rowCellOf(*stop);
            if (cell == nullptr || cell == stop || !ViewRoles::isPressable(*stop) ||
                tried.count(ViewRoles::name(*stop)) != 0)
                continue;
            return stop;
        }
        return nullptr;
    }

    // Presses `control` by keys and answers what it asks (an alert, a sheet) by Return.
    void pressByKeys(ui::View& control) {
        auto held = control.weak_from_this().lock();
        ASSERT_TRUE(KeyFocus::reach(control));
        TestDriver::followFocus();
        TestDriver::pressKey(TestDriver::DesktopKey::Return);
        frames();
        for (int asked = 0; asked < 3 && host::ViewGeometry::modalInFront(window()) != nullptr; ++asked) {
            TestDriver::pressKey(TestDriver::DesktopKey::Return);
            frames();
        }
    }

    // Each action of the rows of the screen `way` opens, on the first row that offers it.
    void actOnRows(const Way& way) {
        ui::ViewController* screen = open(way);
        if (screen == nullptr) return;
        auto keep = screen->shared_from_this();
        frames();
        std::set<std::string> tried;
        while (ui::View* control = nextAction(tried)) {
            const std::string name = ViewRoles::name(*control);
            tried.insert(name);
            const std::string what = way.className + ": " + name;
            ui::View* cell = rowCellOf(*control);
            auto list = cell->superview()->shared_from_this();
            const std::vector<std::string> acted = textsOf(*cell);
            const std::vector<std::vector<std::string>> before = rowsOf(*list);
            pressByKeys(*control);
            if (shown() == screen && list->window() != nullptr) checkFocus(what, *list, acted, before, name);
            keep = backOrOpen(screen, way);
            if (keep == nullptr) return;
            screen = keep.get();
            frames();
        }
    }

    // Where the list reloaded and one row reads otherwise than any row read before (the row acted on, in its
    // new state), the focus is in that row; on the control pressed where the row still has it, else on a
    // stop that reads what the row reads now and did not before.
    void checkFocus(const std::string& what, const ui::View& list, const std::vector<std::string>& acted,
                    const std::vector<std::vector<std::string>>& before, const std::string& pressed) {
        std::vector<ui::View*> changed;
        for (const auto& cell : list.subviews()) {
            if (cell->isHidden() || !ListRows::isRow(list, *cell)) continue;
            if (std::find(before.begin(), before.end(), textsOf(*cell)) == before.end())
                changed.push_back(cell.get());
        }
        if (changed.size() != 1) return;
        ui::View& row = *changed.front();
        ui::View* focused = KeyFocus::focused();
        ASSERT_NE(focused, nullptr) << what << ": the focus is nowhere\n" << state();
        EXPECT_TRUE(focused == &row || focused->isDescendantOf(&row))
            << what << ": the focus is on " << describe(*focused) << ", not in the row acted on, "
            << describe(row);
        if (ViewRoles::name(*focused) == pressed) return;
        const std::string reading = ViewRoles::name(*focused);
        for (const std::string& text : textsOf(row)) {
            if (std::binary_search(acted.begin(), acted.end(), text)) continue;
            EXPECT_NE(reading.find(text), std::string::npos)
                << what << ": the focus, " << describe(*focused) << ", does not read the row's " << text;
        }
    }
};

// Each screen in a program and gateway of its own: what an action does to the resident's orders, cart or
// parcels there changes none of the ways to the other screens.
class RowActionsOnEachScreen : public RowActions, public testing::WithParamInterface<std::size_t> {
  public:
    static std::size_t screens() { return ways().size(); }
};

TEST_P(RowActionsOnEachScreen, AfterAnActionThatReloadsAListTheFocusIsOnTheRowActedOn) {
    actOnRows(ways().at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(TourScreens, RowActionsOnEachScreen,
                         testing::Range<std::size_t>(0, RowActionsOnEachScreen::screens()));

// A parcel booked to the door by keys from its row: back at the station, whose lists reload with the parcel
// booked, the focus is on that parcel's row, read with its booking, not on the station's title.
TEST_F(RowActions, AParcelBookedIsHeardBookedWhereTheFocusComesBack) {
    const Way station{"ZOPPackagesViewController", 0, {link("quilvane://package")}};
    ui::ViewController* screen = open(station);
    ASSERT_NE(screen, nullptr);
    auto keep = screen->shared_from_this();
    frames();
    // The stop named `text`, else the first that reads it.
    const auto stop = [this](const std::string& text) -> ui::View* {
        const std::vector<ui::View*> stops = contentStops();
        for (ui::View* view : stops) {
            if (ViewRoles::name(*view) == text) return view;
        }
        for (ui::View* view : stops) {
            if (ViewRoles::name(*view).find(text) != std::string::npos) return view;
        }
        return nullptr;
    };
    ui::View* book = stop("预约上门");
    ASSERT_NE(book, nullptr) << state();
    ui::View* cell = rowCellOf(*book);
    ASSERT_NE(cell, nullptr);
    std::string waybill;
    for (const std::string& text : textsOf(*cell)) {
        if (text.find("运单编号") != std::string::npos) waybill = text;
    }
    ASSERT_FALSE(waybill.empty()) << describe(*cell);
    pressByKeys(*book);
    ASSERT_NE(shown(), screen) << "the booking did not open: " << describe(*book) << "\n" << state();
    for (const char* text : {"选择上门时间", "确认"}) {
        ui::View* control = stop(text);
        ASSERT_NE(control, nullptr) << text << "\n" << state();
        pressByKeys(*control);
    }
    ASSERT_EQ(shown(), screen) << "the booking did not go back to the station\n" << state();
    ui::View* focused = KeyFocus::focused();
    ASSERT_NE(focused, nullptr) << state();
    const std::string reading = ViewRoles::name(*focused);
    EXPECT_NE(reading.find(waybill), std::string::npos) << "the focus is on " << describe(*focused);
    EXPECT_NE(reading.find("已预约"), std::string::npos) << "the focus is on " << describe(*focused);
}

}  // namespace
