#include "platform/host/reading/LooseText.h"

#include <string>

#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/HiddenOrClear.h"
#include "platform/host/reading/SubviewLines.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRecords.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

namespace host {

namespace {

bool holdsText(const std::string& reading, const std::string& text) {
    return !reading.empty() && reading.find(text) != std::string::npos;
}

// What a screen reader says of its own as it comes, without the keyboard stopping there: an alert, a sheet,
// a notice, the navigation bar with the screen's title.
bool saidAsItComes(const ui::View& view) {
    switch (ViewRoles::kind(view)) {
        case AccessKind::Alert:
        case AccessKind::Sheet:
        case AccessKind::Hud:
        case AccessKind::NavigationBar:
            return true;
        default:
            return false;
    }
}

// Whether `view` reads `text` out: it is a stop for what it is, or said as it comes, and its name, its
// description or its value holds the text.
bool carries(const ui::View& view, const std::string& text) {
    if (ViewRoles::kind(view) == AccessKind::None) return false;
    if (!saidAsItComes(view) && !FocusChain::stopsAt(view)) return false;
    return holdsText(ViewRoles::name(view), text) || holdsText(ViewRoles::description(view), text) ||
           holdsText(ViewRoles::value(view), text);
}

// A title as it is drawn before what it titles ("买家留言：") is read by a stop that says it without its
// colon (the field it titles, named 买家留言).
std::string withoutColon(std::string text) {
    for (const std::string colon : {"：", ":"}) {
        if (text.size() > colon.size() &&
            text.compare(text.size() - colon.size(), colon.size(), colon) == 0) {
            text.erase(text.size() - colon.size());
            break;
        }
    }
    return text;
}

}  // namespace

const ui::View* LooseText::carrier(const ui::View& view) {
    const std::string text = withoutColon(ViewRoles::name(view));
    const ui::Point middle = ViewGeometry::frameInWindow(view).center();
    const ui::View* inner = &view;
    for (const ui::View* v = view.superview(); v != nullptr && dynamic_cast<const ui::Window*>(v) == nullptr;
         inner = v, v = v->superview()) {
        if (carries(*v, text)) return v;
        // A stop laid over what holds the text (a form's row button over its title and value), or beside it
        // on its line that reads it with its own (a total's title beside the amount read as "合计: ¥12.00").
        for (const ui::View* sub : SubviewLines::crossing(*v, middle.y)) {
            if (sub != inner && carries(*sub, text)) return sub;
        }
    }
    return nullptr;
}

std::string LooseText::fieldTitle(const ui::View& field) {
    if ((dynamic_cast<const ui::TextField*>(&field) == nullptr &&
         dynamic_cast<const ui::TextView*>(&field) == nullptr) ||
        field.superview() == nullptr)
        return {};
    // Among the texts beside it in its row: on its line (each one's middle within the other's height), its
    // middle before the field's left edge; the nearest of them.
    const ui::Rect own = field.frame();
    const ui::Label* title = nullptr;
    for (const auto& sub : field.superview()->subviews()) {
        const auto* label = dynamic_cast<const ui::Label*>(sub.get());
        if (label == nullptr || hiddenOrClear(*label)) continue;
        const ui::Rect frame = label->frame();
        if (frame.center().x >= own.minX() || frame.center().y < own.minY() ||
            frame.center().y > own.maxY() || own.center().y < frame.minY() || own.center().y > frame.maxY())
            continue;
        if (ViewRoles::kind(*label) != AccessKind::Label || ViewRoles::isPressable(*label)) continue;
        if (title == nullptr || frame.maxX() > title->frame().maxX()) title = label;
    }
    return title != nullptr ? withoutColon(ViewRoles::name(*title)) : std::string();
}

bool LooseText::isStop(const ui::View& view) {
    return ViewRecords::remembered(view, &ViewRecord::looseStop, [&] {
        const AccessKind kind = ViewRoles::kind(view);
        const bool text = dynamic_cast<const ui::Label*>(&view) != nullptr && kind == AccessKind::Label;
        // A picture the program names for the word it stands for (an address's 家 tag, a stamp) is read as a
        // text is; one read for what it is (a page of an intro) is a stop of its own already.
        const bool word = kind == AccessKind::Image && !FocusChain::stopsAt(view);
        if ((!text && !word) || ViewRoles::isPressable(view)) return false;
        const std::string shown = ViewRoles::name(view);
        if (shown.find_first_not_of(" \t\n") == std::string::npos) return false;
        return carrier(view) == nullptr;
    });
}

}  // namespace host
