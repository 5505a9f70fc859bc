#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/Cover.h"
#include "platform/ui/geometry/Rect.h"

namespace ui {
class View;
}

namespace host {

class SubviewLines;

// What one gathering of the keyboard's stops has read of one view (ViewRecords): each fact read the first
// time it is asked, then kept until the gathering ends, as nothing of a view changes while the stops are
// gathered. How a reader reads it (ViewRoles), whether the keys stop at it (FocusChain, LooseText), what a
// tap at it does (TapAnswer), where it shows and what covers it (ViewGeometry); of a window, its covers; of a
// view that holds others, their lines. What is not a plain value (a text, a list) the gathering holds, and
// the record points at it: a record is plain data, made and let go of by the thousand on every Tab.
struct ViewRecord {
    std::optional<AccessKind> kind;
    std::optional<bool> pressable;
    std::optional<bool> stop;
    std::optional<bool> looseStop;
    std::optional<bool> drawn;
    std::optional<bool> reachable;
    std::optional<const ui::View*> tapAnswer;
    std::optional<const ui::View*> cover;
    std::optional<const ui::View*> modalOver;
    std::optional<ui::Rect> frame;
    std::optional<ui::Rect> visible;
    const std::string* name = nullptr;
    const std::string* value = nullptr;
    const std::string* description = nullptr;
    const std::vector<Cover>* covers = nullptr;
    const SubviewLines* lines = nullptr;
};

}  // namespace host
