/*
 * Shows one parcel as four stacked panels: a state band, the details, the buttons and a gap. The
 * constructor builds every panel once, and setPost then fills, hides and stacks them to suit the
 * parcel's state. RQCellHeightWithModel adds up the same panels without a cell, so a layout change
 * must be made in both. Button taps go to a weakly held delegate together with the current parcel.
 */
#include "app/Location/ZOPPostCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kBandColor = theme::paleYellow();
const ui::Color kBandLineColor = theme::yellow();
const ui::Color kOrange = theme::priceOrange();

// The row index sets the y position, so row 2 starts two row heights down the panel.
std::shared_ptr<ui::Label> rowLabel(ui::View& panel, int row) {
    const double width = ui::Screen::bounds().width();
    auto label =
        rq_labelWithFrame(ui::Rect(10, row * ZOPPostCell::kRowHeight, width - 20, ZOPPostCell::kRowHeight),
                          theme::font(14), theme::darkText());
    panel.addSubview(label);
    return label;
}

std::shared_ptr<ui::View> hairline(ui::View& parent, double y, const ui::Color& color) {
    auto line = lineWithWidth(ui::Screen::bounds().width(), color);
    setTop(*line, y);
    parent.addSubview(line);
    return line;
}

// The button starts at x 0; the constructor moves it into place.
std::shared_ptr<ui::Button> barButton(const char* title, const ui::Color& titleColor,
                                      const ui::Color& border) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 12, 72, 26));
    button->setTitle(title);
    button->setTitleColor(titleColor);
    button->titleLabel().setFont(theme::font(14));
    button->setBackgroundColor(ui::Color::white());
    button->layer().setBorderWidth(0.5);
    button->layer().setBorderColor(border);
    button->layer().setCornerRadius(2);
    return button;
}

bool goesHome(const ZOPPackage& post) {
    return post.tohome == ZOPPostCell::kToHome;
}

}  // namespace

ZOPPostCell::ZOPPostCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(theme::background());
    const double width = ui::Screen::bounds().width();

    topView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kBandHeight));
    topView_->setBackgroundColor(kBandColor);
    hairline(*topView_, 0, kBandLineColor);
    hairline(*topView_, kBandHeight - theme::kHairline, kBandLineColor);
    stateLabel_ = rq_labelWithFrame(ui::Rect(10, 0, width - 10, kBandHeight), theme::font(14), kOrange);
    topView_->addSubview(stateLabel_);
    contentView().addSubview(topView_);

    detailView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, 3 * kRowHeight));
    detailView_->setBackgroundColor(ui::Color::white());
    postCompanyLabel_ = rowLabel(*detailView_, 0);
    packageDetailLabel_ = rowLabel(*detailView_, 1);
    timeLabel_ = rowLabel(*detailView_, 2);
    // This fourth row starts below the panel's initial height of three rows. setPost hides it or
    // makes the panel four rows high.
    expressLabel_ = rowLabel(*detailView_, 3);
    for (int row = 1; row <= 2; ++row) hairline(*detailView_, row * kRowHeight, theme::hairline());
    addressLine_ = hairline(*detailView_, 3 * kRowHeight, theme::hairline());
    topLine_ = hairline(*detailView_, 0, theme::hairline());
    contentView().addSubview(detailView_);

    buttonView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kButtonBarHeight));
    buttonView_->setBackgroundColor(ui::Color::white());
    hairline(*buttonView_, 0, theme::hairline());
    riguhtButton_ = barButton(texts::confirmReceipt, kOrange, kOrange);
    // 87 is the button's width of 72 plus a margin of 15, and the 82 below is another 72 plus a
    // gap of 10. On a screen 375 wide the right button starts at 288 and the left one at 206.
    setLeft(*riguhtButton_, width - 87);
    leftButton_ = barButton(texts::bookVisit, theme::darkText(), theme::greyText());
    setLeft(*leftButton_, width - 87 - 82);
    buttonView_->addSubview(leftButton_);
    buttonView_->addSubview(riguhtButton_);
    // The buttons live in this cell; the actions reach the cell only while it is there.
    leftButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { leftAction(); });
    riguhtButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { rightAction(); });
    contentView().addSubview(buttonView_);

    spaceView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kGapHeight));
    spaceView_->setBackgroundColor(theme::background());
    contentView().addSubview(spaceView_);
}

