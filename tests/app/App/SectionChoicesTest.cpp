// The strips whose choice scrolls the screen's list to a section (a shop's shelves over its goods), over
// every screen the tour opens, on each phone the application lays out for: each section chosen by keys is
// told as chosen, once; after it, Tab goes to the section's first stop, one read by a name (a section without
// stops of its own has none: the next one's first is), and Shift+Tab to the stop before it, as a page's
// anchor moves where Tab starts; and a stop that takes the focus lies under no view its list pins over its
// content.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::KeyFocus;
using host::TestDriver;

bool isScrollView(const ui::View& view) {
    return dynamic_cast<const ui::ScrollView*>(&view) != nullptr;
}

bool scrollsVertically(const ui::ScrollView& list) {
    return list.maximumContentOffset().y > list.minimumContentOffset().y;
}

// Where a stop lies along the list (downwards, or across for a list that moves sideways).
double alongList(const ui::View& stop, const ui::ScrollView& list) {
    const ui::Point middle = host::ViewGeometry::frameInContent(stop, list).center();
    return scrollsVertically(list) ? middle.y : middle.x;
}

// The views that a scroll view around `stop` pins over its content where it is scrolled to (held away from
// their place among the rows), and that lie over part of `stop`.
std::vector<const ui::View*> pinnedOver(const ui::View& stop) {
    std::vector<const ui::View*> out;
    const ui::Rect shown = host::ViewGeometry::visibleRect(stop);
    for (const ui::View* v = stop.superview(); v != nullptr; v = v->superview()) {
        const auto* list = dynamic_cast<const ui::ScrollView*>(v);
        if (list == nullptr) continue;
        for (const auto& sub : list->subviews()) {
            const ui::Rect resting = list->restingFrame(*sub);
            if (std::abs(resting.y() - sub->frame().y()) < 0.5 &&
                std::abs(resting.x() - sub->frame().x()) < 0.5)
                continue;
            if (!host::ViewGeometry::isDrawn(*sub) || stop.isDescendantOf(sub.get()) ||
                !host::ViewGeometry::isInFront(*sub, stop))
                continue;
            const ui::Rect over = host::ViewGeometry::visibleRect(*sub).intersection(shown);
            if (over.height() > 0.5 && over.width() > 0.5) out.push_back(sub.get());
        }
    }
    return out;
}

