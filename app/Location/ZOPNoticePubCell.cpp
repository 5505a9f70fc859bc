#include "app/Location/ZOPNoticePubCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"

namespace {

// Under the steward's name (bottom at 30): the title 12 below it, the text 8 below the title.
constexpr double kTitleTop = 30.0 + 12.0;

}  // namespace

ZOPNoticePubCell::ZOPNoticePubCell(Style style, std::string reuseIdentifier)
    : ZOPSeverCell(style, std::move(reuseIdentifier), kTitleTop + kTitleHeight + kTitleGap, 30, kTextLines) {
    noticeTileLabel_ = rq_labelWithFrame(ui::Rect(left(nameLabel()), kTitleTop, textWidth(), kTitleHeight),
                                         theme::font(13), theme::darkText());
    noticeTileLabel_->setText(texts::communityNotice);
    contentView().addSubview(noticeTileLabel_);
    timeLabel().setText("今天10:20");
}

void ZOPNoticePubCell::setNotice(const ZOPNotice& notice) {
    ZOPSeverCell::setNotice(notice);
    // An empty title leaves its line out; the rows below move up, as the height counts it.
    noticeTileLabel_->setHidden(notice.title.empty());
    double y = kStewardLineHeight;
    if (!notice.title.empty()) {
        noticeTileLabel_->setText(notice.title);
        setTop(*noticeTileLabel_, y);
        y += kTitleHeight + kTitleGap;
    }
    placeBody(notice, y);
}

double ZOPNoticePubCell::RQCellHeightWithModel(const ZOPNotice& notice) {
    const double top =
        notice.title.empty() ? kStewardLineHeight : kStewardLineHeight + kTitleHeight + kTitleGap;
    return bodyHeight(notice, top, kTextLines);
}
