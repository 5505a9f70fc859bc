#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"

// A row with a title on the left and a grey value on the right; screens set the two texts directly. The row
// is read as one, title then value, in the keyboard's turn.
class ZOPTwoLabelCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPTwoLabelCell";
    static double RQCellHeight() { return 44.0; }

    explicit ZOPTwoLabelCell(Style style = Style::Default, std::string reuseIdentifier = {});

    ui::Label& leftLabel() const { return *leftLabel_; }
    ui::Label& rightLabel() const { return *rightLabel_; }

  protected:
    // For subclasses: the labels are as high as the subclass's row.
    ZOPTwoLabelCell(Style style, std::string reuseIdentifier, double rowHeight);

  private:
    std::shared_ptr<ui::Label> leftLabel_;
    std::shared_ptr<ui::Label> rightLabel_;
};
