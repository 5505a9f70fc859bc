// Over every screen the tour opens, at each phone the application lays out for, its lists scrolled through:
// in a row of a list that holds several items side by side (goods tiles, cards: views a tap of their own
// answers that show texts and hold controls of their own), each item's stops come one after the other in the
// chain, the first of them read by the item's name (its first text), and each control among them names the
// item; no stop outside the items reads two of them at once (a row read whole over its goods).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::ViewRoles;

bool answersOwnTap(const ui::View& view) {
    return std::any_of(view.gestureRecognizers().begin(), view.gestureRecognizers().end(), [](const auto& r) {
        return dynamic_cast<const ui::TapGestureRecognizer*>(r.get()) != nullptr && r->isEnabled();
    });
}

std::string labelText(const ui::Label& label) {
    return label.attributedText() ? label.attributedText()->string() : label.text();
}

// The first text `view` draws, in the order of its views, outside its pictures and its controls (a tag or a
// stamp on the picture, the title of a button): what the item is called. Empty when it draws none.
std::string firstText(const ui::View& view) {
    for (const auto& sub : view.subviews()) {
        if (!host::ViewGeometry::isDrawn(*sub) || dynamic_cast<const ui::Control*>(sub.get()) != nullptr ||
            dynamic_cast<const ui::ImageView*>(sub.get()) != nullptr)
            continue;
        if (const auto* label = dynamic_cast<const ui::Label*>(sub.get())) {
            const std::string text = labelText(*label);
            if (text.find_first_not_of(" \n") != std::string::npos) return text;
            continue;
        }
        if (std::string text = firstText(*sub); !text.empty()) return text;
    }
    return {};
}

// Whether `view` holds a control that is drawn (an add button, a claim button).
bool holdsControl(const ui::View& view) {
    return std::any_of(view.subviews().begin(), view.subviews().end(), [](const auto& sub) {
        return host::ViewGeometry::isDrawn(*sub) &&
               (dynamic_cast<const ui::Control*>(sub.get()) != nullptr || holdsControl(*sub));
    });
}

// The items inside a row: the outermost views a tap of their own answers that draw a text and hold controls
// of their own.
void collectItems(const ui::View& view, std::vector<const ui::View*>& out) {
    for (const auto& sub : view.subviews()) {
        if (!host::ViewGeometry::isDrawn(*sub)) continue;
        if (answersOwnTap(*sub) && !firstText(*sub).empty() && holdsControl(*sub)) {
            out.push_back(sub.get());
            continue;
        }
        collectItems(*sub, out);
    }
}

bool within(const ui::View& view, const ui::View& around) {
    return &view == &around || view.isDescendantOf(&around);
}

class ItemsReadWhole : public shelltest::TourScreens, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string phone() const override { return GetParam(); }

    // What is wrong with the rows of several items the screen shows now, each told once.
    void look(const std::string& screen, std::set<std::string>& problems) {
        window().layoutIfNeeded();
        const std::vector<ui::View*> stops = contentStops();
        const auto rows = host::TestDriver::findAll(window(), [](ui::View& v) {
            return (dynamic_cast<ui::TableViewCell*>(&v) != nullptr ||
                    dynamic_cast<ui::CollectionViewCell*>(&v) != nullptr) &&
                   host::ViewGeometry::isDrawn(v);
        });
        for (const ui::View* row : rows) {
            std::vector<const ui::View*> items;
            collectItems(*row, items);
            if (items.size() < 2) continue;
            for (const ui::View* item : items) lookAt(screen, *item, stops, problems);
            // No stop beside the items reads two of them.
            for (const ui::View* stop : stops) {
                if (!within(*stop, *row) ||
                    std::any_of(items.begin(), items.end(),
                                [&](const ui::View* item) { return within(*stop, *item); }))
                    continue;
                const std::string name = ViewRoles::name(*stop);
                const auto read = std::count_if(items.begin(), items.end(), [&](const ui::View* item) {
                    return name.find(firstText(*item)) != std::string::npos;
                });
                if (read >= 2)
                    problems.insert(screen + ": " + describe(*stop) + " reads several items at once");
            }
        }
    }

    void lookAt(const std::string& screen, const ui::View& item, const std::vector<ui::View*>& stops,
                std::set<std::string>& problems) {
        const std::string title = firstText(item);
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            if (within(*stops[i], item)) at.push_back(i);
        }
        if (at.empty()) return;
        for (std::size_t k = 1; k < at.size(); ++k) {
            if (at[k] != at[k - 1] + 1) {
                problems.insert(screen + ": the stops of '" + title + "' are parted by " +
                                describe(*stops[at[k - 1] + 1]));
                break;
            }
        }
        if (ViewRoles::name(*stops[at.front()]).rfind(title, 0) != 0)
            problems.insert(screen + ": '" + title + "' is first read as " + describe(*stops[at.front()]));
        for (std::size_t i : at) {
            if (dynamic_cast<const ui::Control*>(stops[i]) != nullptr &&
                ViewRoles::name(*stops[i]).find(title) == std::string::npos)
                problems.insert(screen + ": " + describe(*stops[i]) + " does not name '" + title + "'");
        }
    }
};

TEST_P(ItemsReadWhole, EachItemOfARowOfSeveralIsReadWholeNameFirstWithItsControlsNamingIt) {
    for (const Way& way : ways()) {
        if (open(way) == nullptr) continue;
        std::set<std::string> problems;
        scrolledThrough([&] { look(way.className, problems); });
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ItemsReadWhole, ::testing::Values("320x568", "375x667", "414x736"),
                         [](const auto& size) { return std::string(size.param); });

}  // namespace
