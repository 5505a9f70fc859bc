#pragma once

#include <memory>

#include "app/Foundation/Widgets/ZOPChooseNumView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

class ZOPShopCarTeam;
class ZOPShopCarTeamViewDelegate;

// One cart line: picture, title, price, the daily limit and a stepper that writes straight into the line. In
// edit mode the strip with the check button, picture and texts slides 30 points to the right; price and
// stepper stay. The stepper refuses 0 and asks "确认删除该商品?" instead; confirming empties the line.
class ZOPShopCarTeamView : public ui::View {
  public:
    static constexpr const char* kClassName = "ZOPShopCarTeamView";
    static constexpr const char* kDeleteQuestion = "确认删除该商品?";
    static constexpr const char* kLimitFormat = "限购%zd份";
    static constexpr const char* kQuantityTitle = "购买数量";
    static constexpr double kEditShift = 30.0;
    static double RQCellHeight() { return 100.0; }

    explicit ZOPShopCarTeamView(const ui::Rect& frame);

    // Shows the line, ticked or not, in edit mode or not.
    void setShopCarTeam(const std::shared_ptr<ZOPShopCarTeam>& line, bool isSelected, bool isEdting);
    void setShopCarTeam(const std::shared_ptr<ZOPShopCarTeam>& line) { setShopCarTeam(line, false, false); }
    std::shared_ptr<ZOPShopCarTeam> shopCarTeam() const { return shopCarTeam_.lock(); }

    ZOPShopCarTeamViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPShopCarTeamViewDelegate* delegate) { delegate_ = delegate; }

    // The stepper's report and the check button's tap.
    void changeNum();
    void selectBtnTapped();

    ZOPChooseNumView& chooseNumView() const { return *chooseNumView_; }
    ui::Button& selectBtn() const { return *selectBtn_; }
    ui::ImageView& teamImage() const { return *teamImage_; }
    ui::View& backView() const { return *backView_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::Label& priceL() const { return *priceL_; }
    ui::Label& limetL() const { return *limetL_; }

  private:
    bool allowsChange(std::int64_t value);

    std::weak_ptr<ZOPShopCarTeam> shopCarTeam_;
    ZOPShopCarTeamViewDelegate* delegate_ = nullptr;
    std::shared_ptr<ZOPChooseNumView> chooseNumView_;
    std::shared_ptr<ui::Button> selectBtn_;
    std::shared_ptr<ui::ImageView> teamImage_;
    std::shared_ptr<ui::View> backView_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Label> priceL_;
    std::shared_ptr<ui::Label> limetL_;
};
