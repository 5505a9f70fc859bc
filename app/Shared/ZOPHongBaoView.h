#pragma once

#include <memory>

#include "app/Model/ZOPHongBao.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/drawing/ShapeLayer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

// A shop's coupon offered for claiming, as a 50-point ticket: the amount, title and threshold on the wide
// left part, "立即领取" or "已领取" on the narrow right part, a dashed perforation between them. Unclaimed
// coupons are orange, claimed ones grey. The owner handles taps: it claims the coupon, sets `obtained` and
// hands the coupon to the view again.
class ZOPHongBaoView : public ui::View {
  public:
    static constexpr const char* kClassName = "ZOPHongBaoView";
    static double RQCellHeight() { return 50.0; }

    // As wide as the screen, 50 high, at `origin`.
    explicit ZOPHongBaoView(ui::Point origin);

    const ZOPHongBao& hongbao() const { return hongbao_; }
    void setHongbao(const ZOPHongBao& hongbao);

    // The colour of a coupon's ticket: grey once claimed, else orange.
    static ui::Color colorFor(const ZOPHongBao& hongbao);

    ui::View& leftView() const { return *leftView_; }
    ui::View& rightView() const { return *rightView_; }
    ui::Layer& topLeftLayer() const { return *topLeftLayer_; }
    ui::Layer& topRightLayer() const { return *topRightLayer_; }
    ui::ShapeLayer& dashLayer() const { return *dashLayer_; }
    ui::Label& moneyLB() const { return *moneyLB_; }
    ui::Label& titleLB() const { return *titleLB_; }
    ui::Label& descLB() const { return *descLB_; }
    ui::Label& stateLB() const { return *stateLB_; }

  private:
    void createUI();

    ZOPHongBao hongbao_;
    std::shared_ptr<ui::View> leftView_;
    std::shared_ptr<ui::View> rightView_;
    std::shared_ptr<ui::Layer> topLeftLayer_;
    std::shared_ptr<ui::Layer> topRightLayer_;
    std::shared_ptr<ui::ShapeLayer> dashLayer_;
    std::shared_ptr<ui::Label> moneyLB_;
    std::shared_ptr<ui::Label> titleLB_;
    std::shared_ptr<ui::Label> descLB_;
    std::shared_ptr<ui::Label> stateLB_;
};
