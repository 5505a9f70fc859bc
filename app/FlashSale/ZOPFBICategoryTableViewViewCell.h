#pragma once

#include <memory>

#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"

class ZOPCategory;

// A second-level row of the category picker's left list: grey with a right border, or, chosen, white with a
// red bar on its left and no border, so that it opens into the grid.
class ZOPFBICategoryTableViewViewCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPFBICategoryTableViewViewCell";
    static constexpr const char* kPlaceholderText = "新鲜蔬菜";
    static constexpr double kWidth = 80.0;

    ZOPFBICategoryTableViewViewCell();
    static double RQCellHeight() { return 45.0; }

    void setCategory(std::shared_ptr<ZOPCategory> category);
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    void setChoosed(bool choosed);
    bool choosed() const { return choosed_; }

    ui::View& leftV() const { return *leftV_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::View& rightLine() const { return *rightLine_; }

  private:
    std::shared_ptr<ZOPCategory> category_;
    bool choosed_ = false;
    std::shared_ptr<ui::View> leftV_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::View> rightLine_;
};
