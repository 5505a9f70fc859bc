#pragma once

#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"

// What the home tab's address drop-down reports.
class ZOPHomeLocationViewDelegate {
  public:
    virtual ~ZOPHomeLocationViewDelegate() = default;
    // The drop-down starts opening.
    virtual void homeLocationViewShow() = 0;
    // The drop-down starts closing.
    virtual void homeLocationViewRemove() = 0;
    // "选择新地址" was tapped.
    virtual void homeLocationViewSelectNewPoi() = 0;
    // The current point's row was tapped: the resident completes an address there.
    virtual void homeLocationViewAddNewExpressWithPoi(const ZOPPoi& poi) = 0;
    // An address was tapped.
    virtual void homeLocationViewSelectExpressWithExpress(const ZOPExpress& express) = 0;
};
