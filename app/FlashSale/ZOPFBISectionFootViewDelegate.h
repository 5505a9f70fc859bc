#pragma once

#include <memory>

class ZOPCategory;

// Told when the resident asks for the whole of a goods section's category.
class ZOPFBISectionFootViewDelegate {
  public:
    virtual ~ZOPFBISectionFootViewDelegate() = default;
    virtual void moreCategory(const std::shared_ptr<ZOPCategory>& category) = 0;
};
