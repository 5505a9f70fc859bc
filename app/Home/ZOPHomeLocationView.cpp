/*
 * Runs the address drop-down from building to removal. setExpressArray decides which row is the
 * current one, moves it to the front and fits the card to the rows; show then slides the card in,
 * so it should come after. Rows are kept as values of two types, and the type of the tapped one
 * decides which delegate method is called. Row choices, the new-address button, outside taps and
 * the escape gesture all end in removeFromSuperview, which tells the delegate and animates before
 * the view really goes.
 */
#include "app/Home/ZOPHomeLocationView.h"

#include <algorithm>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPHomeExpressCell.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Touch.h"

namespace {

constexpr double kCardInset = 20;
// The card comes to rest this far above the screen's top edge, so the gap over the head stays out
// of sight.
constexpr double kHeadTop = 3;
constexpr double kHeadHeight = 80;
constexpr double kButtonHeight = 45;

}  // namespace

// The delegate is a plain pointer that the view does not own: it may be null, but otherwise it
// must outlive the view.
ZOPHomeLocationView::ZOPHomeLocationView(ZOPHomeLocationViewDelegate* delegate)
    : ui::View(ui::Screen::bounds()), delegate_(delegate) {
    auto tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& recognizer) {
        if (recognizer.state() == ui::GestureState::Ended) removeFromSuperview();
    });
    // Without this the recognizer would not ask gestureRecognizerShouldReceiveTouch, and taps
    // inside the card would close it too.
    tap->setDelegate(this);
    addGestureRecognizer(tap);
    buildContent();
}

ZOPHomeLocationView::~ZOPHomeLocationView() = default;

