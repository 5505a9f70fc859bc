#pragma once

#include <cstdint>

class QAccessibleInterface;

namespace ui {
class View;
namespace detail {
class EmbedsContent;
}  // namespace detail
}  // namespace ui

namespace host {

// The objects that stand in the window's tree for what views show by other means (EmbeddedObject), one per
// view and engine object, each with an id that lasts while the engine reports its object and for a while
// after, so that a reader told it is gone still gets an answer about it.
class EmbeddedObjects {
  public:
    // What `view` shows by other means; null for a view that shows nothing so.
    static const ui::detail::EmbedsContent* contentOf(const ui::View& view);
    // The object of the content's root inside `view`; null while there is none.
    static QAccessibleInterface* rootOf(const ui::View& view);
    // The object of the engine's object `id` shown inside `view`.
    static QAccessibleInterface* interfaceFor(const ui::View& view, std::uint32_t id);
    // Drops the objects whose view is gone and, beyond the last few thousand, those the engine no longer
    // reports (after each frame, before the tree is compared).
    static void dropGone();
    // Drops every object (the window's tree goes).
    static void dropAll();
};

}  // namespace host
