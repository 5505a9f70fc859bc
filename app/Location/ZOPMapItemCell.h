#pragma once

#include <memory>

#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "platform/services/Place.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// A place of the map point picker's list: its name (marked "[当前]" on the first row) over its address.
class ZOPMapItemCell : public ZOPBaseTableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPMapItemCell";
    static constexpr const char* kNowMark = "[当前]";

    explicit ZOPMapItemCell(const std::string& reuseIdentifier);

    void setPoi(const services::Place& poi, bool nowLocaiton);

    ui::Label& titleLabel() { return *titleLabel_; }
    ui::Label& addressLabel() { return *addressLabel_; }

  private:
    std::shared_ptr<ui::ImageView> iconView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> addressLabel_;
};