class SectionChoices : public shelltest::TourScreens, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string phone() const override { return GetParam(); }

    // The items of the screen's strips (tabs, or options beside one another of which one is chosen), in the
    // chain's order.
    std::vector<ui::View*> tabs() {
        std::vector<ui::View*> out;
        for (ui::View* stop : contentStops()) {
            const host::AccessKind kind = host::ViewRoles::kind(*stop);
            if (kind == host::AccessKind::Tab || kind == host::AccessKind::RadioButton) out.push_back(stop);
        }
        return out;
    }

    // Every scroll view of the window with how often the program asked it to scroll.
    std::vector<std::pair<std::shared_ptr<ui::ScrollView>, std::uint64_t>> asks() {
        std::vector<std::pair<std::shared_ptr<ui::ScrollView>, std::uint64_t>> out;
        for (ui::View* view : TestDriver::findAll(window(), isScrollView)) {
            auto list = std::dynamic_pointer_cast<ui::ScrollView>(view->shared_from_this());
            out.emplace_back(list, list->contentOffsetAsks());
        }
        return out;
    }

    // A section chosen: the list the choice scrolled to it, and where the section begins along the list.
    struct Section {
        std::shared_ptr<ui::ScrollView> list;
        double begins = 0;
    };

    // The `index`th tab of `screen` chosen by keys (the focus brought to it, Return), from the top of the
    // screen: the section it scrolled a list to, or none where it scrolled none (a pager turned, a list
    // filtered, another screen opened) or the screen has no such tab (any more).
    std::optional<Section> choose(ui::ViewController* screen, std::size_t tab, std::size_t index) {
        if (!backTo(screen, tab)) return std::nullopt;
        for (ui::View* view : TestDriver::findAll(window(), isScrollView)) {
            auto& list = dynamic_cast<ui::ScrollView&>(*view);
            if (!list.isPagingEnabled()) list.setContentOffset(list.minimumContentOffset(), false);
        }
        // Where the focus was to go as the screen came, it has gone before the resident's keys.
        arrived();
        const std::vector<ui::View*> all = tabs();
        if (index >= all.size()) return std::nullopt;
        // A choice may build the strip anew: the tab pressed is kept to be read after it.
        const std::shared_ptr<ui::View> kept = all[index]->shared_from_this();
        ui::View* item = kept.get();
        if (!KeyFocus::reach(*item)) return std::nullopt;
        settle();
        const auto before = asks();
        const std::string name = host::ViewRoles::name(*item);
        ui::detail::takeAnnouncements();
        // Return on the focus is the keyboard's press of it (KeyInput), pressed here without the loop running
        // after it: what the choice asked of the lists at once is told from what an answer it asked for
        // does later (a list filtered and scrolled back to its top).
        EXPECT_TRUE(KeyFocus::press(*item)) << describe(*item);
        // The choice is told, once, as a tab that shows is read; a list that reloaded its rows for the
        // choice reads the row that took the pressed one's place as the focus comes to it.
        if (item->window() != nullptr && host::ViewRoles::isSelected(*item))
            EXPECT_EQ(ui::detail::takeAnnouncements(),
                      std::vector<std::string>{name + " " + host::ViewRoles::kShownTab})
                << "the choice of " << describe(*item);
        for (const auto& [list, count] : before) {
            // A list the choice scrolled, not the strip showing its tab (moving only sideways around it), nor
            // a pager turned.
            if (list->contentOffsetAsks() == count || list->window() == nullptr || list->isPagingEnabled() ||
                (!scrollsVertically(*list) && item->isDescendantOf(list.get())))
                continue;
            const ui::Point asked = list->askedContentOffset();
            double begins = scrollsVertically(*list) ? asked.y + list->contentInset().top
                                                     : asked.x + list->contentInset().left;
            settle();
            // What the list holds at its top over the section (the strip chosen on, pinned as a section's
            // header): the section begins below it.
            for (const auto& sub : list->subviews()) {
                const bool pinned = std::abs(list->restingFrame(*sub).y() - sub->frame().y()) >= 0.5;
                if (scrollsVertically(*list) && host::ViewGeometry::isDrawn(*sub) &&
                    (pinned || item->isDescendantOf(sub.get())) && std::abs(sub->frame().y() - begins) < 0.5)
                    begins = std::max(begins, sub->frame().maxY());
            }
            return Section{list, begins};
        }
        quiet();
        return std::nullopt;
    }

    void expectInSight(const std::string& name) {
        ui::View* focus = KeyFocus::focused();
        if (focus == nullptr) return;
        EXPECT_TRUE(host::ViewGeometry::isInSight(*focus))
            << name << ": " << describe(*focus) << " is out of sight";
        for (const ui::View* over : pinnedOver(*focus))
            ADD_FAILURE() << name << ": " << describe(*focus) << " lies under " << describe(*over)
                          << ", pinned over its list";
    }

    // Each tab of the screen chosen twice: Tab after the choice goes to the first stop at or after where the
    // section begins, Shift+Tab after it to a stop before that, from which Tab comes to the same first stop.
    // Whether a tab of the screen chose a section.
    bool check(ui::ViewController* screen, const Way& way) {
        bool sections = false;
        const std::size_t count = tabs().size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = way.className + ", tab " + std::to_string(i);
            const std::optional<Section> section = choose(screen, way.tab, i);
            if (!section) continue;
            sections = true;
            const ui::ScrollView& list = *section->list;
            const auto inList = [&](const ui::View* view) {
                return view != nullptr && view->isDescendantOf(&list);
            };
            const auto atOrAfter = [&](const ui::View* view) {
                return inList(view) && alongList(*view, list) >= section->begins - 0.5;
            };
            TestDriver::pressKey(TestDriver::DesktopKey::Tab);
            settle();
            ui::View* first = KeyFocus::focused();
            if (!atOrAfter(first)) {
                ADD_FAILURE() << name << ": Tab after the choice went to "
                              << (first != nullptr ? describe(*first) : "nothing")
                              << ", not into the section";
                continue;
            }
            const std::string firstName = describe(*first);
            // What shows there is read: a section without stops of its own (a shelf without goods) is no stop
            // read by no name, the next section's first stop is.
            EXPECT_FALSE(host::ViewRoles::name(*first).empty())
                << name << ": Tab after the choice went to " << firstName << ", a stop read by no name";
            expectInSight(name);
            // The first of the section: the stop before it in the chain lies before the section.
            const std::vector<ui::View*> chain = KeyFocus::chain(window());
            const auto at = std::find(chain.begin(), chain.end(), first);
            if (at != chain.begin() && at != chain.end())
                EXPECT_FALSE(atOrAfter(*(at - 1)))
                    << name << ": Tab passed " << describe(**(at - 1)) << " for " << firstName;

            if (!choose(screen, way.tab, i)) continue;
            TestDriver::pressKey(TestDriver::DesktopKey::ShiftTab);
            settle();
            ui::View* before = KeyFocus::focused();
            if (before == nullptr || atOrAfter(before)) {
                ADD_FAILURE() << name << ": Shift+Tab after the choice went to "
                              << (before != nullptr ? describe(*before) : "nothing")
                              << ", not before the section";
                continue;
            }
            expectInSight(name);
            const std::string beforeName = describe(*before);
            TestDriver::pressKey(TestDriver::DesktopKey::Tab);
            settle();
            ui::View* next = KeyFocus::focused();
            EXPECT_TRUE(next != nullptr && describe(*next) == firstName && atOrAfter(next))
                << name << ": Tab from " << beforeName
                << ", the stop Shift+Tab found before the section, went to "
                << (next != nullptr ? describe(*next) : "nothing") << ", not to " << firstName;
        }
        return sections;
    }
};

