/*
 * Shows how far locating has come and turns a fix, or a choice by hand, into a point for the
 * result block. Changes of DCLocationManager arrive in onDCLocationManagerStateChanged, which
 * either redraws through refreshUI or, on a fix, starts getNearestPoi: a place search followed by
 * a server check. The manual way runs from the city list through the map picker to pickedByHand.
 * Both ways store pickedPoi_ and then end in pressConfirm, which calls the block.
 */
#include "app/Location/ZOPStartLocationViewController.h"

#include <cmath>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Location/ZOPCityViewController.h"
#include "app/Location/ZOPMapPickerViewController.h"
#include "app/Location/ZOPMapSearchManager.h"
#include "app/Manager/DCLocationManager.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kYellow = theme::yellow();
const ui::Color kLightGrey = theme::lightGreyText();

// The picture name and the two texts that refreshUI shows for one state.
struct StateLook {
    const char* picture;
    const char* title;
    const char* description;
};

const StateLook* lookOf(std::int64_t state) {
    // Indexed by state, so the rows must keep the order of the kState constants: 0 locating, 1
    // served, 2 failed, 3 not served. The table is static, which keeps the returned pointer valid
    // after the call.
    static const StateLook looks[] = {
        {"locate_building", ZOPStartLocationViewController::kLocatingText, "正在定位，请耐心等待..."},
        {"locate_building", "定位成功", ""},
        {"locate_fail", ZOPStartLocationViewController::kFailedText,
         "您的系统定位服务可能关闭了\n请打开定位服务后重新定位或手动选择"},
        {"locate_building", "建设中",
         "您当前定位的地点可能处于建设中\n如果要改变定位请尝试重新定位或手动定位"},
    };
    // A number outside the table gives null, and refreshUI then leaves the screen as it is.
    if (state < 0 || state > 3) return nullptr;
    return &looks[state];
}

}  // namespace

ui::AttributedString ZOPStartLocationViewController::attrStringFromString(const std::string& text) {
    ui::TextAttributes attributes;
    attributes.font = theme::font(12);
    attributes.alignment = ui::TextAlignment::Center;
    attributes.lineSpacing = 8;
    return ui::AttributedString(text, attributes);
}

void ZOPStartLocationViewController::buildTitleView() {
    setTitle(kFailedText);
    // Kept in a member because refreshUI takes the view off the navigation bar and puts it back
    // whenever locating starts again.
    locatingView_ = std::make_shared<ui::View>(ui::Rect(0, 0, 120, 44));
    auto label = std::make_shared<ui::Label>(ui::Rect(35, 0, 76, 44));
    label->setFont(theme::font(17));
    label->setTextColor(theme::darkText());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText("正在定位");
    locatingView_->addSubview(label);
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
    spinner->setCenter(ui::Point(22, 22));
    spinner->startAnimating();
    locatingView_->addSubview(spinner);
    navigationItem().setTitleView(locatingView_);
}

void ZOPStartLocationViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    buildTitleView();
    view()->setBackgroundColor(ui::Color::white());

    const double width = view()->bounds().width();
    const double scale = width / 375.0;
    // Sizes are drawn for a 375 wide screen and rounded up to whole points: 37 becomes ceil(31.57)
    // = 32 at a width of 320.
    auto scaled = [scale](double value) { return std::ceil(value * scale); };

    stateImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("locate_fail"));
    stateImageView_->sizeToFit();
    const double imageWidth = stateImageView_->frame().width();
    const double imageHeight = stateImageView_->frame().height();
    stateImageView_->setFrame(ui::Rect((width - imageWidth) / 2, scaled(60), imageWidth, imageHeight));
    view()->addSubview(stateImageView_);

    const double imageBottom = scaled(60) + imageHeight;
    // The label is 30 high, so subtracting 15 puts its centre 30 below the picture.
    stateLabel_ = std::make_shared<ui::Label>(ui::Rect((width - 100) / 2, imageBottom + 30 - 15, 100, 30));
    stateLabel_->setFont(theme::font(18));
    stateLabel_->setTextColor(theme::greyText());
    stateLabel_->setTextAlignment(ui::TextAlignment::Center);
    stateLabel_->setText(kLocatingText);
    // Where locating stands, then why: the keyboard stops at both, so a screen reader reads them.
    ui::setAccessibilityTraits(*stateLabel_, ui::AccessibilityTraitSummaryElement);
    view()->addSubview(stateLabel_);

    const double stateBottom = stateLabel_->frame().maxY();
    // Same pattern: half of the height of 44 is taken off, which centres the label 34 below the
    // state label. Two lines are enough for the longest descriptions, which break once.
    descLabel_ = std::make_shared<ui::Label>(ui::Rect(45, stateBottom + 34 - 22, width - 90, 44));
    descLabel_->setFont(theme::font(13));
    descLabel_->setTextColor(kLightGrey);
    descLabel_->setNumberOfLines(2);
    ui::setAccessibilityTraits(*descLabel_, ui::AccessibilityTraitSummaryElement);
    view()->addSubview(descLabel_);

    const double buttonTop = descLabel_->frame().maxY() + scaled(32);
    // At a width of 375 each button gets (375 - 131) / 2 = 122. The left one spans 50 to 172 and
    // the right one starts at 375 - 50 - 122 = 203, which leaves 31 between them.
    const double buttonWidth = (width - scaled(130.5)) / 2;
    const double buttonHeight = scaled(37);
    const double inset = scaled(50);
    reLocateBtn_ = std::make_shared<ui::Button>(ui::Rect(inset, buttonTop, buttonWidth, buttonHeight));
    reLocateBtn_->setTitle("重新定位");
    reLocateBtn_->setTitleColor(kYellow);
    reLocateBtn_->titleLabel().setFont(theme::font(15));
    reLocateBtn_->layer().setBorderWidth(1);
    reLocateBtn_->layer().setBorderColor(kYellow);
    reLocateBtn_->layer().setCornerRadius(4);
    // The screen owns the button, so the action gets only a weak pointer back; a shared one would
    // make the two keep each other alive.
    reLocateBtn_->addAction(ui::TouchUpInside,
                            core::guard(weak_from_this(), [this](auto&&...) { pressRelocate(); }));
    view()->addSubview(reLocateBtn_);

    userPickBtn_ = std::make_shared<ui::Button>(
        ui::Rect(width - inset - buttonWidth, buttonTop, buttonWidth, buttonHeight));
    userPickBtn_->setTitle("手动选择");
    userPickBtn_->setTitleColor(ui::Color::white());
    userPickBtn_->setBackgroundColor(kYellow);
    userPickBtn_->titleLabel().setFont(theme::font(15));
    userPickBtn_->layer().setCornerRadius(5);
    userPickBtn_->addAction(ui::TouchUpInside,
                            core::guard(weak_from_this(), [this](auto&&...) { pressUserPick(); }));
    view()->addSubview(userPickBtn_);

    // The observer below hears only later changes, so the state the manager already has is applied
    // by hand. Locating is started only when it isn't running yet.
    onDCLocationManagerStateChanged();
    auto& location = DCLocationManager::sharedLocationManager();
    if (location.state() != DCLocationManager::kStateLocating) location.startLocation();
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        DCLocationManager::kStateChanged,
        core::guard(weak_from_this(), [this](auto&&...) { onDCLocationManagerStateChanged(); })));
}

