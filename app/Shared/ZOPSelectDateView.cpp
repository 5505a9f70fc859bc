/*
 * Builds the sheet's views once in the constructor, then keeps the day button and the grid in step
 * with the slots, the delivery time and the picked index, whose setters end in refresh. The grid
 * asks this view for its tiles and sends taps to didSelectItem, which marks the tile and passes
 * the index to doneClickIndex. After a delay that turns the slot into two moments with slotOnDay,
 * tells the delegate and hides the sheet. A shared_ptr must own the view before it is shown,
 * hidden or tapped, since those paths use sharedFromThis or weak_from_this.
 */
#include "app/Shared/ZOPSelectDateView.h"

#include <cmath>

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Shared/ZOPSelectDateViewCell.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kDay = 86400.0;
// The lower edge of the time bar, which starts at 144 and is 30 high.
constexpr double kGridTop = 174.0;
// Room for the 10-point left inset and two 120-point tiles, 250 in all, with one point to spare;
// the spacing between the tiles is added on top.
constexpr double kGridWidthBeyondSpacing = 251.0;
const char* const kDayPattern = "yyyy-MM-dd";
const char* const kMomentPattern = "yyyy-MM-dd HH:mm:ss";

ui::Color orange() {
    return theme::priceOrange();
}

// The width scaled from the 375-point design, rounded up in single precision.
double scaled(double points) {
    // On a screen 414 points wide, 60 becomes 66.24 and then 67. The cast to float drops tiny
    // double errors that could otherwise push a whole result up by one point.
    return std::ceil(static_cast<float>(ui::Screen::bounds().width() / 375.0 * points));
}

// Takes only the time of day from the clock value and puts it on the given day. A text that does
// not parse counts as 0.
double momentOnDay(const std::string& day, std::int64_t clock) {
    return LWDateUtil::dateWithString(day + " " + LWDateUtil::dateStringHMSWithSeconds(clock), kMomentPattern)
        .value_or(0.0);
}

}  // namespace

double ZOPSelectDateView::panelLeft() {
    return scaled(60);
}

double ZOPSelectDateView::tileSpacing() {
    return scaled(16);
}

ZOPSelectDateView::ZOPSelectDateView() {
    const ui::Window* window = ui::Window::keyWindow();
    setFrame(window != nullptr ? window->bounds() : ui::Screen::bounds());
    setBackgroundColor(ui::Color::clear());
    ui::setAccessibilityTraits(*this, ui::AccessibilityTraitDialog);
    ui::setAccessibilityLabel(*this, kTitle);

    shadowView_ = std::make_shared<ui::View>(bounds());
    shadowView_->setBackgroundColor(ui::Color::black());
    shadowView_->setAlpha(0);
    shadowView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) hide();
        }));
    addSubview(shadowView_);

    const double x0 = panelLeft();
    // Has to exist before the section bars are made, because sectionBar reads its width.
    backGroundView_ = std::make_shared<ui::View>(ui::Rect(x0, 0, width(*this) - x0, height(*this)));
    backGroundView_->setBackgroundColor(ui::Color::white());
    addSubview(backGroundView_);
    const double panelWidth = width(*backGroundView_);

    auto title = rq_labelWithFrame(ui::Rect(0, 20, panelWidth, 44), theme::font(16), theme::darkText(), 1);
    title->setText(kTitle);
    backGroundView_->addSubview(title);
    backGroundView_->addSubview(sectionBar(64, kDayTitle));
    backGroundView_->addSubview(sectionBar(144, kTimeTitle));

    dayBtn_ = std::make_shared<ui::Button>(ui::Rect(12, 108, 110, 26));
    dayBtn_->layer().setBorderWidth(0.5);
    dayBtn_->layer().setBorderColor(orange());
    dayBtn_->layer().setCornerRadius(4);
    dayBtn_->titleLabel().setFont(theme::font(16));
    dayBtn_->setTitleColor(orange());
    backGroundView_->addSubview(dayBtn_);
    // The delivery day, the one chosen: framed in orange.
    ui::setAccessibilityChoice(*dayBtn_, true);

    const double s = tileSpacing();
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setItemSize(ui::Size{120, 40});
    layout->setMinimumInteritemSpacing(s);
    layout->setSectionInset(ui::EdgeInsets{16, 10, 0, 0});
    collectionView_ = std::make_shared<ui::CollectionView>(
        ui::Rect(0, kGridTop, s + kGridWidthBeyondSpacing, height(*backGroundView_) - kGridTop), layout);
    collectionView_->setBackgroundColor(ui::Color::white());
    collectionView_->registerCellClass<ZOPSelectDateViewCell>(RQIdentifier<ZOPSelectDateViewCell>());
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    backGroundView_->addSubview(collectionView_);
    refresh();
}

ZOPSelectDateView::~ZOPSelectDateView() = default;

