#pragma once

#include <any>

#include "app/Shared/ZOPHomeSectionView.h"

// The header of the nearby tab's shops: "附近商家" beside a yellow flag, and a "更多优惠" link to the full
// list of shops.
class ZOPNearPartnersSectionView : public ZOPHomeSectionView {
  public:
    static constexpr const char* kClassName = "ZOPNearPartnersSectionView";
    static constexpr const char* kTitle = "附近商家";
    static constexpr const char* kMoreText = "更多优惠";

    ZOPNearPartnersSectionView();

    void setData(const std::any& data) override;
    void tap();
};
