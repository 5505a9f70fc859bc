#pragma once

#include <memory>

#include "app/Foundation/Widgets/ZOPAtachmentView.h"
#include "app/Location/ZOPSeverCell.h"

// The row of a notice of the community ("小区公告"): the steward line, a one-line title, up to two lines of
// text, the pictures and the relative time.
class ZOPNoticePubCell : public ZOPSeverCell {
  public:
    static constexpr const char* kClassName = "ZOPNoticePubCell";
    static constexpr unsigned kTextLines = 2;

    explicit ZOPNoticePubCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void setNotice(const ZOPNotice& notice) override;
    // The row's height for the notice, computed without a cell.
    static double RQCellHeightWithModel(const ZOPNotice& notice);

    ui::Label& noticeTileLabel() const { return *noticeTileLabel_; }
    ui::Label& contentLabel() const { return *contentLabel_; }
    ui::Label& timeLabel() const { return *timeLabel_; }
    ZOPAtachmentView& atachmentView() const { return *atachmentView_; }

  private:
    std::shared_ptr<ui::Label> noticeTileLabel_;
    std::shared_ptr<ui::Label> contentLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ZOPAtachmentView> atachmentView_;
};
