#pragma once

#include "platform/ui/lists/CollectionReusableView.h"

// The grey gap of 10 above a top-category page's advertisement.
class ZOPFBISectionHeadBlankView : public ui::CollectionReusableView {
  public:
    static constexpr const char* kClassName = "ZOPFBISectionHeadBlankView";

    ZOPFBISectionHeadBlankView();
    static double RQCellHeight() { return 10.0; }
};
