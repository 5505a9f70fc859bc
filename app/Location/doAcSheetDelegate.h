#pragma once

// Told that the shop map's callout asked for the hand-off sheet.
class doAcSheetDelegate {
  public:
    virtual ~doAcSheetDelegate() = default;
    virtual void naviClick() = 0;
};
