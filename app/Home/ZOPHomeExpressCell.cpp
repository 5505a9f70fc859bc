/*
 * Measures and draws an address row from a value that holds either a saved address or a point. The
 * height comes from a static function that needs no cell, so measuring and drawing share the
 * helpers for font and width and the same line limit. setData first hides the views that belong to
 * one kind of row, then passes the value to the matching show method, which reveals and places its
 * own. The bottom line and the button serve both kinds and are only moved.
 */
#include "app/Home/ZOPHomeExpressCell.h"

#include <cmath>

#include "app/Foundation/Categories/NSAttributedString+Common.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Shared/ZOPExpressLabel.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kLeft = 20;
constexpr double kNameTop = 10;
constexpr double kNameWidth = 80;
constexpr double kNameHeight = 18;
constexpr double kGap = 5;
constexpr double kMobileWidth = 120;
constexpr double kMarkWidth = 23;
constexpr double kMarkHeight = 12;
constexpr double kAddressHeight = 40;
// Subtracted from the screen width when a mark is shown. At 375 the address is 210 wide and runs
// from 48 to 258; without a mark it is 245 wide and runs from 20 to 265. Both end before the
// button, which starts at 300.
constexpr double kMarkedNarrower = 165;
constexpr double kPlainNarrower = 130;
constexpr double kButtonSide = 25;
constexpr double kButtonRightInset = 50;
constexpr double kLineGap = 12;
// All of an address row except its text: 10 above the name, 18 for the name, 4 down to the address
// and 12 below it. Changing one of these distances means changing this sum.
constexpr double kHeightAddition = 44;
// Half of kPointHeight, so the button is centred in a point's row.
constexpr double kPointButtonCenter = 26;
constexpr unsigned kAddressLines = 2;

// Used for both measuring and drawing; a font set in only one place would make the row height
// disagree with the text.
ui::AttributedString addressText(const std::string& text) {
    ui::TextAttributes attributes;
    attributes.font = theme::font(11);
    return ui::AttributedString(text, attributes);
}

double addressWidth(std::int64_t expressType) {
    return ui::Screen::bounds().width() -
           (ZOPExpressLabel::hasImage(expressType) ? kMarkedNarrower : kPlainNarrower);
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double fontSize, const ui::Color& color) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setFont(theme::font(fontSize));
    made->setTextColor(color);
    return made;
}

}  // namespace

ZOPHomeExpressCell::ZOPHomeExpressCell(std::string reuseIdentifier)
    : ui::TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    ui::View& content = contentView();
    nameL_ = label(ui::Rect(kLeft, kNameTop, kNameWidth, kNameHeight), 14, theme::darkText());
    content.addSubview(nameL_);
    mobileL_ =
        label(ui::Rect(right(*nameL_) + kGap, kNameTop, kMobileWidth, kNameHeight), 14, theme::darkText());
    content.addSubview(mobileL_);
    markV_ = std::make_shared<ui::ImageView>(ui::Rect(kLeft, bottom(*nameL_) + 3, kMarkWidth, kMarkHeight));
    content.addSubview(markV_);
    adressL_ =
        label(ui::Rect(right(*markV_) + kGap, bottom(*nameL_) + 4, w - kMarkedNarrower, kAddressHeight), 11,
              theme::greyText());
    adressL_->setNumberOfLines(static_cast<int>(kAddressLines));
    content.addSubview(adressL_);

    selectBtn_ = std::make_shared<ui::Button>(
        ui::Rect(w - kButtonRightInset - kButtonSide, 28 - kButtonSide / 2, kButtonSide, kButtonSide));
    selectBtn_->setImage(ui::Image::named(kSelectedImage), ui::Selected);
    // The button is only an indicator: touches pass it by, so a tap there can still choose the
    // row.
    selectBtn_->setUserInteractionEnabled(false);
    content.addSubview(selectBtn_);
    selectL_ = label(ui::Rect(left(*selectBtn_) - 100, 10, 100, 30), 14, theme::yellow());
    selectL_->setText(kCompleteText);
    content.addSubview(selectL_);
    // Takes the room left of the invitation: at a width of 375 the button starts at 300, the
    // invitation at 200, and this label runs from 20 to 200.
    commiuntyL_ = label(ui::Rect(kLeft, 10, left(*selectL_) - kLeft, 30), 14, theme::darkText());
    content.addSubview(commiuntyL_);
    line_ = lineWithWidth(w - 40, theme::hairline());
    content.addSubview(line_);
}

