#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/ImageView.h"

// A menu row: icon, title and the house arrow, between two hairlines.
class ZOPInfoCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPInfoCell";
    static double RQCellHeight() { return 44.0; }

    explicit ZOPInfoCell(Style style = Style::Default, std::string reuseIdentifier = {});

    ui::ImageView& accessory() const { return *accessory_; }

    // Accessory type 1 shows the arrow on white; any other type shows that system accessory on a light yellow
    // background. Without an image name the icon stays as it was.
    void setTitle(const std::string& title, const std::optional<std::string>& icon,
                  std::int64_t accessoryType);

  private:
    std::shared_ptr<ui::ImageView> accessory_;
};
