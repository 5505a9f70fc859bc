#pragma once

#include <memory>

#include "platform/ui/lists/CollectionReusableView.h"
#include "platform/ui/text/Label.h"

// The line over the category picker's grid, inset as a row of 50-point items with equal gaps would be.
class ZOPFBICategoryCollectionHeadView : public ui::CollectionReusableView {
  public:
    static constexpr const char* kClassName = "ZOPFBICategoryCollectionHeadView";
    static constexpr const char* kText = "点击选择类目";

    ZOPFBICategoryCollectionHeadView();
    static double RQCellHeight() { return 45.0; }
    // The left inset g for a header `width` wide: n = floor((w - 20) / 70), g = floor((w - 50n) / (n + 1)).
    static double textInset(double width);

    ui::Label& label() const { return *label_; }
    void layoutSubviews() override;

  private:
    std::shared_ptr<ui::Label> label_;
};
