#pragma once

#include <memory>

class ZOPCategory;

// Told which category the resident chose: the top category, the second level and the third level (none when
// the sender names only a second level, as a section footer does).
class ZOPFBICategorySelectedViewDelegate {
  public:
    virtual ~ZOPFBICategorySelectedViewDelegate() = default;
    virtual void selecetCategoryWithTopCategory(const std::shared_ptr<ZOPCategory>& topCategory,
                                                const std::shared_ptr<ZOPCategory>& category,
                                                const std::shared_ptr<ZOPCategory>& subCategory) = 0;
};
