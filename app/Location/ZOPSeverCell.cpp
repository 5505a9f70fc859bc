/*
 * Builds the parts a notice row shares, fills them from a ZOPNotice and works out how high the row
 * must be. The constructor creates the views with provisional frames; setNotice then fills the
 * steward line, and a subclass calls placeBody to stack the text, pictures, time and strip below
 * it. bodyHeight adds up the same blocks without a cell, so a change to the spacing in one of the
 * two has to be made in the other.
 */
#include "app/Location/ZOPSeverCell.h"

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kStewardBrown = theme::brown();
const ui::Color kTagOrange = theme::priceOrange();

}  // namespace

ZOPSeverCell::ZOPSeverCell(Style style, std::string reuseIdentifier, double textTop, double textHeight,
                           unsigned lines)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), lines_(lines) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    const double width = ui::Screen::bounds().width();
    contentView().addSubview(lineWithWidth(width, theme::hairline()));

    // A corner radius of 20 on a 40 by 40 view gives a circle; clipping cuts off what the
    // aspect-fill picture would draw outside it.
    headImage_ = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 40, 40));
    headImage_->layer().setCornerRadius(20);
    headImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
    headImage_->setClipsToBounds(true);
    contentView().addSubview(headImage_);

    nameLabel_ = rq_labelWithFrame(ui::Rect(59, 13, 200, 17), theme::font(13), kStewardBrown);
    setBottom(*nameLabel_, centerY(*headImage_));
    contentView().addSubview(nameLabel_);

    markImage_ = std::make_shared<ui::ImageView>(ui::Rect(right(*nameLabel_) + 7, 0, 13, 12));
    markImage_->setImage(ui::Image::named(kMarkImage).resizable(ui::EdgeInsets(0, 6, 0, 2)));
    setCenterY(*markImage_, centerY(*nameLabel_));
    contentView().addSubview(markImage_);
    markLabel_ = rq_labelWithFrame(ui::Rect(8, 0, 100, 12), theme::font(10), kTagOrange, 1);
    markImage_->addSubview(markLabel_);

    const double x = left(*nameLabel_);
    contentLabel_ =
        rq_labelWithFrame(ui::Rect(x, textTop, textWidth(), textHeight), theme::font(12), theme::darkText());
    contentLabel_->setNumberOfLines(static_cast<int>(lines));
    contentView().addSubview(contentLabel_);
    // The pictures, the time and the strip only get their final tops in placeBody, once the text
    // height is known.
    atachmentView_ = std::make_shared<ZOPAtachmentView>(ui::Rect(x, 0, textWidth(), 0));
    contentView().addSubview(atachmentView_);
    timeLabel_ = rq_labelWithFrame(ui::Rect(x, bottom(*atachmentView_) + kGap, 200, 11), theme::font(10),
                                   theme::greyText());
    contentView().addSubview(timeLabel_);

    spaceView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kStripHeight));
    spaceView_->setBackgroundColor(theme::background());
    spaceView_->addSubview(lineWithWidth(width, theme::hairline()));
    contentView().addSubview(spaceView_);
}

void ZOPSeverCell::setNotice(const ZOPNotice& notice) {
    notice_ = notice;
    // A notice without a steward shows an empty name and passes an empty avatar address along with
    // the placeholder.
    const std::string avatar = notice.steward ? notice.steward->avatar : std::string();
    const std::string name = notice.steward ? notice.steward->name : std::string();
    rq_setImageWithURL(*headImage_, avatar, ui::Image::named(kAvatarPlaceholder));
    nameLabel_->setText(name);
    nameLabel_->sizeToFit();
    markLabel_->setHidden(false);
    markImage_->setHidden(false);
    markLabel_->setText(notice.typeStr());
    markLabel_->sizeToFit();
    // The tag hangs on the name's right edge, so the name has to be sized first. Its width is the
    // text plus 10, and the label starts at 5, which leaves 5 free on either side.
    setLeft(*markImage_, right(*nameLabel_) + 5);
    setCenterY(*markImage_, centerY(*nameLabel_) - 2);
    setWidth(*markImage_, width(*markLabel_) + 10);
    setHeight(*markLabel_, height(*markImage_));
    setTop(*markLabel_, 0);
    setLeft(*markLabel_, 5);
}

double ZOPSeverCell::textWidth() {
    // The text starts at x = 59 and keeps 30 free on the right, 89 in all: a 375 wide screen
    // leaves 286.
    return ui::Screen::bounds().width() - 89;
}

double ZOPSeverCell::textHeight(const std::string& text, unsigned lines) {
    ui::TextAttributes attributes;
    // Must stay the font that the constructor gives contentLabel_, or the measured height no
    // longer fits the drawn text.
    attributes.font = theme::font(12);
    return sizeWithMaxWidth(ui::AttributedString(text, attributes), textWidth(), lines).height;
}

// With top 40, text 30 high and no pictures the row is 40 + 30 + 12 + 20 + 12 = 114. An empty text
// or picture list adds neither height nor gap.
double ZOPSeverCell::bodyHeight(const ZOPNotice& notice, double top, unsigned lines) {
    double height = top;
    if (!notice.txts.empty()) height += textHeight(notice.txts, lines) + kGap;
    if (!notice.images.empty()) height += ZOPAtachmentView::RQCellHeightWithModel(notice.images) + kGap;
    return height + kTimeLineHeight + kStripHeight;
}

void ZOPSeverCell::placeBody(const ZOPNotice& notice, double top) {
    double y = top;
    // An empty text keeps its label's frame hidden; the rows below move up, as the height leaves it out.
    contentLabel_->setText(notice.txts);
    contentLabel_->setHidden(notice.txts.empty());
    if (!notice.txts.empty()) {
        // Measured with the line limit from the constructor; callers of bodyHeight must pass the
        // same limit.
        const double height = textHeight(notice.txts, lines_);
        contentLabel_->setFrame(ui::Rect(left(*contentLabel_), y, textWidth(), height));
        y += height + kGap;
    }
    setTop(*atachmentView_, y);
    atachmentView_->setImages(notice.images);
    y += height(*atachmentView_);
    if (!notice.images.empty()) y += kGap;
    timeLabel_->setText(LWDateUtil::cAPIDateToStringWithSeconds(notice.create_time));
    setTop(*timeLabel_, y);
    // The time label is 11 high and 9 follow it, which together make the 20 of kTimeLineHeight.
    setTop(*spaceView_, bottom(*timeLabel_) + 9);
}
