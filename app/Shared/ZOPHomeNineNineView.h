#pragma once

#include <cstdint>
#include <memory>

#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "app/Foundation/Widgets/ZOPChooseNumView.h"
#include "app/Shared/ZOPHomeNineNineViewDelegate.h"
#include "platform/core/ObserverToken.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

class ZOPTeam;

// The large deal tile: the item's picture with its discount mark and sale-state stamp, the title in up to two
// lines, the price beside the struck market price, and a quantity stepper that puts the item into the cart
// and takes it out again. The stepper always shows the cart's quantity: every tile follows every cart change
// of its item, made here or on any other page.
class ZOPHomeNineNineView : public ui::View {
  public:
    static constexpr const char* kStampLate = "vuz_big_late";
    static constexpr const char* kStampSoldOut = "vuz_big_sold_out";
    static constexpr const char* kStampUnsupport = "vuz_big_unsupport";

    // Screen-wide, 0.8 times as high until it shows an item.
    ZOPHomeNineNineView();

    // Shows the item, sizes the tile to its title and shows the cart's quantity.
    void setData(std::shared_ptr<ZOPTeam> team);
    const std::shared_ptr<ZOPTeam>& data() const { return data_; }
    ZOPHomeNineNineViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPHomeNineNineViewDelegate* delegate) { delegate_ = delegate; }

    // The tile's height for the item (its title in up to two lines).
    static double RQCellHeightWithModel(const ZOPTeam& team);

    ui::View& containterView() const { return *containterView_; }
    ui::ImageView& imageView() const { return *imageView_; }
    ui::ImageView& markImage() const { return *markImage_; }
    ui::ImageView& soldOutImage() const { return *soldOutImage_; }
    ui::Label& markLabel() const { return *markLabel_; }
    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::Label& priceLabel() const { return *priceLabel_; }
    UILabelStrikeThrough& oldPriceLabel() const { return *oldPriceLabel_; }
    ZOPChooseNumView& chooseNumView() const { return *chooseNumView_; }
    ui::View& lineView() const { return *lineView_; }

    // The stepper asks before it takes a resident's new value: a raise goes through the delegate, a lowering
    // is told to it and then made on the cart line here.
    bool changeNum(std::int64_t newValue);

  private:
    void onShopCarChange(const void* line);
    void showCartQuantity();

    std::shared_ptr<ZOPTeam> data_;
    ZOPHomeNineNineViewDelegate* delegate_ = nullptr;
    std::shared_ptr<ui::View> containterView_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::ImageView> markImage_;
    std::shared_ptr<ui::ImageView> soldOutImage_;
    std::shared_ptr<ui::Label> markLabel_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> priceLabel_;
    std::shared_ptr<UILabelStrikeThrough> oldPriceLabel_;
    std::shared_ptr<ZOPChooseNumView> chooseNumView_;
    std::shared_ptr<ui::View> lineView_;
    core::ObserverToken observer_;
};
