/*
 * Decides from a view's accessibility kind whether it is an item of a strip, and announces the
 * item's name as chosen.
 */
#include "platform/host/keys/StripChoice.h"

#include <string>

#include "platform/host/reading/AccessKind.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/views/Accessibility.h"

namespace host {

bool StripChoice::isItem(const ui::View& view) {
    const AccessKind kind = ViewRoles::kind(view);
    return kind == AccessKind::Tab || kind == AccessKind::RadioButton;
}

void StripChoice::tell(const ui::View& item) {
    // Selection is read as it stands now, so a press that did not choose the item announces
    // nothing.
    if (!isItem(item) || !ViewGeometry::isDrawn(item) || !ViewRoles::isSelected(item)) return;
    const std::string name = ViewRoles::name(item);
    if (!name.empty()) ui::accessibilityAnnounce(name + " " + ViewRoles::kShownTab);
}

}  // namespace host
