#pragma once

// A badge in a view's top-left corner: a count, "999+" for counts from 1000, a small dot for updates, or a
// short word ("new", "hot"). A view has at most one badge; it is the topmost subview while shown.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/geometry/Point.h"
#include "platform/ui/views/View.h"

class LWBadgeView;

// The text that shows the update dot instead of a count.
constexpr const char* kBadgeUpdateText = "hasUpdate";
// What counts from kBadgeLimit on show.
constexpr const char* kBadgeOverflowText = "999+";
constexpr std::int64_t kBadgeLimit = 1000;

// No text or "0" removes the badge; any other text shows (or changes) it and puts it back at its place.
void setBadgeNumber(ui::View& view, const std::optional<std::string>& text);
// The count as decimal text (0 removes the badge).
void setBadgeNumberWithInt(ui::View& view, std::uint64_t number);
// The update dot.
void setBadgeNumberWithUpdate(ui::View& view);
// Moves the badge's left and top edges to the point (after setBadgeNumber, which resets them).
void setBadgeOrgin(ui::View& view, ui::Point origin);
// Sizes and places the badge for a text.
void setBadgeViewFrame(ui::View& view, const std::string& text);

// The view's badge, if it shows one.
std::shared_ptr<LWBadgeView> badgeView(const ui::View& view);
// Replaces the view's badge (none removes it).
void setBadgeView(ui::View& view, const std::shared_ptr<LWBadgeView>& badge);
