#include "app/Location/ZOPNoticePubCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPHouseStyle.h"

namespace {

constexpr double kTitleHeight = 13.0;
constexpr double kTitleGap = 8.0;
constexpr double kGap = 12.0;

}  // namespace

ZOPNoticePubCell::ZOPNoticePubCell(Style style, std::string reuseIdentifier)
    : ZOPSeverCell(style, std::move(reuseIdentifier)) {
    const double x = left(nameLabel());
    noticeTileLabel_ = rq_labelWithFrame(ui::Rect(x, bottom(nameLabel()) + 12, textWidth(), kTitleHeight),
                                         ui::Font::system(13), ZOPHouseStyle::bodyTextColor());
    noticeTileLabel_->setText("小区公告");
    contentView().addSubview(noticeTileLabel_);
    contentLabel_ = rq_labelWithFrame(ui::Rect(x, bottom(*noticeTileLabel_) + kTitleGap, textWidth(), 30),
                                      ui::Font::system(12), ZOPHouseStyle::bodyTextColor());
    contentLabel_->setNumberOfLines(static_cast<int>(kTextLines));
    contentView().addSubview(contentLabel_);
    atachmentView_ = std::make_shared<ZOPAtachmentView>(ui::Rect(x, 0, textWidth(), 0));
    contentView().addSubview(atachmentView_);
    timeLabel_ = rq_labelWithFrame(ui::Rect(x, bottom(*atachmentView_) + kGap, 200, 11), ui::Font::system(10),
                                   ZOPHouseStyle::secondaryTextColor());
    timeLabel_->setText("今天10:20");
    contentView().addSubview(timeLabel_);
}

void ZOPNoticePubCell::setNotice(const ZOPNotice& notice) {
    ZOPSeverCell::setNotice(notice);
    double y = kStewardLineHeight;
    // An empty title or text leaves its line out; the rows below move up, as the height counts it.
    noticeTileLabel_->setHidden(notice.title.empty());
    if (!notice.title.empty()) {
        noticeTileLabel_->setText(notice.title);
        setTop(*noticeTileLabel_, y);
        y += kTitleHeight + kTitleGap;
    }
    const double text = placeText(*contentLabel_, notice.txts, y, kTextLines);
    if (text > 0) y += text + kGap;
    setTop(*atachmentView_, y);
    atachmentView_->setImages(notice.images);
    y += height(*atachmentView_);
    if (!notice.images.empty()) y += kGap;
    timeLabel_->setText(LWDateUtil::cAPIDateToStringWithSeconds(notice.create_time));
    setTop(*timeLabel_, y);
    setTop(spaceView(), bottom(*timeLabel_) + 9);
}

double ZOPNoticePubCell::RQCellHeightWithModel(const ZOPNotice& notice) {
    double height = notice.title.empty() ? kStewardLineHeight : kStewardLineHeight + kTitleHeight + kTitleGap;
    if (!notice.txts.empty()) height += textHeight(notice.txts, kTextLines) + kGap;
    if (!notice.images.empty()) height += ZOPAtachmentView::RQCellHeightWithModel(notice.images) + kGap;
    return height + kTimeLineHeight + kStripHeight;
}
