// Over every screen the tour opens, on each phone the application lays out for, each action a list's rows
// offer, pressed by keys on the first row that offers it and on the last (the list scrolled to its end): what
// it asks answered by keys (an alert's or a sheet's answer that does what was asked, the delete a row's
// delete control offers beside it), what it opens filled in and sent (a parcel's booking). Where the list
// changed with what it did, the focus is somewhere, in sight with its ring, and on the row acted on, read
// with what it reads now: on the control pressed where the row still has it as it was, else on a stop that
// reads the row's new state; never on another row. Where the row went (an order cancelled out of its tab, an
// address deleted), the row that took its place has the focus, itself, and the outcome is told once. The
// rows' actions in a list's edit mode are pressed too. The smaller the phone, the fewer rows a list shows at
// once, and the further a row acted on lies from what shows after the list reloads. (The tests' list runs it
// once more on a screen of scale 2.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gateway/lib/Database.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::ListRows;
using host::TestDriver;
using host::ViewGeometry;
using host::ViewRoles;

using Texts = std::vector<std::string>;

// What a row's action opens, filled in and sent by keys: the stops pressed there in turn (each read by the
// text given), what each asks answered.
const std::map<std::string, std::vector<std::string>>& formsOpened() {
    static const std::map<std::string, std::vector<std::string>> forms = {
        // A parcel booked to the door: a time chosen on the sheet's wheel, then the booking sent.
        {"预约上门", {"选择上门时间", "确认"}},
    };
    return forms;
}

// The button of a screen's bar that puts its list in edit mode, where the rows offer their delete control.
constexpr const char* kEdit = "编辑";

// The cell of a row of a list that holds `view` (the cell itself or a control inside it); null for none.
ui::View* rowCellOf(ui::View& view) {
    for (ui::View* cell = &view; cell->superview() != nullptr; cell = cell->superview()) {
        if (ListRows::isList(*cell->superview()) && ListRows::isRow(*cell->superview(), *cell)) return cell;
    }
    return nullptr;
}

// What a row shows: its texts, sorted.
Texts textsOf(ui::View& cell) {
    Texts texts = TestDriver::visibleTexts(cell);
    std::sort(texts.begin(), texts.end());
    return texts;
}

// What each row of `list` that has a cell shows.
std::vector<Texts> rowsOf(const ui::View& list) {
    std::vector<Texts> rows;
    for (const auto& cell : list.subviews()) {
        if (!cell->isHidden() && ListRows::isRow(list, *cell)) rows.push_back(textsOf(*cell));
    }
    return rows;
}

// How many of `own` (sorted) `texts` (sorted) holds.
std::size_t shared(const Texts& own, const Texts& texts) {
    return static_cast<std::size_t>(std::count_if(own.begin(), own.end(), [&](const std::string& text) {
        return std::binary_search(texts.begin(), texts.end(), text);
    }));
}

