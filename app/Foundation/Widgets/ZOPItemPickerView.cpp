#include "app/Foundation/Widgets/ZOPItemPickerView.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPHouseStyle.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr const char* kCancelTitle = "取消";
constexpr const char* kConfirmTitle = "确定";
constexpr double kButtonFontSize = 15.0;
const ui::Rect kCancelFrame{10, 10, 30, 25};
constexpr double kConfirmInsetFromRight = 40.0;
constexpr double kWheelMargin = 20.0;

double screenWidth() {
    return ui::Screen::bounds().width();
}

}  // namespace

ZOPItemPickerView::ZOPItemPickerView()
    : ui::View(ui::Rect(0, 0, screenWidth(), ui::Screen::bounds().height())) {
    createUI();
}

ZOPItemPickerView::~ZOPItemPickerView() {
    pickerView_->setDataSource(nullptr);
    pickerView_->setDelegate(nullptr);
}

void ZOPItemPickerView::createUI() {
    const double w = width(*this);
    const double h = height(*this);

    backView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, h));
    backView_->setBackgroundColor(ui::Color::black());
    backView_->setAlpha(kDimAlpha);
    backView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
            if (tap.state() == ui::GestureState::Ended) tapAction();
        }));
    addSubview(backView_);

    containterView_ = std::make_shared<ui::View>(ui::Rect(0, h - kPanelHeight, w, kPanelHeight));
    containterView_->setBackgroundColor(ui::Color::white());
    addSubview(containterView_);

    pickerView_ =
        std::make_shared<ui::PickerView>(ui::Rect(0, kButtonStripHeight, w, ui::PickerView::kDefaultHeight));
    pickerView_->setBackgroundColor(ui::Color::rgb255(234, 234, 234));
    pickerView_->setShowsSelectionIndicator(true);
    pickerView_->setDataSource(this);
    pickerView_->setDelegate(this);
    containterView_->addSubview(pickerView_);

    buttonView_ = std::make_shared<ui::View>(ui::Rect(0, 0, screenWidth(), kButtonStripHeight));
    buttonView_->setBackgroundColor(ui::Color::white());
    buttonView_->addSubview(lineWithWidth(screenWidth(), ZOPHouseStyle::accentColor()));
    containterView_->addSubview(buttonView_);

    cancleBtn_ = makeButton(kCancelTitle);
    cancleBtn_->setFrame(kCancelFrame);
    cancleBtn_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { cancelPickerView(); });
    buttonView_->addSubview(cancleBtn_);

    selectButton_ = makeButton(kConfirmTitle);
    selectButton_->setFrame(cancleBtn_->frame());
    setLeft(*selectButton_, width(*backView_) - kConfirmInsetFromRight);
    selectButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { selectPicker(); });
    buttonView_->addSubview(selectButton_);
}

std::shared_ptr<ui::Button> ZOPItemPickerView::makeButton(const std::string& title) {
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->titleLabel().setFont(ui::Font::system(kButtonFontSize));
    button->setTitleColor(ZOPHouseStyle::bodyTextColor());
    return button;
}

void ZOPItemPickerView::showWithPickType(std::vector<std::string> types, Block complete) {
    types_ = std::move(types);
    block_ = std::move(complete);
    if (ui::Window* window = ui::Window::keyWindow()) window->addSubview(sharedFromThis());
    const double w = width(*this);
    const double h = height(*this);
    containterView_->setFrame(ui::Rect(0, h, w, kPanelHeight));
    backView_->setAlpha(0);
    ui::ViewAnimation::animate(kSlideDuration, [this, w, h] {
        containterView_->setFrame(ui::Rect(0, h - kPanelHeight, w, kPanelHeight));
        backView_->setAlpha(kDimAlpha);
    });
}

void ZOPItemPickerView::cancelPickerView() {
    const double w = width(*this);
    const double h = height(*this);
    containterView_->setFrame(ui::Rect(0, h - kPanelHeight, w, kPanelHeight));
    backView_->setAlpha(kDimAlpha);
    auto self = sharedFromThis();
    ui::ViewAnimation::animate(
        kSlideDuration,
        [this, w, h] {
            containterView_->setFrame(ui::Rect(0, h, w, kPanelHeight));
            backView_->setAlpha(0);
        },
        [self](bool) { self->removeFromSuperview(); });
}

void ZOPItemPickerView::selectPicker() {
    // The block is the owner's; without one the sheet just closes.
    if (block_) block_(selectIndex_);
    cancelPickerView();
}

void ZOPItemPickerView::tapAction() {
    cancelPickerView();
}

std::int64_t ZOPItemPickerView::numberOfComponentsInPickerView(ui::PickerView&) {
    return 1;
}

std::int64_t ZOPItemPickerView::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t) {
    return static_cast<std::int64_t>(types_.size());
}

std::optional<double> ZOPItemPickerView::pickerViewWidthForComponent(ui::PickerView&, std::int64_t) {
    return screenWidth() - kWheelMargin;
}

std::optional<double> ZOPItemPickerView::pickerViewRowHeightForComponent(ui::PickerView&, std::int64_t) {
    return kRowHeight;
}

std::optional<std::string> ZOPItemPickerView::pickerViewTitleForRow(ui::PickerView&, std::int64_t row,
                                                                    std::int64_t) {
    if (row < 0 || row >= static_cast<std::int64_t>(types_.size())) return std::nullopt;
    return types_[static_cast<std::size_t>(row)];
}

void ZOPItemPickerView::pickerViewDidSelectRow(ui::PickerView&, std::int64_t row, std::int64_t) {
    selectIndex_ = row;
}
