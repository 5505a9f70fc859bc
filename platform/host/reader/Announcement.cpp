/*
 * Ties an announcement to the window, looked up at each call; a null view means the window's
 * object.
 */
#include "platform/host/reader/Announcement.h"

#include "platform/host/reader/AccessibleTree.h"

namespace host {

QWindow* Announcement::window() const {
    return AccessibleTree::hostWindow();
}

QAccessibleInterface* Announcement::parent() const {
    return AccessibleTree::interfaceFor(nullptr);
}

}  // namespace host
