#include "app/Orders/ZOPReasonSheet.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPHouseStyle.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"

namespace {
constexpr double kButtonTop = 10;
constexpr double kButtonWidth = 30;
constexpr double kButtonHeight = 35;
constexpr double kButtonInset = 10;
constexpr double kFontSize = 15;
}  // namespace

ZOPReasonSheet::ZOPReasonSheet(ui::Size size, std::vector<std::string> reasons, Confirm confirm)
    : ui::View(ui::Rect(0, 0, size.width, size.height)),
      reasons_(std::move(reasons)),
      confirm_(std::move(confirm)) {
    setBackgroundColor(ui::Color::clear());
    const double w = size.width;
    restTop_ = size.height * 0.5;

    pickerView_ =
        std::make_shared<ui::PickerView>(ui::Rect(0, size.height - kPickerHeight, w, kPickerHeight));
    pickerView_->setBackgroundColor(ui::Color::rgb255(234, 234, 234));
    pickerView_->setShowsSelectionIndicator(true);
    pickerView_->setDataSource(this);
    pickerView_->setDelegate(this);
    addSubview(pickerView_);

    barView_ = std::make_shared<ui::View>(ui::Rect(0, top(*pickerView_) - kBarHeight, w, kBarHeight));
    barView_->setBackgroundColor(ui::Color::white());
    barView_->addSubview(lineWithWidth(w, ZOPHouseStyle::accentColor()));
    cancelButton_ = barButton(kCancelTitle, kButtonInset);
    cancelButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { close(); });
    confirmButton_ = barButton(kConfirmTitle, w - kButtonInset - kButtonWidth);
    confirmButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { selectPicker(); });
    addSubview(barView_);

    coverView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, top(*barView_)));
    coverView_->setBackgroundColor(ui::Color::clear());
    coverView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) close();
        }));
    addSubview(coverView_);
    setTop(*this, restTop_);
}

ZOPReasonSheet::~ZOPReasonSheet() {
    pickerView_->setDataSource(nullptr);
    pickerView_->setDelegate(nullptr);
}

std::shared_ptr<ui::Button> ZOPReasonSheet::barButton(const std::string& title, double x) {
    auto button = std::make_shared<ui::Button>(ui::Rect(x, kButtonTop, kButtonWidth, kButtonHeight));
    button->setTitle(title);
    button->titleLabel().setFont(ui::Font::system(kFontSize));
    button->setTitleColor(ZOPHouseStyle::bodyTextColor());
    barView_->addSubview(button);
    return button;
}

void ZOPReasonSheet::showIn(ui::View& parent) {
    parent.addSubview(sharedFromThis());
    const double bottomEdge = parent.bounds().height();
    ui::ViewAnimation::animate(kSlideDuration, [this, bottomEdge] { setBottom(*this, bottomEdge); });
}

void ZOPReasonSheet::close() {
    auto self = sharedFromThis();
    ui::ViewAnimation::animate(
        kSlideDuration, [this] { setTop(*this, restTop_); }, [self](bool) { self->removeFromSuperview(); });
}

void ZOPReasonSheet::selectPicker() {
    const std::int64_t row = pickerView_->selectedRowInComponent(0);
    if (confirm_ && row >= 0 && row < static_cast<std::int64_t>(reasons_.size())) confirm_(row);
    close();
}

std::int64_t ZOPReasonSheet::numberOfComponentsInPickerView(ui::PickerView&) {
    return 1;
}

std::int64_t ZOPReasonSheet::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t) {
    return static_cast<std::int64_t>(reasons_.size());
}

std::optional<double> ZOPReasonSheet::pickerViewWidthForComponent(ui::PickerView&, std::int64_t) {
    return width(*this) - 20;
}

std::optional<double> ZOPReasonSheet::pickerViewRowHeightForComponent(ui::PickerView&, std::int64_t) {
    return kRowHeight;
}

std::optional<std::string> ZOPReasonSheet::pickerViewTitleForRow(ui::PickerView&, std::int64_t row,
                                                                 std::int64_t) {
    if (row < 0 || row >= static_cast<std::int64_t>(reasons_.size())) return std::nullopt;
    return reasons_[static_cast<std::size_t>(row)];
}