void ZOPHomeLocationView::buildContent() {
    const double cardWidth = ui::Screen::bounds().width() - 2 * kCardInset;
    const ui::Color separator = theme::hairline();
    locationView_ = std::make_shared<ui::View>(ui::Rect(kCardInset, 0, cardWidth, kCardBaseHeight));
    locationView_->setBackgroundColor(theme::dim(0.5));
    locationView_->setClipsToBounds(true);
    locationView_->layer().setCornerRadius(4);
    addSubview(locationView_);

    headView_ = std::make_shared<ui::View>(ui::Rect(0, kHeadTop, cardWidth, kHeadHeight));
    headView_->setBackgroundColor(ui::Color::white());
    locationView_->addSubview(headView_);
    const ui::Image pin = ui::Image::named(kPinImage);
    auto pinView = std::make_shared<ui::ImageView>(pin);
    pinView->setFrame(ui::Rect((cardWidth - pin.size().width) / 2, 8, pin.size().width, pin.size().height));
    headView_->addSubview(pinView);
    auto hint = std::make_shared<ui::Label>(ui::Rect(0, bottom(*pinView) + 5, cardWidth, 20));
    hint->setText(kHint);
    hint->setFont(theme::font(11));
    hint->setTextColor(theme::greyText());
    hint->setTextAlignment(ui::TextAlignment::Center);
    headView_->addSubview(hint);
    auto headLine = lineWithWidth(cardWidth, separator);
    setBottom(*headLine, kHeadHeight);
    headView_->addSubview(headLine);

    // Has no height until setExpressArray has measured the rows. The head ends at 83 and the
    // button takes 45, which makes up the card's base height of 128.
    tableView_ = std::make_shared<ui::TableView>(ui::Rect(0, bottom(*headView_), cardWidth, 0));
    tableView_->setBackgroundColor(ui::Color::white());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->registerCell(RQIdentifier<ZOPHomeExpressCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPHomeExpressCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    locationView_->addSubview(tableView_);

    selectAdressBtn_ =
        std::make_shared<ui::Button>(ui::Rect(0, bottom(*tableView_), cardWidth, kButtonHeight));
    selectAdressBtn_->setBackgroundColor(ui::Color::white());
    selectAdressBtn_->setTitle(std::string(kSelectNewText));
    selectAdressBtn_->titleLabel().setFont(theme::font(15));
    selectAdressBtn_->setTitleColor(theme::yellow());
    selectAdressBtn_->addSubview(lineWithWidth(cardWidth, separator));
    selectAdressBtn_->addAction(ui::TouchUpInside, [this](ui::Control&) { selectNewPoi(); });
    locationView_->addSubview(selectAdressBtn_);

    backgroudV_ = std::make_shared<ui::View>(bounds());
    backgroudV_->setBackgroundColor(theme::dim(0.5));
    // Placed under the card, so it dims the page behind without covering the card.
    insertSubviewBelow(backgroudV_, locationView_.get());
}

void ZOPHomeLocationView::setExpressArray(const std::vector<ZOPExpress>& expresses) {
    expressArray_.assign(expresses.begin(), expresses.end());
    poi_ = ZOPSettings::sharedInstance().poi();
    currentExpress_.reset();
    // A value no row can have: when the settings hold no point, the addresses keep their order and
    // none is marked.
    currentRow_ = SIZE_MAX;
    // Clearing poi_ on a match also ends the loop, so the first address at the point wins.
    // Afterwards at most one of poi_ and currentExpress_ is set, and the branches below rely on
    // that.
    for (std::size_t i = 0; poi_ && i < expresses.size(); ++i) {
        if (expresses[i].poi == poi_->poi) {
            currentExpress_ = expresses[i];
            currentRow_ = i;
            poi_.reset();
        }
    }
    if (poi_) {
        expressArray_.insert(expressArray_.begin(), std::any(*poi_));
        currentRow_ = 0;
    } else if (currentExpress_) {
        // Moves the current address to the front and keeps the order of the others: with A, B, C,
        // D and row 2 current, the result is C, A, B, D.
        std::rotate(expressArray_.begin(), expressArray_.begin() + static_cast<std::ptrdiff_t>(currentRow_),
                    expressArray_.begin() + static_cast<std::ptrdiff_t>(currentRow_) + 1);
        currentRow_ = 0;
    }

    double rowsHeight = 0;
    // Only the first three rows count towards the card. A point of 52 and two addresses of 74 give
    // 200, so the card is 328 high and the button starts at 283, right under the table.
    for (std::size_t i = 0; i < std::min(expressArray_.size(), kVisibleRows); ++i) {
        rowsHeight += ZOPHomeExpressCell::RQCellHeightWithModel(expressArray_[i]);
    }
    const double cardHeight = kCardBaseHeight + rowsHeight;
    setHeight(*locationView_, cardHeight);
    setHeight(*tableView_, cardHeight - kCardBaseHeight);
    setBottom(*selectAdressBtn_, cardHeight);
    tableView_->reloadData();
}

bool ZOPHomeLocationView::isCurrent(std::size_t row) const {
    return row == currentRow_;
}

void ZOPHomeLocationView::show() {
    closing_ = false;
    // Starts with the card just above the screen, which depends on its height being final.
    setBottom(*locationView_, 0);
    backgroudV_->setAlpha(0);
    if (delegate_ != nullptr) delegate_->homeLocationViewShow();
    ui::ViewAnimation::animate(kAnimationSeconds, [this] {
        setTop(*locationView_, -kHeadTop);
        backgroudV_->setAlpha(1);
    });
}

void ZOPHomeLocationView::removeFromSuperview() {
    // A second call while the card is sliding out is ignored, so the delegate hears of the closing
    // once. show clears the flag again.
    if (closing_) return;
    closing_ = true;
    backgroudV_->setAlpha(1);
    setTop(*locationView_, -kHeadTop);
    // Keeps the view alive until the animation ends, even if the delegate lets go of it in the
    // call below. The view must therefore be owned by a shared pointer.
    auto self = sharedFromThis();
    if (delegate_ != nullptr) delegate_->homeLocationViewRemove();
    // The completion step names the base class's method on purpose: a plain call would come back
    // to this override and stop at the closing flag, leaving the view in place.
    ui::ViewAnimation::animate(
        kAnimationSeconds,
        [this] {
            backgroudV_->setAlpha(0);
            setBottom(*locationView_, 0);
        },
        [self](bool) { self->ui::View::removeFromSuperview(); });
}

bool ZOPHomeLocationView::accessibilityPerformEscape() {
    removeFromSuperview();
    return true;
}

std::int64_t ZOPHomeLocationView::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(expressArray_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPHomeLocationView::cellForRow(ui::TableView& table,
                                                                   const ui::IndexPath& path) {
    // The cast holds because this identifier is registered with a factory that makes exactly this
    // cell type.
    auto cell = std::static_pointer_cast<ZOPHomeExpressCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPHomeExpressCell>(), path));
    const auto row = static_cast<std::size_t>(path.row);
    // Set for both outcomes, since a reused cell may still carry the mark of another row.
    cell->selectBtn().setSelected(isCurrent(row));
    // The tick is a picture: the row is read as one address of several, chosen or not.
    ui::setAccessibilityTraits(
        *cell, ui::AccessibilityTraitOption | (isCurrent(row) ? ui::AccessibilityTraitSelected : 0u));
    cell->setData(expressArray_[row]);
    return cell;
}

std::optional<double> ZOPHomeLocationView::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    // The same measure that sized the card, so up to three rows fit the table exactly.
    return ZOPHomeExpressCell::RQCellHeightWithModel(expressArray_[static_cast<std::size_t>(path.row)]);
}

void ZOPHomeLocationView::didSelectRow(ui::TableView&, const ui::IndexPath& path) {
    const std::any& row = expressArray_[static_cast<std::size_t>(path.row)];
    if (delegate_ != nullptr) {
        // A point leads to completing a new address there, a saved address to choosing it. The
        // delegate hears of the choice before it hears of the closing.
        if (const auto* poi = std::any_cast<ZOPPoi>(&row)) {
            delegate_->homeLocationViewAddNewExpressWithPoi(*poi);
        } else if (const auto* express = std::any_cast<ZOPExpress>(&row)) {
            delegate_->homeLocationViewSelectExpressWithExpress(*express);
        }
    }
    removeFromSuperview();
}

void ZOPHomeLocationView::selectNewPoi() {
    // With no delegate the button does nothing and the card stays open, whereas a tapped row
    // closes it either way.
    if (delegate_ == nullptr) return;
    delegate_->homeLocationViewSelectNewPoi();
    removeFromSuperview();
}

bool ZOPHomeLocationView::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&,
                                                              const ui::Touch& touch) {
    // The card is a direct subview, so its frame and the touch are in the same coordinates.
    // Touches on the card are refused here and left to the rows and the button.
    return !locationView_->frame().contains(touch.locationInView(this));
}
