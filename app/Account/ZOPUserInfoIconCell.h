#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// A row of the my tab's menu: icon, title, an orange count text at the right and the house arrow.
class ZOPUserInfoIconCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPUserInfoIconCell";

    explicit ZOPUserInfoIconCell(const std::string& reuseIdentifier);

    static double RQCellHeight() { return 45.0; }

    // The accessory type is taken and not used: the row always draws its own arrow.
    void setTitle(const std::string& title, const std::string& tip, const std::string& icon,
                  std::int64_t accessoryType);

    ui::ImageView& iconView() const { return *iconView_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::Label& tipLabel() const { return *tipLabel_; }

  private:
    std::shared_ptr<ui::ImageView> iconView_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<ui::ImageView> arrow_;
};
