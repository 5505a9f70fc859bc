#pragma once

#include <string>

#include "platform/ui/lists/TableViewCell.h"

// The row lists show for an entry they cannot display: two red lines of text over a grey band.
class ZOPUnusualCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPUnusualCell";
    static constexpr const char* kTitle = "不支持的消息类型";
    static constexpr const char* kSubtitle = "请点击查看";
    static double RQCellHeight() { return 47.0; }

    explicit ZOPUnusualCell(Style style = Style::Default, std::string reuseIdentifier = {});
};
