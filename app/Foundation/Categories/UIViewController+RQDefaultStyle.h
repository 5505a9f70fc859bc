#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"

// The house navigation-bar buttons and the tap that puts the keyboard away. Each button is a plain button
// with exclusive touch, wrapped in a bar item as its custom view and set through the lw_ setters (so it sits
// at the screen edge); the button is returned so the screen can change it later. Actions run on touch-up
// inside.

using RQBarAction = std::function<void()>;

constexpr double kRQBarButtonHeight = 44.0;
constexpr double kRQBackButtonWidth = 70.0;
constexpr double kRQTitleButtonPadding = 12.0;
constexpr double kRQLeftTitleButtonMaxWidth = 70.0;
constexpr double kRQRightTitleButtonMaxWidth = 80.0;
constexpr double kRQImageButtonSide = 44.0;
constexpr double kRQTitleButtonFontSize = 16.0;

// "icon_back", 70 x 44, image 10 points in from the left; pops the screen unless another action is given.
std::shared_ptr<ui::Button> rq_addNavBarBackButton(ui::ViewController& controller, RQBarAction action = {});
// Title buttons: as wide as the title plus 12 (at most 70 on the left, 80 on the right), 44 high, accent
// colour.
std::shared_ptr<ui::Button> rq_addLeftBarButtonItemWithTitle(ui::ViewController& controller,
                                                             const std::optional<std::string>& title,
                                                             RQBarAction action);
std::shared_ptr<ui::Button> rq_addRightBarButtonItemWithTitle(ui::ViewController& controller,
                                                              const std::optional<std::string>& title,
                                                              RQBarAction action);
// Image buttons: 44 x 44, the image 12 points in from their screen edge. They show only their picture, so a
// screen reader reads them by `accessibilityLabel`, what they do.
std::shared_ptr<ui::Button> rq_addLeftBarButtonItemWithImageName(ui::ViewController& controller,
                                                                 const std::string& imageName,
                                                                 const std::string& accessibilityLabel,
                                                                 RQBarAction action);
std::shared_ptr<ui::Button> rq_addRightBarButtonItemWithImageName(ui::ViewController& controller,
                                                                  const std::string& imageName,
                                                                  const std::string& accessibilityLabel,
                                                                  RQBarAction action);
// The width of a title button for a title (none counts as "").
double rq_titleButtonWidth(const std::optional<std::string>& title, double maxWidth);

// Pops the screen from its navigation controller, animated.
void rq_popBack(ui::ViewController& controller);
// Kept for old callers; does nothing.
void rq_defaultStyle(ui::ViewController& controller);

// Adds to the screen's root view a tap that ends editing in its window, except on a text field or text view
// (exactly those classes, not subclasses), and keeps it as the screen's singleFingerTap.
void addEndEditingGesture(ui::ViewController& controller);
std::shared_ptr<ui::TapGestureRecognizer> singleFingerTap(const ui::ViewController& controller);
// Disables / enables the stored tap.
void cancelEndGesure(ui::ViewController& controller);
void startEndGesure(ui::ViewController& controller);
// Whether a touch on `touched` reaches the end-editing tap; by the class name of the touched view.
bool rq_endEditingTapReceivesTouchOn(const ui::View* touched);
bool rq_endEditingTapReceivesTouchOnClass(const std::string& className);
