#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/drawing/Image.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/views/View.h"

// Feedback over a view through its one HUD: a spinner while something loads and short texts for tips,
// messages, errors and successes, each hidden after its own time on the run loop's clock. Every post replaces
// what the HUD shows and what is scheduled: the newest post decides when the HUD hides.

// Hides after 30 seconds at the latest.
constexpr double kHUDLoadingLimit = 30.0;
constexpr double kHUDTipDuration = 0.5;
constexpr double kHUDMessageDuration = 1.0;
constexpr double kHUDSuccessDuration = 1.0;
constexpr double kHUDErrorDuration = 1.5;
// Messages that mention the server are not shown to the resident.
constexpr const char* kHUDHiddenMessageWord = "服务器";

// Icon types of the text HUDs.
enum HUDIconType : int { kHUDIconMessage = 0, kHUDIconSuccess = 1, kHUDIconError = 2 };

// The spinner, with the text below it (none for "").
void hudPostLoading(ui::View& view, const std::string& text);
// An empty text cleans up instead.
void hudPostTip(ui::View& view, const std::string& text);
// No text: nothing happens. "": clean-up. A text containing "服务器" is not shown and leaves the HUD as it
// is.
void hudPostMessage(ui::View& view, const std::optional<std::string>& text);
void hudPostMessage(ui::View& view, const std::string& text, double delay);
// An empty text cleans up instead.
void hudPostError(ui::View& view, const std::string& text);
void hudPostError(ui::View& view, const std::string& text, double delay);
// Shown even without text.
void hudPostSuccess(ui::View& view, const std::string& text);
void hudPostSuccess(ui::View& view, const std::string& text, double delay);
// Cancels the pending hides and takes a visible HUD off the view (the flag changes nothing).
void hudCleanUp(ui::View& view, bool animated = true);
// A picture of the caller's with a text, hidden after `delay` seconds.
void hudPostImage(ui::View& view, const ui::Image& image, const std::string& text, double delay);

// The view's HUD, made on first use.
std::shared_ptr<ui::ProgressHud> HUD(ui::View& view);
// The view's HUD if it has one.
std::shared_ptr<ui::ProgressHud> getExistHUD(const ui::View& view);

// The icon the text HUDs of a type carry; an empty image removes it.
void setIconForType(const ui::Image& icon, int type);
std::optional<ui::Image> getIconforType(int type);
