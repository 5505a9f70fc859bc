#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/drawing/Color.h"

class ZOPTeam;

// The limits row of the item pages: up to three lines, each a coloured mark and a grey text — the price-drop
// activity (tappable when it has a page), the new-resident offer and the purchase limits. 35 points a line.
class ZOPTeamActivityCell : public ZOPTypedCell<std::shared_ptr<ZOPTeam>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPTeamActivityCell";
    static constexpr double kLineHeight = 35.0;

    ZOPTeamActivityCell(Style style, const std::string& reuseIdentifier);

    static double RQCellHeightWithModel(const std::any& model);
    // The lines' texts for an item; empty where the item has nothing to say.
    static std::string activityText(const ZOPTeam& team);
    static std::string limitText(const ZOPTeam& team);
    static bool showsNewUser(const ZOPTeam& team);

    // One line at `originY`; a tappable one has the arrow and reports its taps.
    std::shared_ptr<ui::View> createViewWithOriginY(double originY, const std::string& mark,
                                                    const ui::Color& markColor, const std::string& detail,
                                                    bool isClick);
    void tapAction();

  protected:
    void show(const std::shared_ptr<ZOPTeam>& team) override;

  private:
    std::shared_ptr<ZOPTeam> team_;
};
