#pragma once

#include <memory>

#include "app/Foundation/Widgets/ZOPAtachmentView.h"
#include "app/Model/ZOPNotice.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// What every notice row shows: the steward who posted it (round picture and name) with a small orange tag
// that names the notice's kind, and below whatever the kind adds on top the text (cut at the kind's line
// limit), the pictures, the relative time and the grey strip that parts it from the next row.
class ZOPSeverCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPSeverCell";
    static constexpr const char* kAvatarPlaceholder = "default_image1";
    static constexpr const char* kMarkImage = "icon_mark";
    // The steward line, the gap under a block, and the time line with the strip below every notice.
    static constexpr double kStewardLineHeight = 40.0;
    static constexpr double kGap = 12.0;
    static constexpr double kTimeLineHeight = 20.0;
    static constexpr double kStripHeight = 12.0;

    // The text label starts at `textTop`, `textHeight` high before a notice sizes it, with `lines` at most.
    ZOPSeverCell(Style style, std::string reuseIdentifier, double textTop, double textHeight, unsigned lines);

    // Shows the steward and the kind of the notice.
    virtual void setNotice(const ZOPNotice& notice);
    const ZOPNotice& notice() const { return notice_; }

    ui::ImageView& headImage() const { return *headImage_; }
    ui::Label& nameLabel() const { return *nameLabel_; }
    ui::ImageView& markImage() const { return *markImage_; }
    ui::Label& markLabel() const { return *markLabel_; }
    ui::View& spaceView() const { return *spaceView_; }
    ui::Label& contentLabel() const { return *contentLabel_; }
    ui::Label& timeLabel() const { return *timeLabel_; }
    ZOPAtachmentView& atachmentView() const { return *atachmentView_; }

    // The width that text under the steward line may take.
    static double textWidth();
    // The height the text needs at 12 points within textWidth(), counting at most `lines` lines.
    static double textHeight(const std::string& text, unsigned lines);
    // The height of the text, pictures, time and strip of a notice whose text starts at `top`.
    static double bodyHeight(const ZOPNotice& notice, double top, unsigned lines);

  protected:
    // Lays the text, the pictures, the time and the strip out from `top` down.
    void placeBody(const ZOPNotice& notice, double top);

  private:
    ZOPNotice notice_;
    unsigned lines_;
    std::shared_ptr<ui::ImageView> headImage_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::ImageView> markImage_;
    std::shared_ptr<ui::Label> markLabel_;
    std::shared_ptr<ui::View> spaceView_;
    std::shared_ptr<ui::Label> contentLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ZOPAtachmentView> atachmentView_;
};
