#pragma once

#include <memory>
#include <string>

#include "app/Shared/ZOPRedEnvelopeCell.h"

// The coupon card with the bar "立即使用>" under it: the rows of the coupons won with a promotion code. The
// card never shows the cover here; the bar is red for a flash-sale coupon, orange otherwise.
class ZOPInputHongBaoCell : public ZOPRedEnvelopeCell {
  public:
    static constexpr const char* kClassName = "ZOPInputHongBaoCell";

    explicit ZOPInputHongBaoCell(const std::string& reuseIdentifier);

    static double RQCellHeight() { return 134.0; }

    void setHongBao(const ZOPHongBao& hongBao) override;

    ui::Label& useLabel() const { return *useLabel_; }

  private:
    std::shared_ptr<ui::Label> useLabel_;
};
