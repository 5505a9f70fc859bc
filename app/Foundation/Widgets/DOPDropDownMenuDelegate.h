#pragma once

#include "app/Foundation/Widgets/DOPIndexPath.h"
#include "platform/core/Watchable.h"

class DOPDropDownMenu;

// Told of the resident's choices in a drop-down filter menu (and of the default choice, when the owner asks
// the menu for it). The item is DOPIndexPath::kNoItem when a row was chosen.
class DOPDropDownMenuDelegate : public core::Watchable {
  public:
    ~DOPDropDownMenuDelegate() override = default;
    virtual void didSelectRowAtIndexPath(DOPDropDownMenu& menu, const DOPIndexPath& indexPath) = 0;
};
