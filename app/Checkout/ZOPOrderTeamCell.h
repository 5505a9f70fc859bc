#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Model/ZOPPlaceOrderError.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"

class ZOPShopCarPartner;
class ZOPOrderTeamCellDelegate;
class ZOPShopCarTeam;

// The order confirmation's item row: a cart line view per line (stepper included), the lines the server
// refused at the last placing in grey with its reason, and for a consumption-code order of several units the
// note that one code covers them all. Minus to 0 asks first: "确定放弃该订单" for the last unit (confirming
// gives the order up), "确定删除该商品" otherwise.
class ZOPOrderTeamCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderTeamCell";
    static constexpr const char* kGiveUpQuestion = "确定放弃该订单";
    static constexpr const char* kDeleteQuestion = "确定删除该商品";
    static constexpr const char* kOneCodeNote = "本次购买生成一个消费码，须一次性使用完";
    static constexpr double kNoteHeight = 20.0;

    explicit ZOPOrderTeamCell(std::string reuseIdentifier);

    static double RQCellHeightWithModel(const ZOPShopCarPartner& entry,
                                        const std::vector<std::shared_ptr<ZOPPlaceOrderError>>& soldOutArray,
                                        std::int64_t toHome);

    const std::shared_ptr<ZOPShopCarPartner>& shopCarPartner() const { return shopCarPartner_; }
    void setShopCarPartner(std::shared_ptr<ZOPShopCarPartner> entry);
    void setSoldOutArray(std::vector<std::shared_ptr<ZOPPlaceOrderError>> refused);
    void setToHome(std::int64_t toHome);
    void setDelegate(ZOPOrderTeamCellDelegate* delegate) { delegate_ = delegate; }

    ui::Label& infoL() const { return *infoL_; }
    const std::vector<std::shared_ptr<ui::View>>& views() const { return views_; }

    void layoutSubviews() override;

  private:
    bool allowsChange(const std::weak_ptr<ZOPShopCarTeam>& line, std::int64_t value);

    std::shared_ptr<ZOPShopCarPartner> shopCarPartner_;
    std::vector<std::shared_ptr<ZOPPlaceOrderError>> soldOutArray_;
    std::int64_t toHome_ = 0;
    ZOPOrderTeamCellDelegate* delegate_ = nullptr;
    std::shared_ptr<ui::Label> infoL_;
    std::vector<std::shared_ptr<ui::View>> views_;
};