// A row acted on, as it was before the action.
struct Acted {
    std::string what;
    std::string pressed;
    std::shared_ptr<ui::View> list;
    std::int64_t index = 0;
    std::int64_t rows = 0;
    Texts texts;
    // What the rows with cells read, and what every row read.
    std::vector<Texts> shown;
    std::map<std::int64_t, Texts> every;
    // What the row read that no other row of the list read (a parcel's waybill number), sorted.
    Texts own;
};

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

    // The first (last) control inside a row of a list among the screen's stops named `name`.
    ui::View* actionNamed(const std::string& name, bool last) {
        ui::View* found = nullptr;
        for (ui::View* stop : contentStops()) {
            if (ViewRoles::name(*stop) != name || rowCellOf(*stop) == nullptr) continue;
            found = stop;
            if (!last) break;
        }
        return found;
    }

    // The stop named `text`, else the first that reads it; null when none does.
    ui::View* stopReading(const std::string& text) {
        const std::vector<ui::View*> stops = KeyFocus::chain(window());
        for (ui::View* view : stops) {
            if (ViewRoles::name(*view) == text) return view;
        }
        for (ui::View* view : stops) {
            if (ViewRoles::name(*view).find(text) != std::string::npos) return view;
        }
        return nullptr;
    }

    // The stops inside `cell`.
    std::vector<ui::View*> stopsIn(const ui::View& cell) {
        std::vector<ui::View*> out;
        for (ui::View* stop : KeyFocus::chain(window())) {
            if (stop->isDescendantOf(&cell)) out.push_back(stop);
        }
        return out;
    }

    // Presses `control` by keys and answers by keys what it asks: an alert or a sheet (the answer that does
    // what was asked, where the default one lets it be: 是 to 是否取消该订单？), or what the press brought
    // out in its row for the focus (the delete a row's delete control offers beside it).
    void pressByKeys(ui::View& control) {
        auto held = control.weak_from_this().lock();
        ui::View* cell = rowCellOf(control);
        const std::vector<ui::View*> there = cell != nullptr ? stopsIn(*cell) : std::vector<ui::View*>{};
        ASSERT_TRUE(KeyFocus::reach(control));
        TestDriver::followFocus();
        TestDriver::pressKey(TestDriver::DesktopKey::Return);
        frames();
        if (ui::View* offered = KeyFocus::focused();
            cell != nullptr && offered != nullptr && offered->isDescendantOf(cell) &&
            ViewRoles::isPressable(*offered) &&
            std::find(there.begin(), there.end(), offered) == there.end()) {
            TestDriver::pressKey(TestDriver::DesktopKey::Return);
            frames();
        }
        for (int asked = 0; asked < 3 && ViewGeometry::modalInFront(window()) != nullptr; ++asked) {
            if (auto* alert = dynamic_cast<ui::AlertView*>(ViewGeometry::modalInFront(window()));
                alert != nullptr && alert->defaultButtonIndex() == alert->cancelButtonIndex()) {
                ui::View* yes =
                    stopReading(alert->buttonTitleAtIndex(alert->cancelButtonIndex() == 0 ? 1 : 0));
                ASSERT_NE(yes, nullptr) << state();
                ASSERT_TRUE(KeyFocus::reach(*yes));
            }
            TestDriver::pressKey(TestDriver::DesktopKey::Return);
            frames();
        }
    }

    // Presses `control` by keys; where it opened a form of `formsOpened()`, fills it in and sends it, back
    // at `screen`.
    void actBy(ui::View& control, ui::ViewController* screen, const std::string& name) {
        pressByKeys(control);
        const auto form = formsOpened().find(name);
        if (form == formsOpened().end() || shown() == screen) return;
        for (const std::string& text : form->second) {
            ui::View* stop = stopReading(text);
            ASSERT_NE(stop, nullptr) << name << ": " << text << "\n" << state();
            pressByKeys(*stop);
        }
        ASSERT_EQ(shown(), screen) << name << " did not come back to its list\n" << state();
    }

    // The lists of the screen scrolled to their ends, where the rows lie furthest from the top.
    void scrollListsToTheirEnds() {
        for (ui::View* list : TestDriver::findAll(
                 window(), [](ui::View& v) { return ListRows::isList(v) && ViewGeometry::isInSight(v); })) {
            while (host::ViewActions::scroll(*list, host::ViewActions::Direction::Down)) settle();
        }
        settle();
    }

    // What every row of `list` reads, by its place: the list scrolled through from its top, a cell made for
    // each row in turn, to its end, where a list that loads more loads them all; then put back where it was.
    std::map<std::int64_t, Texts> everyRow(ui::View& view) {
        std::map<std::int64_t, Texts> rows;
        auto* list = dynamic_cast<ui::ScrollView*>(&view);
        if (list == nullptr) return rows;
        const ui::Point was = list->contentOffset();
        for (int pass = 0; pass < 20; ++pass) {
            const std::int64_t count = ListRows::count(*list);
            rows.clear();
            list->setContentOffset(list->minimumContentOffset(), false);
            for (int screenful = 0; screenful < 100; ++screenful) {
                settle();
                for (const auto& cell : list->subviews()) {
                    if (cell->isHidden() || !ListRows::isRow(*list, *cell)) continue;
                    if (const auto index = ListRows::indexOf(*list, *cell)) rows[*index] = textsOf(*cell);
                }
                const ui::Point at = list->contentOffset();
                list->setContentOffset(
                    {at.x, std::min(at.y + list->bounds().height() / 2, list->maximumContentOffset().y)},
                    false);
                if (list->contentOffset() == at) break;
            }
            quiet();
            if (ListRows::count(*list) == count) break;
        }
        list->setContentOffset(was, false);
        settle();
        return rows;
    }

    // The edit mode of the screen's list, by its bar's button; false where it has none or is in it already.
    bool edit() {
        ui::View* edit = stopReading(kEdit);
        if (edit == nullptr || ViewRoles::name(*edit) != kEdit) return false;
        pressByKeys(*edit);
        return true;
    }

    // Presses the control named `name` in the first (last) row that offers it by keys and checks the focus
    // after it; false where the way back to the screen was lost.
    bool actOn(const std::string& name, bool last, const Way& way,
               std::shared_ptr<ui::ViewController>& keep) {
        ui::ViewController* screen = keep.get();
        ui::View* control = actionNamed(name, last);
        if (control == nullptr) return true;
        auto list = rowCellOf(*control)->superview()->shared_from_this();
        const std::map<std::int64_t, Texts> before = everyRow(*list);
        control = actionNamed(name, last);
        if (control == nullptr) return true;
        ui::View* cell = rowCellOf(*control);
        Acted acted{way.className + ": " + name + " at " + phone() + ", " + (last ? "last" : "first") +
                        " row offering it, " + describe(*cell),
                    name,
                    list,
                    ListRows::indexOf(*list, *cell).value_or(-1),
                    ListRows::count(*list),
                    textsOf(*cell),
                    rowsOf(*list),
                    before,
                    {}};
        acted.own = acted.texts;
        acted.own.erase(std::unique(acted.own.begin(), acted.own.end()), acted.own.end());
        for (const auto& row : before) {
            if (row.first == acted.index) continue;
            const Texts& other = row.second;
            std::erase_if(acted.own, [&other](const std::string& text) {
                return std::binary_search(other.begin(), other.end(), text);
            });
        }
        ui::detail::takeAnnouncements();
        actBy(*control, screen, name);
        if (HasFatalFailure()) return false;
        if (shown() == screen && list->window() != nullptr) checkFocus(acted);
        keep = backOrOpen(screen, way);
        if (keep == nullptr) return false;
        frames();
        return true;
    }

    // Each action of the rows of the screen `way` opens, on the first row that offers it and on the last row
    // that offers it once the lists are scrolled to their ends; then, where the screen's bar has an edit
    // button, the actions its rows offer in edit mode, the same way.
    void actOnRows(const Way& way) {
        ui::ViewController* opened = open(way);
        if (opened == nullptr) return;
        auto keep = opened->shared_from_this();
        frames();
        std::set<std::string> names;
        for (const bool editing : {false, true}) {
            if (editing && !edit()) return;
            while (ui::View* control = nextAction(names)) {
                const std::string name = ViewRoles::name(*control);
                names.insert(name);
                for (const bool last : {false, true}) {
                    // Back from the action, the list is put in edit mode again, and scrolled to its end.
                    if (editing) edit();
                    if (last) scrollListsToTheirEnds();
                    if (!actOn(name, last, way, keep)) return;
                }
            }
        }
    }

    // Where the list changed with the action: the focus in sight with its ring, on the row acted on, read
    // with what it reads now; where that row went, on the row that took its place, and the outcome told once.
    void checkFocus(const Acted& acted) {
        const ui::View& list = *acted.list;
        const std::vector<std::string> said = ui::detail::takeAnnouncements();
        if (rowsOf(list) == acted.shown && ListRows::count(list) == acted.rows) return;
        const std::string& what = acted.what;
        ui::View* focused = KeyFocus::focused();
        ASSERT_NE(focused, nullptr) << what << ": the focus is nowhere\n" << state();
        EXPECT_TRUE(inSightWithRing(*focused))
            << what << ": the focus, " << describe(*focused) << ", is out of sight or without its ring";
        ui::View* row = rowCellOf(*focused);
        const std::optional<std::int64_t> at =
            row != nullptr && row->superview() == &list ? ListRows::indexOf(list, *row) : std::nullopt;
        const bool onRow = row != nullptr && (row == focused || !host::FocusChain::takesFocus(*row));
        const std::string reading = ViewRoles::name(*focused);
        const std::string focus = describe(*focused);
        const Texts rowTexts = row != nullptr ? textsOf(*row) : Texts{};
        const std::map<std::int64_t, Texts> after = everyRow(*acted.list);
        std::optional<std::int64_t> item;
        bool went = false;
        if (!acted.own.empty()) {
            // The row that reads most of what only the item read, at least half of it, is the item's.
            std::size_t most = 0;
            for (const auto& [index, texts] : after) {
                const std::size_t count = shared(acted.own, texts);
                if (2 * count >= acted.own.size() && count > most) {
                    item = index;
                    most = count;
                }
            }
            went = !item;
        } else {
            // Rows alike (orders of the same goods): the one row that reads otherwise than every row before
            // is the item's, in its new state; where none does and fewer rows read what it read, it went.
            std::vector<std::int64_t> changed;
            for (const auto& now : after) {
                if (std::none_of(acted.every.begin(), acted.every.end(),
                                 [&now](const auto& was) { return was.second == now.second; }))
                    changed.push_back(now.first);
            }
            const auto reads = [&](const std::map<std::int64_t, Texts>& rows) {
                return std::count_if(rows.begin(), rows.end(),
                                     [&](const auto& r) { return r.second == acted.texts; });
            };
            if (changed.size() == 1) item = changed.front();
            went = changed.empty() && reads(after) < reads(acted.every);
            if (!item && !went) return;
        }
        if (item) {
            ASSERT_EQ(at, item) << what << ": the focus is on " << focus << ", not on the row acted on (row "
                                << *item << ")";
            // On the control pressed, where the row still has it as it was, else on a stop that reads what
            // the row reads now and did not before.
            if (reading == acted.pressed) return;
            for (const std::string& text : rowTexts) {
                if (std::binary_search(acted.texts.begin(), acted.texts.end(), text)) continue;
                EXPECT_NE(reading.find(text), std::string::npos)
                    << what << ": the focus, " << focus << ", does not read the row's " << text;
            }
            return;
        }
        ASSERT_TRUE(went);
        // The item went: the row that took its place has the focus, itself, not a control of it.
        const std::int64_t rows = ListRows::count(list);
        if (rows == 0) return;
        const std::int64_t place = std::min(acted.index, rows - 1);
        EXPECT_TRUE(at == place && onRow)
            << what << ": the row acted on went; the focus is on " << focus
            << ", not on the row that took its place (row " << place << " of " << rows << ")";
        EXPECT_EQ(said.size(), 1U) << what << ": the row acted on went, and the outcome was told "
                                   << said.size() << " times";
    }
};

