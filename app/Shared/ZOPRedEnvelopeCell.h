#pragma once

#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Model/ZOPHongBao.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// One coupon as a ticket card: the amount after a "¥" on the left; the kind, the spending threshold and the
// validity on the right. Usable flash-sale coupons are red, other usable ones orange, used and expired ones
// grey with a stamp; a coupon that cannot be applied lies under a pale cover; a new user's coupon carries a
// badge; the chosen (or highlighted) usable coupon gets a coloured border. Call setHongBao first and
// setCurrent after it.
class ZOPRedEnvelopeCell : public ZOPBaseTableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPRedEnvelopeCell";
    static constexpr double kCardHeight = 80.0;

    explicit ZOPRedEnvelopeCell(const std::string& reuseIdentifier);

    static double RQCellHeight() { return 100.0; }

    const ZOPHongBao& hongBao() const { return hongBao_; }
    virtual void setHongBao(const ZOPHongBao& hongBao);
    bool isCurrent() const { return current_; }
    void setCurrent(bool current);
    void setHighlighted(bool highlighted, bool animated) override;
    // The card's border colour by the coupon's state.
    void updateUI();

    // The texts of the right-hand column.
    static std::string thresholdText(const ZOPHongBao& hongBao);
    static std::string validityText(const ZOPHongBao& hongBao);

    ui::View& bgView() const { return *bgView_; }
    ui::Label& moneySignLabel() const { return *moneySignLabel_; }
    ui::Label& moneyLabel() const { return *moneyLabel_; }
    ui::View& detailView() const { return *detailView_; }
    ui::Label& typeLabel() const { return *typeLabel_; }
    ui::Label& priceLabel() const { return *priceLabel_; }
    ui::Label& validityPeriodLabel() const { return *validityPeriodLabel_; }
    ui::ImageView& borderImage() const { return *borderImage_; }
    ui::ImageView& markImage() const { return *markImage_; }
    ui::View& coverView() const { return *coverView_; }
    ui::ImageView& nUserImage() const { return *nUserImage_; }

  protected:
    std::shared_ptr<ui::Label> createLabel(double y, const std::string& text);

  private:
    // Whether this is an iPhone with a 667-point screen, which has its own strip pictures.
    static bool isScreen667();
    void setStatusLook();

    ZOPHongBao hongBao_;
    bool current_ = false;
    std::shared_ptr<ui::View> bgView_;
    std::shared_ptr<ui::Label> moneySignLabel_;
    std::shared_ptr<ui::Label> moneyLabel_;
    std::shared_ptr<ui::View> detailView_;
    std::shared_ptr<ui::Label> typeLabel_;
    std::shared_ptr<ui::Label> priceLabel_;
    std::shared_ptr<ui::Label> validityPeriodLabel_;
    std::shared_ptr<ui::ImageView> borderImage_;
    std::shared_ptr<ui::ImageView> markImage_;
    std::shared_ptr<ui::View> coverView_;
    std::shared_ptr<ui::ImageView> nUserImage_;
};
