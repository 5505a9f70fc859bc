/*
 * Describes a deal card whose subviews are built once and refilled for each deal it shows. The
 * carousel hands over a generic entry through setImageItem, which unwraps the deal and passes it
 * to setTeam; code that already holds the deal can call setTeam directly.
 */
#pragma once

#include <memory>

#include "app/Foundation/Widgets/RQAutoScrollViewCell.h"
#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPTeam;

// An item card of the hot-deals carousel: titles and prices at the left, the picture at the right.
class ZOPHomeCollectionCell : public RQAutoScrollViewCell {
  public:
    static constexpr const char* kClassName = "ZOPHomeCollectionCell";
    static constexpr const char* kPlaceholder = "default_image2";

    ZOPHomeCollectionCell();

    // Shows the entry's item (its userInfo).
    void setImageItem(const std::shared_ptr<RQScrollViewItem>& item, const ui::Image& placeHolder) override;
    // Needs a non-null item, because its fields are read at once; the card then shares ownership
    // of it.
    void setTeam(std::shared_ptr<ZOPTeam> team);
    // Null until a first item has been shown.
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }

    ui::ImageView& imageV() const { return *imageV_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::Label& subTitleL() const { return *subTitleL_; }
    ui::Label& moneyL() const { return *moneyL_; }
    UILabelStrikeThrough& oldMoneyL() const { return *oldMoneyL_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::ImageView> imageV_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Label> subTitleL_;
    std::shared_ptr<ui::Label> moneyL_;
    std::shared_ptr<UILabelStrikeThrough> oldMoneyL_;
};
