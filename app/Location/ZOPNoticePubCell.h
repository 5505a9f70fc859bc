#pragma once

#include <memory>

#include "app/Location/ZOPSeverCell.h"

// The row of a notice of the community ("小区公告"): the steward line, a one-line title, up to two lines of
// text, the pictures and the relative time.
class ZOPNoticePubCell : public ZOPSeverCell {
  public:
    static constexpr const char* kClassName = "ZOPNoticePubCell";
    static constexpr unsigned kTextLines = 2;
    static constexpr double kTitleHeight = 13.0;
    static constexpr double kTitleGap = 8.0;

    explicit ZOPNoticePubCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setNotice(const ZOPNotice& notice) override;
    // The row's height for the notice, computed without a cell.
    static double RQCellHeightWithModel(const ZOPNotice& notice);

    ui::Label& noticeTileLabel() const { return *noticeTileLabel_; }

  private:
    std::shared_ptr<ui::Label> noticeTileLabel_;
};
