#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"

// The group-buy item page's rules row: a header "拼团玩法 … 查看详情 >" that opens the rules page, above the
// three steps of a group buy joined by lines. It keeps the item it is handed and shows the same for any.
class ZOPTeamGroupRuleCell : public ZOPBaseTableViewCell, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPTeamGroupRuleCell";
    static constexpr double kHeaderHeight = 35.0;
    static constexpr double kStepsHeight = 65.0;

    ZOPTeamGroupRuleCell(Style style, const std::string& reuseIdentifier);

    static double RQCellHeightWithModel(const std::any&) { return kHeaderHeight + kStepsHeight; }

    // One step: the image centred at its own size, 5 below the top, and the title 5 below the image.
    static std::shared_ptr<ui::View> createViewWithFrame(const ui::Rect& frame, const ui::Image& image,
                                                         const std::string& title);
    // The rules page in the in-app web page: the server-tunable path, else the default one.
    static void teamGroup();

    ui::Button& headerButton() const { return *headerButton_; }
    ui::View& stepsView() const { return *stepsView_; }

  private:
    void createHeader(double width);
    void createSteps(double width);

    std::shared_ptr<ui::Button> headerButton_;
    std::shared_ptr<ui::View> stepsView_;
};