// Static because the booking form shows the same line without having a cell. The two parts are
// joined in one string so that each keeps its own font and colour.
ui::AttributedString ZOPPostCell::companyText(const ZOPPackage& post) {
    ui::TextAttributes name;
    name.font = theme::font(14);
    name.color = theme::darkText();
    ui::TextAttributes number;
    number.font = theme::font(13);
    number.color = theme::greyText();
    ui::AttributedString company(post.express + " ", name);
    company.append(ui::AttributedString(" 运单编号: " + post.trackno, number));
    return company;
}

// Each state has its own time: the receipt time once delivered, the expected visit while
// delivering. Any other state gives an empty text, and setPost hides the band for it.
std::string ZOPPostCell::stateText(const ZOPPackage& post) {
    if (post.state == kDelivered) {
        return "已签收 (" + LWDateUtil::dateStringMDHMWithSeconds(post.delivered_time) + ")";
    }
    if (post.state == kDelivering) {
        return "已预约(" + LWDateUtil::dateStringMDHMWithSeconds(post.expect_time) + ")";
    }
    return {};
}

// A delivered parcel has no buttons and shows the address row only if it went to the door. A
// parcel being delivered shows that row whatever its tohome value, giving four rows plus band,
// buttons and gap. Any other state has three rows, buttons and gap, without a band.
double ZOPPostCell::RQCellHeightWithModel(const ZOPPackage& post) {
    if (post.state == kDelivered) {
        return kBandHeight + (goesHome(post) ? 4 : 3) * kRowHeight + kGapHeight;
    }
    if (post.state == kDelivering) return kBandHeight + 4 * kRowHeight + kButtonBarHeight + kGapHeight;
    return 3 * kRowHeight + kButtonBarHeight + kGapHeight;
}

// A cell may be reused for another parcel, so each visibility is set both ways and each position
// is worked out afresh. A null parcel leaves the old texts in place, but the buttons then do
// nothing.
void ZOPPostCell::setPost(std::shared_ptr<ZOPPackage> post) {
    post_ = std::move(post);
    if (!post_) return;
    const ZOPPackage& p = *post_;

    postCompanyLabel_->setAttributedText(companyText(p));
    packageDetailLabel_->setText(texts::parcelDescriptionLead + p.intro);
    timeLabel_->setText("到达时间: " + LWDateUtil::cAPIDateToStringWithSeconds(p.create_time));
    // The linked address entry takes precedence over the parcel's own address field.
    const std::string address = p.packageExpress ? p.packageExpress->express : p.address;
    expressLabel_->setText("收货地址: " + address);

    const bool delivered = p.state == kDelivered;
    const bool delivering = p.state == kDelivering;
    const bool banded = delivered || delivering;
    const bool withAddress = delivering || (delivered && goesHome(p));
    topView_->setHidden(!banded);
    // The band draws its own lower line, so the panel's top line is needed only when there is no
    // band.
    topLine_->setHidden(banded);
    stateLabel_->setText(stateText(p));
    // Here y is the running top of the next visible panel. For a parcel delivered to the door it
    // goes from the band's height past four rows straight to the gap; for one not yet booked it
    // starts at 0 and passes three rows and the buttons.
    double y = banded ? kBandHeight : 0;
    setTop(*detailView_, y);
    setHeight(*detailView_, (withAddress ? 4 : 3) * kRowHeight);
    expressLabel_->setHidden(!withAddress);
    addressLine_->setHidden(!withAddress);
    y += height(*detailView_);
    buttonView_->setHidden(delivered);
    if (!delivered) {
        setTop(*buttonView_, y);
        y += kButtonBarHeight;
        // The title depends on the same state that leftAction tests, so the two must change
        // together.
        leftButton_->setTitle(delivering ? texts::contactSteward : texts::bookVisit);
    }
    setTop(*spaceView_, y);
}

// Reads the state at the moment of the tap. A parcel being delivered leads to the steward, any
// other to the booking form. The tap is dropped if the delegate is gone or no parcel is set.
void ZOPPostCell::leftAction() {
    auto delegate = delegate_.lock();
    if (!delegate || !post_) return;
    if (post_->state == kDelivering) {
        delegate->contactSteward(post_);
    } else {
        delegate->yuyue(post_);
    }
}

void ZOPPostCell::rightAction() {
    if (auto delegate = delegate_.lock(); delegate && post_) delegate->signPackage(post_);
}
