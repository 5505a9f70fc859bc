/*
 * Builds the shop row once, as three stacked bands for the head, the address and the buttons, then
 * refills it for each item. Taps on the two upper bands and on the buttons end in comeShop(),
 * contactShop() or shopLocation(), which pass the item last given to show() to the delegate. Views
 * are created only in the constructor; show() changes texts, the picture and widths, so it can run
 * again on the same cell.
 */
#include "app/Goods/ZOPShopDetailCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Screen.h"

namespace {

// The three bands stack to 75 + 40 + 60 = 175, the row's kHeight. A change to one of them has to
// be carried over to that constant.
constexpr double kHeadHeight = 75.0;
constexpr double kLocationHeight = 40.0;
constexpr double kButtonBandHeight = 60.0;
// Shared by the distance label and by the measuring in show(); with two different sizes the
// measured width would not fit the drawn text.
constexpr double kDistanceFontSize = 13.0;

std::shared_ptr<ui::View> hairline(double x, double y, double width) {
    auto line = lineWithWidth(width, theme::hairline());
    line->setFrame(ui::Rect(x, y, width, theme::kHairline));
    return line;
}

}  // namespace

ZOPShopDetailCell::ZOPShopDetailCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto& content = contentView();

    backView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeadHeight));
    backView_->setBackgroundColor(ui::Color::clear());
    backView_->addSubview(hairline(0, 0, w));
    content.addSubview(backView_);
    shopHeadImageView_ = rq_imageViewWithFrame(ui::Rect(12, 12, 50, 50));
    shopHeadImageView_->layer().setCornerRadius(25);
    backView_->addSubview(shopHeadImageView_);
    // The picture ends at 62, so the name starts at 72 and its w - 82 width leaves 10 points at
    // the right. show() narrows it again to make room for the distance.
    shopNameLabel_ = rq_labelWithFrame(ui::Rect(right(*shopHeadImageView_) + 10, 0, w - 82, kHeadHeight),
                                       theme::boldFont(15), theme::darkText());
    shopNameLabel_->setNumberOfLines(2);
    backView_->addSubview(shopNameLabel_);
    // Starts with no width at the right margin, because the width depends on the text; show() sets
    // both the width and the left edge.
    shopDistanceLabel_ = rq_labelWithFrame(ui::Rect(w - 10, 0, 0, kHeadHeight),
                                           theme::font(kDistanceFontSize), theme::priceOrange(), 2);
    backView_->addSubview(shopDistanceLabel_);

    locationView_ = std::make_shared<ui::View>(ui::Rect(0, kHeadHeight, w, kLocationHeight));
    locationView_->setBackgroundColor(ui::Color::clear());
    locationView_->addSubview(hairline(12, 0, w - 12));
    content.addSubview(locationView_);
    mapLink_ = std::make_shared<JTImageLabel>(ui::Rect(0, 0, 0, kLocationHeight));
    mapLink_->setImageRight(true);
    mapLink_->setSpace(3);
    mapLink_->imageView().setImage(ui::Image::named("icon_right_more"));
    mapLink_->textLabel().setText("查看地图");
    mapLink_->textLabel().setFont(theme::font(12));
    mapLink_->textLabel().setTextColor(theme::greyText());
    // The link takes its natural size before it is placed, since its width fixes both its own
    // position and the space left for the address. The address starts at 10 and is w - 16 - link
    // wide, so it ends exactly where the link begins.
    mapLink_->sizeToFit();
    setRight(*mapLink_, w - 6);
    locationView_->addSubview(mapLink_);
    shopLocationLabel_ =
        std::make_shared<JTImageLabel>(ui::Rect(10, 0, w - 16 - width(*mapLink_), kLocationHeight));
    shopLocationLabel_->setSpace(5);
    shopLocationLabel_->imageView().setImage(ui::Image::named("icon_home_address"));
    shopLocationLabel_->textLabel().setFont(theme::font(12));
    shopLocationLabel_->textLabel().setTextColor(theme::greyText());
    locationView_->addSubview(shopLocationLabel_);

    buttonView_ =
        std::make_shared<ui::View>(ui::Rect(0, kHeadHeight + kLocationHeight, w, kButtonBandHeight));
    buttonView_->setBackgroundColor(ui::Color::white());
    buttonView_->addSubview(hairline(12, 0, w - 12));
    // Drawn one hairline above the band's end, so that it lies inside the band and not below it.
    buttonView_->addSubview(hairline(0, kButtonBandHeight - theme::kHairline, w));
    content.addSubview(buttonView_);
    comeShopButton_ = makeButton(12, "icon_business", "进入店铺");
    comeShopButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { comeShop(); });
    contactShopButton_ = makeButton(right(*comeShopButton_) + 12, "shop_mobel", texts::contactShop);
    contactShopButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { contactShop(); });

    backView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) comeShop();
        }));
    locationView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) shopLocation();
        }));
}