void ZOPStartLocationViewController::onDCLocationManagerStateChanged() {
    // The manager's number is taken over unchanged, so its values have to match this class's
    // kState constants.
    state_ = DCLocationManager::sharedLocationManager().state();
    if (state_ == kStateServed) {
        // A fix alone doesn't redraw the screen: whether it ends as served or not served is known
        // only after the server check, which calls refreshUI itself.
        getNearestPoi();
    } else {
        refreshUI();
    }
}

void ZOPStartLocationViewController::getNearestPoi() {
    const auto& location = DCLocationManager::sharedLocationManager().location();
    if (!location) return;
    ZOPMapSearchManager::sharedManager().getPOIWithLocation(
        *location, "", ZOPMapSearchManager::kKindAll, 0,
        core::guard(weak_from_this(), [this](const std::vector<services::Place>& places, std::int64_t) {
            if (places.empty()) {
                hudPostTip(*view(), texts::noSearchResults);
                return;
            }
            // The first place of the search result counts as the nearest; the others are not tried
            // if the server turns it down.
            bag().add(ZOPMapSearchManager::sharedManager().checkIsPoiAllow(
                places.front(), 0,
                core::guard(weak_from_this(), [this](bool allowed, const std::optional<ZOPPoi>& poi) {
                    // Stored before anything else because pressConfirm hands this point over and
                    // refreshUI takes the title from its name.
                    pickedPoi_ = poi;
                    if (allowed) {
                        state_ = kStateServed;
                        pressConfirm();
                    } else {
                        // Replaces the served state taken from the manager: there is a fix, but
                        // the place found near it isn't served.
                        state_ = kStateNotServed;
                        hudPostTip(*view(), texts::notServed);
                    }
                    refreshUI();
                })));
        }));
}

void ZOPStartLocationViewController::refreshUI() {
    const StateLook* look = lookOf(state_);
    if (!look) return;
    if (state_ == kStateLocating) {
        navigationItem().setTitleView(locatingView_);
    } else {
        navigationItem().setTitleView(nullptr);
        // Served and not served both show the name of the picked place, or an empty title when the
        // check returned none.
        setTitle(state_ == kStateFailed ? std::string(kFailedText)
                 : pickedPoi_           ? pickedPoi_->name
                                        : std::string());
    }
    stateImageView_->setImage(ui::Image::named(look->picture));
    stateLabel_->setText(look->title);
    descLabel_->setAttributedText(attrStringFromString(look->description));
}

void ZOPStartLocationViewController::pressRelocate() {
    // Nothing is drawn here; the look follows when the manager reports its new state.
    DCLocationManager::sharedLocationManager().startLocation(true);
}

void ZOPStartLocationViewController::pressUserPick() {
    ZOPCityViewController::showCitiesWithPresentViewController(
        *this, true, core::guard(weak_from_this(), [this](const ZOPCity& city) {
            // The map point picker takes the city; the list closes itself afterwards.
            auto picker = std::make_shared<ZOPMapPickerViewController>();
            // The city and the block are set before the push, so the picker has both when it
            // appears. Without a navigation controller nothing is pushed.
            picker->setCity(city);
            picker->setPickBlock(
                core::guard(weak_from_this(), [this](const ZOPPoi& poi) { pickedByHand(poi); }));
            if (navigationController()) navigationController()->pushViewController(picker, true);
        }));
}

void ZOPStartLocationViewController::pickedByHand(const ZOPPoi& poi) {
    // state_ and the look stay as they are; the point goes straight to the result block.
    pickedPoi_ = poi;
    pressConfirm();
}

void ZOPStartLocationViewController::pressConfirm() {
    // The owner's block may drop its last reference to this screen while it runs.
    const auto self = shared_from_this();
    // Does nothing until both a block and a point are there, so a check that returned no point
    // ends here quietly.
    if (result_ && pickedPoi_) result_(*pickedPoi_);
}
