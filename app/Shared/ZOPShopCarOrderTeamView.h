#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

class ZOPOrderDetail;
class ZOPTeam;

// The looks of an order line, fixed at creation.
enum ZOPShopCarTeamViewType : std::int64_t {
    // Grey, with the server's reason over the picture: a line the server refused.
    ZOPShopCarTeamViewTypeRefused = 0,
    // Orange price with the quantity under it.
    ZOPShopCarTeamViewTypeOrder = 1,
};

// One line of an order, 70 points high: picture, name, unit price and quantity (or, refused, the reason over
// a darkened picture), read as one. A tap hands the line's item to the block given last.
class ZOPShopCarOrderTeamView : public ui::View {
  public:
    static constexpr const char* kClassName = "ZOPShopCarOrderTeamView";
    static double RQCellHeight() { return 70.0; }
    using TapBlock = std::function<void(const std::shared_ptr<ZOPTeam>& team)>;

    ZOPShopCarOrderTeamView(const ui::Rect& frame, std::int64_t type);

    std::int64_t type() const { return type_; }
    const std::shared_ptr<ZOPOrderDetail>& orderDetail() const { return orderDetail_; }
    void setOrderDetail(std::shared_ptr<ZOPOrderDetail> detail);
    const std::string& msg() const { return msg_; }
    void setMsg(const std::string& msg);
    bool notShowLine() const { return notShowLine_; }
    void setNotShowLine(bool hidden);

    // The first call adds the tap; every call replaces the block.
    void addTapGestureWithBlock(TapBlock block);
    void tapAction();
    bool hasTap() const { return static_cast<bool>(tap_); }

    ui::ImageView& teamImage() const { return *teamImage_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::Label& priceL() const { return *priceL_; }
    // Null in the styles that have none.
    ui::Label* numberLabel() const { return numberLabel_.get(); }
    ui::Label* coverLabel() const { return coverLabel_.get(); }
    ui::View& bottomLine() const { return *bottomLine_; }

  private:
    // Names the line by what it shows: the item, its price, and its quantity or the reason it was refused.
    void followWithReading();

    std::int64_t type_;
    std::shared_ptr<ZOPOrderDetail> orderDetail_;
    std::string msg_;
    bool notShowLine_ = false;
    std::shared_ptr<ui::ImageView> teamImage_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Label> priceL_;
    std::shared_ptr<ui::Label> numberLabel_;
    std::shared_ptr<ui::Label> coverLabel_;
    std::shared_ptr<ui::View> bottomLine_;
    std::shared_ptr<ui::TapGestureRecognizer> tap_;
    TapBlock tapBlock_;
};
