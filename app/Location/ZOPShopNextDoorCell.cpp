#include "app/Location/ZOPShopNextDoorCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPHouseStyle.h"

namespace {

constexpr double kGap = 12.0;

}  // namespace

ZOPShopNextDoorCell::ZOPShopNextDoorCell(Style style, std::string reuseIdentifier)
    : ZOPSeverCell(style, std::move(reuseIdentifier)) {
    const double x = left(nameLabel());
    contentLabel_ = rq_labelWithFrame(ui::Rect(x, bottom(nameLabel()) + 10, textWidth(), 45),
                                      ui::Font::system(12), ZOPHouseStyle::bodyTextColor());
    contentLabel_->setNumberOfLines(static_cast<int>(kTextLines));
    contentView().addSubview(contentLabel_);
    atachmentView_ = std::make_shared<ZOPAtachmentView>(ui::Rect(x, 0, textWidth(), 0));
    contentView().addSubview(atachmentView_);
    timeLabel_ = rq_labelWithFrame(ui::Rect(x, bottom(*atachmentView_) + kGap, 200, 11), ui::Font::system(10),
                                   ZOPHouseStyle::secondaryTextColor());
    contentView().addSubview(timeLabel_);
}

void ZOPShopNextDoorCell::setNotice(const ZOPNotice& notice) {
    ZOPSeverCell::setNotice(notice);
    double y = kStewardLineHeight;
    const double text = placeText(*contentLabel_, notice.txts, y, kTextLines);
    if (text > 0) y += text + kGap;
    setTop(*atachmentView_, y);
    atachmentView_->setImages(notice.images);
    y += height(*atachmentView_);
    setTop(*timeLabel_, notice.images.empty() ? y : y + kGap);
    timeLabel_->setText(LWDateUtil::cAPIDateToStringWithSeconds(notice.create_time));
    setTop(spaceView(), bottom(*timeLabel_) + 9);
}

double ZOPShopNextDoorCell::RQCellHeightWithModel(const ZOPNotice& notice) {
    double height = kStewardLineHeight;
    if (!notice.txts.empty()) height += textHeight(notice.txts, kTextLines) + kGap;
    if (!notice.images.empty()) height += ZOPAtachmentView::RQCellHeightWithModel(notice.images) + kGap;
    return height + kTimeLineHeight + kStripHeight;
}
