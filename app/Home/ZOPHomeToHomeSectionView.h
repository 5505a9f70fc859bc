#pragma once

#include <any>

#include "app/Shared/ZOPHomeSectionView.h"

// The header of the nearby tab's to-home section: the entry block's title, or "服务到家", beside a blue flag.
class ZOPHomeToHomeSectionView : public ZOPHomeSectionView {
  public:
    static constexpr const char* kClassName = "ZOPHomeToHomeSectionView";

    // Takes a std::shared_ptr<ZOPEntryTohomes>.
    void setData(const std::any& data) override;
};