std::shared_ptr<ui::Button> ZOPShopDetailCell::makeButton(double x, const char* image, const char* title) {
    const double w = ui::Screen::bounds().width();
    // The 36 points taken off are the left margin, the gap and the right margin, 12 each. On a
    // 320-point screen each button is 142 wide, and they stand at 12 and 166, ending at 308.
    auto button = std::make_shared<ui::Button>(ui::Rect(x, 13, (w - 36) / 2, 36));
    button->setImage(ui::Image::named(image));
    button->setTitle(std::string(title));
    button->titleLabel().setFont(theme::font(14));
    button->setTitleColor(theme::darkText());
    button->setImageEdgeInsets(ui::EdgeInsets(0, -10, 0, 0));
    button->layer().setBorderWidth(0.6);
    button->layer().setBorderColor(theme::lightGreyText());
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    // The button is added to the button band here, so buttonView_ has to exist before the first
    // call.
    buttonView_->addSubview(button);
    return button;
}

void ZOPShopDetailCell::comeShop() {
    // The delegate is held weakly. Locking it keeps it alive during the call, and a tap after it
    // has gone does nothing. The same holds for the two methods below.
    if (auto delegate = this->delegate()) delegate->comeShop(team_);
}

void ZOPShopDetailCell::contactShop() {
    if (auto delegate = this->delegate()) delegate->contactShop(team_);
}

void ZOPShopDetailCell::shopLocation() {
    if (auto delegate = this->delegate()) delegate->shopLocation(team_);
}

void ZOPShopDetailCell::show(const std::shared_ptr<ZOPTeam>& team) {
    // Kept exactly as given, null included, and that is what the delegate receives; the drawing
    // below reads from item, which is never null.
    team_ = team;
    const ZOPTeam& item = itemOf(team);
    // Stands in for the shop of an item that has none, so the lines below need no null checks.
    static const ZOPPartner noShop;
    const ZOPPartner& shop = item.partner ? *item.partner : noShop;
    const double w = ui::Screen::bounds().width();

    rq_setImageWithURL(*shopHeadImageView_, shop.image, ui::Image::named("default_image1"));

    shopLocationLabel_->textLabel().setText(shop.address);
    shopLocationLabel_->setNeedsLayout();
    shopLocationLabel_->layoutIfNeeded();
    // The address sits a point lower than its layout puts it, once that layout has run.
    std::weak_ptr<ui::View> weakLabel = shopLocationLabel_;
    // The label is captured weakly because the cell may be gone before the main queue gets to this
    // block; then nothing is moved. The cast brings back the type that has textLabel().
    core::MainQueue::async([weakLabel] {
        if (auto label = std::dynamic_pointer_cast<JTImageLabel>(weakLabel.lock())) {
            setTop(label->textLabel(), top(label->textLabel()) + 1);
        }
    });

    const std::string distance = ZOPResidentState::distance(shop);
    // An empty distance counts as zero width, which gives its space back to the name.
    const double d = distance.empty() ? 0.0 : theme::font(kDistanceFontSize).widthOfText(distance);
    if (!distance.empty()) {
        shopDistanceLabel_->setHidden(false);
        shopDistanceLabel_->setText(distance);
        // On a 320-point screen with a 40-point distance, the label runs from 270 to 310. The name
        // gets 320 - 20 - 62 - 40 = 198 points from 72, and so ends at 270 where the distance
        // starts.
        setWidth(*shopDistanceLabel_, d);
        setLeft(*shopDistanceLabel_, w - 10 - d);
        shopDistanceLabel_->setNeedsLayout();
    } else {
        // Both branches set the hidden flag, since the cell may still carry the state of the item
        // shown before.
        shopDistanceLabel_->setHidden(true);
    }
    setWidth(*shopNameLabel_, w - 20 - 62 - d);
    shopNameLabel_->setText(shop.title);
}
