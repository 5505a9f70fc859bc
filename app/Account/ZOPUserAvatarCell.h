#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The profile's avatar row: "头像" at the left, the round avatar before the house arrow at the right.
class ZOPUserAvatarCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPUserAvatarCell";
    static constexpr double kHeight = 70.0;

    explicit ZOPUserAvatarCell(const std::string& reuseIdentifier);

    // Shows the picture at `url`, with `placeholder` until (or unless) it loads.
    void setAvatar(const std::string& title, const std::string& url, const ui::Image& placeholder);

    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::ImageView& avatarView() const { return *avatarView_; }

  private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ImageView> avatarView_;
};