std::shared_ptr<ui::View> ZOPSelectDateView::sectionBar(double top, const char* text) const {
    const double panelWidth = width(*backGroundView_);
    auto bar = std::make_shared<ui::View>(ui::Rect(0, top, panelWidth, 30));
    bar->setBackgroundColor(theme::bandGrey());
    bar->addSubview(lineWithWidth(panelWidth, theme::hairline()));
    auto bottomLine = lineWithWidth(panelWidth, theme::hairline());
    setBottom(*bottomLine, 30);
    bar->addSubview(bottomLine);
    auto label = rq_labelWithFrame(ui::Rect(10, 0, panelWidth - 10, 30), theme::font(14), theme::greyText());
    label->setText(text);
    bar->addSubview(label);
    return bar;
}

void ZOPSelectDateView::setExpectTime(std::vector<ZOPFBIExpectTime> slots) {
    expectTime_ = std::move(slots);
    refresh();
}

void ZOPSelectDateView::setDelivery_time(std::int64_t seconds) {
    delivery_time_ = seconds;
    refresh();
}

void ZOPSelectDateView::setIndex(std::int64_t index) {
    index_ = index;
    refresh();
}

void ZOPSelectDateView::refresh() {
    dayBtn_->setTitle(LWDateUtil::dateStringMDWeekWithSeconds(delivery_time_));
    collectionView_->reloadData();
}

void ZOPSelectDateView::show() {
    if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(sharedFromThis());
    // Puts the sheet in its closed state first, shadow clear and panel beyond the right edge, so
    // the slide starts there whatever an earlier showing left behind.
    shadowView_->setAlpha(0);
    setLeft(*backGroundView_, width(*this));
    ui::ViewAnimation::animate(kSlideDuration, [this] {
        shadowView_->setAlpha(0.5);
        setLeft(*backGroundView_, panelLeft());
    });
}

void ZOPSelectDateView::hide() {
    // The completion holds this reference, so the view lives until it has left its superview, even
    // if its other owners let go during the slide.
    auto self = sharedFromThis();
    shadowView_->setAlpha(0.5);
    setLeft(*backGroundView_, panelLeft());
    ui::ViewAnimation::animate(
        kSlideDuration,
        [this] {
            shadowView_->setAlpha(0);
            setLeft(*backGroundView_, width(*this));
        },
        [self](bool) { self->removeFromSuperview(); });
}

// A slot from 22:00 to 02:00 first gets an end 20 hours before its begin; the added day moves it
// to 4 hours after. Equal clock times get the day added too, so such a slot spans 24 hours.
std::pair<double, double> ZOPSelectDateView::slotOnDay(const ZOPFBIExpectTime& slot,
                                                       std::int64_t deliveryTime) {
    const std::string day = LWDateUtil::dateStringWithSeconds(deliveryTime, kDayPattern);
    const double begin = momentOnDay(day, slot.begin_time);
    double end = momentOnDay(day, slot.end_time);
    if (end <= begin) end += kDay;
    return {begin, end};
}

void ZOPSelectDateView::doneClickIndex(std::int64_t index) {
    // The task is tied to a weak reference, so waiting does not keep the view alive. Slots,
    // delivery time and delegate are read when it runs, not at the tap.
    core::MainQueue::after(
        kReportDelay, core::guard(weak_from_this(), [this, index] {
            const auto delegate = delegete_.lock();
            // An index outside the list or a delegate that is gone skips the report, but the sheet
            // still closes.
            if (delegate && index >= 0 && index < static_cast<std::int64_t>(expectTime_.size())) {
                const auto [begin, end] =
                    slotOnDay(expectTime_[static_cast<std::size_t>(index)], delivery_time_);
                delegate->pickerViewDoneWithBeginDate(begin, end, index);
            }
            hide();
        }));
}

std::int64_t ZOPSelectDateView::numberOfItems(ui::CollectionView&, std::int64_t) {
    return static_cast<std::int64_t>(expectTime_.size());
}

std::shared_ptr<ui::CollectionViewCell> ZOPSelectDateView::cellForItem(ui::CollectionView& view,
                                                                       const ui::IndexPath& path) {
    auto cell = std::static_pointer_cast<ZOPSelectDateViewCell>(
        view.dequeueReusableCell(RQIdentifier<ZOPSelectDateViewCell>(), path));
    // Tiles are reused, so the mark is set both ways each time; otherwise one could keep the
    // orange of an earlier slot.
    cell->setPicked(path.item() == index_);
    if (path.item() >= 0 && path.item() < static_cast<std::int64_t>(expectTime_.size())) {
        cell->setTime(expectTime_[static_cast<std::size_t>(path.item())]);
    }
    return cell;
}

void ZOPSelectDateView::didSelectItem(ui::CollectionView& view, const ui::IndexPath& path) {
    // Written directly, since setIndex would also redo the day title, which a tap leaves as it is.
    // It comes before the reload so that cellForItem sees the new mark.
    index_ = path.item();
    view.reloadData();
    doneClickIndex(path.item());
}

bool ZOPSelectDateView::accessibilityPerformEscape() {
    hide();
    return true;
}