// Each screen in a program and gateway of its own, on each phone: what an action does to the resident's
// orders, cart, addresses or parcels there changes none of the ways to the other screens.
class RowActionsOnEachScreen : public RowActions,
                               public testing::WithParamInterface<std::tuple<const char*, std::size_t>> {
  public:
    // The tour's screens, and more lists of rows to act on: the orders' other tabs, and the station with
    // eight parcels, longer than a phone shows.
    static const std::vector<Way>& screens() {
        static const std::vector<Way> all = [] {
            std::vector<Way> out = ways();
            for (const char* tab : {"最近订单", "待评价"})
                out.push_back({"ZOPOrdersViewController", 0, {link("quilvane://orders"), press(tab)}});
            out.push_back(
                {"ZOPPackagesViewController", 0, {change(eightParcels), link("quilvane://package")}});
            return out;
        }();
        return all;
    }

  protected:
    std::string phone() const override { return std::get<0>(GetParam()); }
};

TEST_P(RowActionsOnEachScreen, AfterAnActionThatChangesAListTheFocusIsOnTheRowActedOn) {
    actOnRows(screens().at(std::get<1>(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(
    Phones, RowActionsOnEachScreen,
    testing::Combine(testing::Values("320x568", "375x667", "414x736"),
                     testing::Range<std::size_t>(0, RowActionsOnEachScreen::screens().size())),
    [](const auto& param) {
        return std::string("Screen") + std::get<0>(param.param) + "_" +
               std::to_string(std::get<1>(param.param));
    });

// A parcel booked to the door by keys from its row: back at the station, whose lists reload with the parcel
// booked, the focus is on that parcel's row, read with its booking, not on the station's title.
TEST_F(RowActions, AParcelBookedIsHeardBookedWhereTheFocusComesBack) {
    const Way station{"ZOPPackagesViewController", 0, {link("quilvane://package")}};
    ui::ViewController* screen = open(station);
    ASSERT_NE(screen, nullptr);
    auto keep = screen->shared_from_this();
    frames();
    ui::View* book = stopReading("预约上门");
    ASSERT_NE(book, nullptr) << state();
    ui::View* cell = rowCellOf(*book);
    ASSERT_NE(cell, nullptr);
    std::string waybill;
    for (const std::string& text : textsOf(*cell)) {
        if (text.find("运单编号") != std::string::npos) waybill = text;
    }
    ASSERT_FALSE(waybill.empty()) << describe(*cell);
    actBy(*book, screen, "预约上门");
    ASSERT_EQ(shown(), screen) << "the booking did not go back to the station\n" << state();
    ui::View* focused = KeyFocus::focused();
    ASSERT_NE(focused, nullptr) << state();
    const std::string reading = ViewRoles::name(*focused);
    EXPECT_NE(reading.find(waybill), std::string::npos) << "the focus is on " << describe(*focused);
    EXPECT_NE(reading.find("已预约"), std::string::npos) << "the focus is on " << describe(*focused);
}

}  // namespace