double ZOPHomeExpressCell::RQCellHeightWithModel(const std::any& model) {
    if (const auto* express = std::any_cast<ZOPExpress>(&model)) {
        // The same width as the row lays the text out in, so a type without a mark is not counted narrower.
        return sizeWithMaxWidth(addressText(express->express), addressWidth(express->express_type),
                                kAddressLines)
                   .height +
               kHeightAddition;
    }
    // A point's row has a fixed height, as its name does not wrap: the label's bottom at 40 plus
    // the 12-point gap gives 52.
    if (std::any_cast<ZOPPoi>(&model) != nullptr) return kPointHeight;
    return 0;
}

void ZOPHomeExpressCell::setData(const std::any& model) {
    // Cells are reused, so what the previous row showed must be hidden first. A value of neither
    // type leaves these views hidden.
    for (ui::View* view :
         {static_cast<ui::View*>(markV_.get()), static_cast<ui::View*>(nameL_.get()),
          static_cast<ui::View*>(mobileL_.get()), static_cast<ui::View*>(adressL_.get()),
          static_cast<ui::View*>(commiuntyL_.get()), static_cast<ui::View*>(selectL_.get())}) {
        view->setHidden(true);
    }
    if (const auto* express = std::any_cast<ZOPExpress>(&model)) {
        showExpress(*express);
    } else if (const auto* poi = std::any_cast<ZOPPoi>(&model)) {
        showPoi(*poi);
    }
}

void ZOPHomeExpressCell::showExpress(const ZOPExpress& express) {
    nameL_->setHidden(false);
    mobileL_->setHidden(false);
    adressL_->setHidden(false);
    nameL_->setText(express.name);
    nameL_->sizeToFit();
    // Only the fitted width is kept. The fixed top and height keep the name level with the phone
    // number, which follows it 5 points to the right.
    nameL_->setFrame(ui::Rect(kLeft, kNameTop, nameL_->frame().width(), kNameHeight));
    mobileL_->setText(express.mobile);
    setLeft(*mobileL_, right(*nameL_) + kGap);

    const bool marked = ZOPExpressLabel::hasImage(express.express_type);
    markV_->setHidden(!marked);
    ZOPExpressLabel::showIn(*markV_, express.express_type);
    const double width = addressWidth(express.express_type);
    const ui::AttributedString text = addressText(express.express);
    const double height = sizeWithMaxWidth(text, width, kAddressLines).height;
    adressL_->setAttributedText(text);
    // The name's bottom is 28, so the address starts at 32. A text 30 high ends at 62 and the
    // line's bottom comes to 74, which is also the row's height of 30 + 44.
    adressL_->setFrame(ui::Rect(marked ? right(*markV_) + kGap : kLeft, bottom(*nameL_) + 4, width, height));
    setCenterY(*markV_, adressL_->frame().midY());
    setBottom(*line_, bottom(*adressL_) + kLineGap);
    // Works out the middle from the text height instead of the cell's own frame: for a text 30
    // high it is (30 + 44) / 2 = 37.
    setCenterY(*selectBtn_, (std::ceil(height) + kHeightAddition) / 2);
}

void ZOPHomeExpressCell::showPoi(const ZOPPoi& poi) {
    commiuntyL_->setHidden(false);
    selectL_->setHidden(false);
    commiuntyL_->setText(poi.name);
    setBottom(*line_, bottom(*commiuntyL_) + kLineGap);
    setCenterY(*selectBtn_, kPointButtonCenter);
}
