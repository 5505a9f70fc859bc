/*
 * Draws a coupon ticket in two steps. The constructor builds the parts once in their unclaimed
 * look, and setHongbao then refills and recolours those same parts, so it can be called again for
 * another coupon or after a claim. One colour, picked from `obtained`, runs through the borders,
 * strips, amount, title and state, while the threshold line keeps its grey.
 */
#include "app/Shared/ZOPHongBaoView.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kOrange = theme::priceOrange();
const ui::Color kRed = theme::red();
const ui::Color kGrey = theme::greyText();
const ui::Color kClaimedGrey = theme::lightGreyText();

std::shared_ptr<ui::View> ticketPart(const ui::Rect& frame, const ui::Color& border) {
    auto part = std::make_shared<ui::View>(frame);
    part->setBackgroundColor(ui::Color::white());
    part->layer().setCornerRadius(2);
    // The clipping cuts the square strip that createUI adds at the top to the rounded corners.
    part->setClipsToBounds(true);
    part->layer().setBorderWidth(0.5);
    part->layer().setBorderColor(border);
    return part;
}

std::shared_ptr<ui::Layer> topStrip(double width) {
    auto strip = std::make_shared<ui::Layer>();
    strip->setFrame(ui::Rect(0, 0, width, 2));
    strip->setBackgroundColor(kOrange);
    return strip;
}

}  // namespace

ZOPHongBaoView::ZOPHongBaoView(ui::Point origin)
    : ui::View(ui::Rect(origin.x, origin.y, ui::Screen::bounds().width(), RQCellHeight())) {
    createUI();
}

// Any value of `obtained` but 0 counts as claimed. setHongbao makes the same test for the state
// text, so the two must change together.
ui::Color ZOPHongBaoView::colorFor(const ZOPHongBao& hongbao) {
    return hongbao.obtained != 0 ? kClaimedGrey : kOrange;
}

// Reads the width from the bounds, so the frame must be set first. At 320 points the left part
// spans 10 to 210 and the right one 210 to 310, meeting where the dashes run.
void ZOPHongBaoView::createUI() {
    const double w = bounds().width();
    const double h = RQCellHeight();
    leftView_ = ticketPart(ui::Rect(10, 0, w - 120, h), kRed);
    rightView_ = ticketPart(ui::Rect(w - 110, 0, 100, h), kOrange);
    topLeftLayer_ = topStrip(w - 120);
    leftView_->layer().addSublayer(topLeftLayer_);
    topRightLayer_ = topStrip(100);
    rightView_->layer().addSublayer(topRightLayer_);
    addSubview(leftView_);
    addSubview(rightView_);

    // White dashes, 2 on and 2 off, break up the borders along the seam. The layer is added after
    // both parts, else they would cover it.
    dashLayer_ = std::make_shared<ui::ShapeLayer>();
    ui::BezierPath dash;
    dash.moveTo(ui::Point(w - 110, 3));
    dash.lineTo(ui::Point(w - 110, h - 3));
    dashLayer_->setPath(dash);
    dashLayer_->setStrokeColor(ui::Color::white());
    dashLayer_->setLineWidth(2);
    dashLayer_->setLineDashPattern({2, 2});
    layer().addSublayer(dashLayer_);

    moneyLB_ = rq_labelWithFrame(ui::Rect(18, 0, 65, h), std::nullopt, std::nullopt);
    titleLB_ = rq_labelWithFrame(ui::Rect(90, 5, w - 205, 20), theme::font(12), kOrange);
    descLB_ = rq_labelWithFrame(ui::Rect(90, 25, w - 205, 20), theme::font(11), kGrey);
    // The labels are children of the ticket and not of its parts, so rightView_'s frame fits here
    // unchanged.
    stateLB_ = rq_labelWithFrame(rightView_->frame(), theme::boldFont(14), kOrange, 1);
    stateLB_->setText(texts::claimNow);
    for (const auto& label : {moneyLB_, titleLB_, descLB_, stateLB_}) addSubview(label);
}

void ZOPHongBaoView::setHongbao(const ZOPHongBao& hongbao) {
    hongbao_ = hongbao;
    const ui::Color color = colorFor(hongbao);
    stateLB_->setText(hongbao.obtained != 0 ? texts::claimed : texts::claimNow);
    stateLB_->setTextColor(color);
    ui::TextAttributes sign;
    sign.font = theme::priceFont(14);
    sign.color = color;
    // Starting as a copy of `sign`, the amount shares its colour and differs only in font size.
    ui::TextAttributes amount = sign;
    amount.font = theme::priceFont(23);
    ui::AttributedString money("¥ ", sign);
    money.append(ui::AttributedString(hongbao.amount, amount));
    moneyLB_->setAttributedText(money);
    titleLB_->setText(hongbao.title);
    titleLB_->setTextColor(color);
    descLB_->setText("满" + std::to_string(hongbao.threshold) + "可用");
    for (auto* part : {leftView_.get(), rightView_.get()}) part->layer().setBorderColor(color);
    topLeftLayer_->setBackgroundColor(color);
    topRightLayer_->setBackgroundColor(color);
}
