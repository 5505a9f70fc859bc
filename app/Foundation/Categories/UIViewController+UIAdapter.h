#pragma once

#include "platform/ui/controllers/ViewController.h"

// Content starts below the navigation bar and scroll views get no automatic insets.
void lw_setIOS7Special(ui::ViewController& controller);
// An opaque navigation bar, when the screen has a navigation controller.
void lw_setNavigationBarStyle(ui::ViewController& controller);
// White status-bar text for the whole application.
void lw_setStatusBarWhite(ui::ViewController& controller);
