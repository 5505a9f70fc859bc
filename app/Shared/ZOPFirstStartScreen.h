#pragma once

#include <functional>

#include "app/Model/ZOPPoi.h"

// The first-start location screen as the application shell sees it: it settles the resident's served point
// and hands it to its result block (it never stores the point itself). The location screens implement it; the
// shell makes the screen through the screen registry and gives it the block.
class ZOPFirstStartScreen {
  public:
    using Result = std::function<void(const ZOPPoi& poi)>;

    static constexpr const char* kClassName = "ZOPStartLocationViewController";

    virtual ~ZOPFirstStartScreen() = default;
    virtual void setResult(Result result) = 0;
};
