#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/ImageView.h"

// A menu row with a grey second line under its title, and the house arrow. Always of the subtitle style.
class ZOPInfoDetailCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPInfoDetailCell";
    static double RQCellHeight() { return 50.0; }

    explicit ZOPInfoDetailCell(Style style = Style::Default, std::string reuseIdentifier = {});

    ui::ImageView& accessory() const { return *accessory_; }

    // Accessory type 1 shows the arrow; any other type shows that system accessory instead.
    void setTitle(const std::string& title, const std::string& detail, std::int64_t accessoryType);

  private:
    std::shared_ptr<ui::ImageView> accessory_;
};
