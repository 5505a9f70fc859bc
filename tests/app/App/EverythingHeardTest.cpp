// Everything the screens of the tour show is heard by keys alone: over every screen the tour opens, its lists
// and pages scrolled through, each text that shows (a label, a button's title, a picture the program names
// for the word it stands for: an address's 家 tag, a 已售完 stamp) is a stop, or lies in the
// name, description or value of a stop (the row that carries it, a button laid over it), or is said by the
// reader as it comes without a stop (the screen's title in its bar, an alert, a notice). The rows a list
// holds beyond what it shows come in the chain after those it shows, so that what the arrows reach is in it
// too. A field is heard by what it holds: its hint (its placeholder) is read only while it holds nothing,
// as it shows only then.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Window.h"
#include "tests/app/App/support/TourScreens.h"

namespace {

using host::ViewRoles;

// What the reader says of a view: its name, its description and its value.
std::string reading(const ui::View& view) {
    return ViewRoles::name(view) + "\n" + ViewRoles::description(view) + "\n" + ViewRoles::value(view);
}

// What the reader says as it comes without the keys stopping there: the screen's title in its navigation bar
// (read as the screen arrives, and by Where Am I), an alert or a sheet as it opens, a notice (said as it
// shows).
bool saidAsItComes(const ui::View& view) {
    switch (ViewRoles::kind(view)) {
        case host::AccessKind::Alert:
        case host::AccessKind::Sheet:
        case host::AccessKind::Hud:
        case host::AccessKind::NavigationBar:
            return true;
        default:
            return false;
    }
}

bool showsText(const ui::View& view) {
    if (const auto* button = dynamic_cast<const ui::Button*>(&view)) {
        if (!button->currentTitle().empty()) return true;
        std::vector<const ui::View*> todo{&view};
        while (!todo.empty()) {
            const ui::View* v = todo.back();
            todo.pop_back();
            for (const auto& sub : v->subviews()) {
                if (!host::ViewGeometry::isDrawn(*sub)) continue;
                const auto* label = dynamic_cast<const ui::Label*>(sub.get());
                if (label != nullptr &&
                    !(label->attributedText() ? label->attributedText()->string() : label->text()).empty())
                    return true;
                todo.push_back(sub.get());
            }
        }
        return false;
    }
    // A picture named for the word it stands for.
    if (ViewRoles::kind(view) == host::AccessKind::Image) return true;
    // A label (page dots are drawn as dots, not text).
    return dynamic_cast<const ui::Label*>(&view) != nullptr;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// A title as it is drawn before what it titles ("买家留言："), heard as the name of what it titles.
std::string withoutColon(std::string text) {
    for (const std::string colon : {"：", ":"}) {
        if (text.size() > colon.size() && text.compare(text.size() - colon.size(), colon.size(), colon) == 0)
            return text.erase(text.size() - colon.size());
    }
    return text;
}

// The objects of the reader's tree under `view` that show a text: labels and what shows a title.
void collectShown(const ui::View& view, std::vector<const ui::View*>& out) {
    for (ui::View* object : host::ViewTree::children(view)) {
        if (host::ViewGeometry::isInSight(*object) && showsText(*object) &&
            !trimmed(ViewRoles::name(*object)).empty())
            out.push_back(object);
        collectShown(*object, out);
    }
}

// The texts that show on `window` now and that neither a stop reads (its name, description or value) nor
// the reader says as it comes, each with the kind of view that shows it.
std::vector<std::string> unheard(ui::Window& window) {
    window.layoutIfNeeded();
    std::vector<std::string> readings;
    for (ui::View* stop : host::KeyFocus::chain(window)) readings.push_back(reading(*stop));
    std::vector<const ui::View*> shown;
    collectShown(window, shown);
    std::vector<std::string> out;
    for (const ui::View* view : shown) {
        const std::string text = withoutColon(trimmed(ViewRoles::name(*view)));
        bool heard = std::any_of(readings.begin(), readings.end(),
                                 [&](const std::string& r) { return r.find(text) != std::string::npos; });
        for (const ui::View* v = view; v != nullptr && !heard; v = v->superview()) {
            heard = saidAsItComes(*v) && reading(*v).find(text) != std::string::npos;
        }
        if (heard) continue;
        // Where it lies: the object around it, to tell which stop should have read it.
        const ui::View* around = host::ViewTree::container(*view);
        out.push_back(std::string(typeid(*view).name()) + " '" + text + "' in " +
                      (around != nullptr
                           ? std::string(typeid(*around).name()) + " '" + ViewRoles::name(*around) + "'"
                           : std::string("the window")));
    }
    return out;
}

// The hint a field shows while it is empty, and what it holds; null for a view that is no field.
struct Field {
    std::string hint;
    std::string text;
};
std::optional<Field> fieldOf(const ui::View& view) {
    if (const auto* field = dynamic_cast<const ui::TextField*>(&view))
        return Field{field->placeholder(), field->text()};
    if (const auto* area = dynamic_cast<const ui::PlaceholderTextView*>(&view))
        return Field{area->placeholder(), area->text()};
    return std::nullopt;
}

void collectFields(const ui::View& view, std::vector<Field>& out) {
    if (!host::ViewGeometry::isDrawn(view)) return;
    if (std::optional<Field> field = fieldOf(view)) out.push_back(*field);
    for (const auto& sub : view.subviews()) collectFields(*sub, out);
}

// The stops of `window` read by the hint of a field at them or inside them while that field holds a value
// (which then shows in the hint's place), or whose reading leaves that value out.
std::vector<std::string> readByHint(ui::Window& window) {
    window.layoutIfNeeded();
    std::vector<std::string> out;
    for (ui::View* stop : host::KeyFocus::chain(window)) {
        std::vector<Field> fields;
        collectFields(*stop, fields);
        const std::string heard = reading(*stop);
        for (const Field& field : fields) {
            const std::string hint = trimmed(field.hint);
            const std::string text = trimmed(field.text);
            if (text.empty()) continue;
            const bool byHint = !hint.empty() && text.find(hint) == std::string::npos &&
                                heard.find(hint) != std::string::npos;
            const bool withValue = heard.find(text) != std::string::npos;
            if (byHint || !withValue)
                out.push_back("'" + ViewRoles::name(*stop) + "' showing '" + text + "'" +
                              (byHint ? " is read by its hint '" + hint + "'" : " is read without it"));
        }
    }
    return out;
}

class EverythingHeard : public shelltest::TourScreens {
  protected:
    // Each thing `look` finds on each screen the tour opens, its lists and pages scrolled through, once, as
    // a failure of that screen followed by `what`.
    void failOnEachScreen(const std::function<std::vector<std::string>(ui::Window&)>& look,
                          const std::string& what) {
        for (const Way& way : ways()) {
            if (open(way) == nullptr) continue;
            std::set<std::string> found;
            scrolledThrough([&] {
                for (const std::string& thing : look(window())) found.insert(thing);
            });
            for (const std::string& thing : found) ADD_FAILURE() << way.className << ": " << thing << what;
        }
    }
};

TEST_F(EverythingHeard, EveryTextEveryScreenOfTheTourShowsIsHeardByKeys) {
    failOnEachScreen(unheard, " is heard by no key");
}

TEST_F(EverythingHeard, AFieldThatHoldsAValueIsReadByItNotByItsHint) {
    failOnEachScreen(readByHint, "");
}

}  // namespace
