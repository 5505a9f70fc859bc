#pragma once

#include <memory>

#include "platform/ui/lists/CollectionReusableView.h"
#include "platform/ui/text/Label.h"

class ZOPCategory;

// A goods section's title: a grey gap of 10 over a white row of 30 whose hairline the category's name (and
// slogan) interrupts, 20 points clear on each side of the text.
class ZOPFBISectionHeadView : public ui::CollectionReusableView {
  public:
    static constexpr const char* kClassName = "ZOPFBISectionHeadView";
    static constexpr double kGap = 10.0;
    static constexpr double kTextMargin = 20.0;

    ZOPFBISectionHeadView();
    static double RQCellHeight() { return 40.0; }

    void setCategory(std::shared_ptr<ZOPCategory> category);
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::View& line() const { return *line_; }

  private:
    std::shared_ptr<ZOPCategory> category_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::View> line_;
};
