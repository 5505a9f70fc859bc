#pragma once

#include "platform/ui/controllers/TabBarController.h"

// The main screen's tab bar controller: the platform's selection and containment under a custom bar.
class DTTabBarController : public ui::TabBarController {
  public:
    DTTabBarController() = default;
};