// A page builds the strip over its list anew as the list reloads (the shop's shelves, as its coupon comes and
// its header is laid out again), scrolled back to its start: the focus on a tab, reached by keys and brought
// into sight, stays on the tab of its name in the strip built anew, in sight, not on the tab that came to lie
// where it lay (Shift+Tab from a shop's first good to its last shelf, then the coupon: another shelf).
TEST_P(SectionChoices, AStripBuiltAnewKeepsTheFocusOnTheTabOfItsName) {
    std::size_t rebuilt = 0;
    eachScreen([&](const Way&, ui::ViewController&) {
        const std::size_t count = tabs().size();
        for (std::size_t i = 0; i < count && i < tabs().size(); ++i) {
            ui::View* item = tabs()[i];
            const std::string name = host::ViewRoles::name(*item);
            ASSERT_TRUE(KeyFocus::reach(*item)) << describe(*item);
            frames();
            std::vector<std::weak_ptr<ui::View>> strip;
            for (ui::View* tab : tabs()) strip.push_back(tab->weak_from_this());
            for (ui::TableView* list : TestDriver::findAll<ui::TableView>(window())) list->reloadData();
            frames();
            if (std::none_of(strip.begin(), strip.end(), [](const auto& tab) { return tab.expired(); }))
                continue;
            ++rebuilt;
            ui::View* focus = KeyFocus::focused();
            ASSERT_NE(focus, nullptr) << name << ": the focus is nowhere once the strip was built anew";
            EXPECT_EQ(host::ViewRoles::name(*focus), name) << "the focus went to " << describe(*focus);
            expectInSight(name);
        }
    });
    EXPECT_GT(rebuilt, 0U) << "no page of the tour builds its strip anew as its list reloads";
}

TEST_P(SectionChoices, TabAfterAChoiceGoesIntoTheSectionAndNoStopLiesUnderWhatIsPinned) {
    std::vector<std::string> found;
    eachScreen([&](const Way& way, ui::ViewController& screen) {
        if (check(&screen, way)) found.push_back(way.className);
    });
    EXPECT_NE(std::find(found.begin(), found.end(), "ZOPPartnerViewController"), found.end())
        << "the tour opens a shop whose shelves scroll its goods";
}

INSTANTIATE_TEST_SUITE_P(Phones, SectionChoices, ::testing::Values("320x568", "375x667", "414x736"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return "Screen" + name;
                         });

}  // namespace
