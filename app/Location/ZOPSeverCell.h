#pragma once

#include <memory>

#include "app/Model/ZOPNotice.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// What every notice row shows on top: the steward who posted it (round picture and name) and a small orange
// tag that names the notice's kind, with the grey strip that parts it from the next row. The two notice cells
// build their text under it and move the strip below their last line.
class ZOPSeverCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPSeverCell";
    static constexpr const char* kAvatarPlaceholder = "default_image1";
    static constexpr const char* kMarkImage = "icon_mark";
    // The steward line, and the time line with the strip below every notice.
    static constexpr double kStewardLineHeight = 40.0;
    static constexpr double kTimeLineHeight = 20.0;
    static constexpr double kStripHeight = 12.0;

    explicit ZOPSeverCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // Shows the steward and the kind of the notice.
    virtual void setNotice(const ZOPNotice& notice);
    const ZOPNotice& notice() const { return notice_; }

    ui::ImageView& headImage() const { return *headImage_; }
    ui::Label& nameLabel() const { return *nameLabel_; }
    ui::ImageView& markImage() const { return *markImage_; }
    ui::Label& markLabel() const { return *markLabel_; }
    ui::View& spaceView() const { return *spaceView_; }

    // The width that text under the steward line may take.
    static double textWidth();
    // The height the text needs at 12 points within textWidth(), counting at most `lines` lines.
    static double textHeight(const std::string& text, unsigned lines);

  protected:
    // Lays out a text label at `top` for the notice's text; returns its height (0 for no text).
    static double placeText(ui::Label& label, const std::string& text, double top, unsigned lines);

  private:
    ZOPNotice notice_;
    std::shared_ptr<ui::ImageView> headImage_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::ImageView> markImage_;
    std::shared_ptr<ui::Label> markLabel_;
    std::shared_ptr<ui::View> spaceView_;
};
