/*
 * Slides a category picker over the key window: a list of the children of category_ and, beside
 * it, a grid of the children of selectedCategory_. showWithOrginY() builds it, sets both
 * categories and shows it. Picking a row changes selectedCategory_ and reloads both parts; picking
 * a tile hands the three levels to the delegate and hides the picker. A tap elsewhere or the
 * escape gesture hides it without a choice. The view is data source and delegate of both parts,
 * and its callbacks read the two categories afresh through child().
 */
#include "app/FlashSale/ZOPFBICategorySelectedView.h"

#include "app/FlashSale/ZOPFBICategoryCollectionHeadView.h"
#include "app/FlashSale/ZOPFBICategoryCollectionViewCell.h"
#include "app/FlashSale/ZOPFBICategoryTableViewViewCell.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"
#include "platform/services/Analytics.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/views/Window.h"

ZOPFBICategorySelectedView::ZOPFBICategorySelectedView(const ui::Rect& frame, double orginY)
    : ui::View(frame), orginY_(orginY) {
    const double w = frame.width();
    // What is left below orginY. The dim layer and the content both start there, so the window
    // above it is not dimmed, though a tap there still closes the picker.
    const double h = frame.height() - orginY;
    setBackgroundColor(ui::Color::clear());
    auto tapRecognizer =
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& recognizer) {
            if (recognizer.state() == ui::GestureState::Ended) tap();
        });
    // Puts gestureRecognizerShouldBegin() in charge, without which this recognizer would also
    // compete for taps on rows and tiles.
    tapRecognizer->setDelegate(this);
    addGestureRecognizer(tapRecognizer);

    backgroundView_ = std::make_shared<ui::View>(ui::Rect(0, orginY, w, h));
    backgroundView_->setBackgroundColor(theme::dim(0.4));
    // Starts invisible for show() to fade in; the strength of the dimming lies in the colour, so
    // the alpha runs from 0 to 1.
    backgroundView_->setAlpha(0);
    addSubview(backgroundView_);

    // Starts one full width off the left edge, the same place hide() returns it to by setting its
    // right edge to 0.
    contentView_ = std::make_shared<ui::View>(ui::Rect(-w, orginY, w, h));
    contentView_->setBackgroundColor(ui::Color::clear());
    addSubview(contentView_);

    // Added first, so it lies behind the list and the grid. It stops short of the right strip,
    // where the dim layer shows through.
    auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, w - kRightStrip, h));
    panel->setBackgroundColor(theme::panelGrey());
    auto divider = lineWithHeight(h - kListTop, theme::hairline());
    setOrigin(*divider, ui::Point(kListWidth - theme::kHairline, kListTop));
    panel->addSubview(divider);
    contentView_->addSubview(panel);

    tableView_ = std::make_shared<ui::TableView>(ui::Rect(0, kListTop, kListWidth, h - kListTop));
    // Clear, so that the grey panel and the divider on it can show from behind.
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setRowHeight(ZOPFBICategoryTableViewViewCell::RQCellHeight());
    tableView_->registerCell(RQIdentifier<ZOPFBICategoryTableViewViewCell>(), [](const std::string&) {
        return std::make_shared<ZOPFBICategoryTableViewViewCell>();
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView_->addSubview(tableView_);

    // Has no action of its own: it lies outside the list and the grid, so a tap on it reaches the
    // view's recognizer and closes the picker.
    rightView_ = std::make_shared<ui::View>(ui::Rect(w - kRightStrip, 0, kRightStrip, h));
    rightView_->setBackgroundColor(ui::Color::clear());
    imageV_ = std::make_shared<ui::ImageView>(ui::Rect(5, (h - 18) / 2, 20, 18));
    imageV_->setImage(ui::Image::named(kBackImage));
    imageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    imageV_->setClipsToBounds(true);
    rightView_->addSubview(imageV_);
    contentView_->addSubview(rightView_);

    const double gridWidth = w - kListWidth - kRightStrip;
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    // A tile is as wide as the grid, which puts one on a line. Its picture is (gridWidth - 30) / 2
    // high, and that equals this height when the list and the strip take 140 together; at a width
    // of 375 it is 102.5.
    layout->setItemSize(ui::Size(gridWidth, (w - 170) / 2));
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    layout->setHeaderReferenceSize(ui::Size(gridWidth, ZOPFBICategoryCollectionHeadView::RQCellHeight()));
    collectionView_ =
        std::make_shared<ui::CollectionView>(ui::Rect(kListWidth, kListTop, gridWidth, h - kListTop), layout);
    collectionView_->setBackgroundColor(ui::Color::white());
    collectionView_->registerCellClass<ZOPFBICategoryCollectionViewCell>(
        RQIdentifier<ZOPFBICategoryCollectionViewCell>());
    collectionView_->registerSupplementaryView(
        ui::CollectionView::kSectionHeader, RQIdentifier<ZOPFBICategoryCollectionHeadView>(),
        [] { return std::make_shared<ZOPFBICategoryCollectionHeadView>(); });
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    contentView_->addSubview(collectionView_);
}

ZOPFBICategorySelectedView::~ZOPFBICategorySelectedView() = default;

std::shared_ptr<ZOPFBICategorySelectedView> ZOPFBICategorySelectedView::showWithOrginY(
    double orginY, const std::shared_ptr<ZOPCategory>& category,
    const std::shared_ptr<ZOPCategory>& selectedCategory,
    std::weak_ptr<ZOPFBICategorySelectedViewDelegate> delegate) {
    ui::Window* window = ui::Window::keyWindow();
    // Callers have to expect null when there is no key window to show the picker in.
    if (window == nullptr) return nullptr;
    // Has to be owned by a shared_ptr, because show() and hide() call sharedFromThis().
    auto picker = std::make_shared<ZOPFBICategorySelectedView>(window->bounds(), orginY);
    // Goes before setCategory(), which falls back to the first child if no selection is there yet
    // and then loads both parts.
    picker->setSelectedCategory(selectedCategory);
    picker->setCategory(category);
    picker->setDelegate(std::move(delegate));
    picker->show();
    return picker;
}

// Gives null for a missing parent or an index out of range, so callers can pass rows on unchecked
// but must handle null.
std::shared_ptr<ZOPCategory> ZOPFBICategorySelectedView::child(const std::shared_ptr<ZOPCategory>& parent,
                                                               std::int64_t index) const {
    if (!parent || index < 0 || static_cast<std::size_t>(index) >= parent->sub.size()) return nullptr;
    return parent->sub[static_cast<std::size_t>(index)];
}

void ZOPFBICategorySelectedView::setCategory(std::shared_ptr<ZOPCategory> category) {
    category_ = std::move(category);
    // A selection already set is kept even if it is not a child of the new category; then no row
    // is marked, yet the grid shows that selection's children.
    if (!selectedCategory_) selectedCategory_ = child(category_, 0);
    reload();
}

// Both parts depend on selectedCategory_: the list for its mark, the grid for its content.
void ZOPFBICategorySelectedView::reload() {
    tableView_->reloadData();
    collectionView_->reloadData();
}

void ZOPFBICategorySelectedView::show() {
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr) return;
    window->addSubview(sharedFromThis());
    // Starts after the view is in the window, moving the content from -w to 0.
    ui::ViewAnimation::animate(kDuration, [this] {
        setLeft(*contentView_, 0);
        backgroundView_->setAlpha(1);
    });
}

void ZOPFBICategorySelectedView::hide() {
    // The completion holds the view weakly, so a waiting animation does not keep it alive, and
    // nothing happens if it has gone by then.
    std::weak_ptr<ui::View> weak = sharedFromThis();
    ui::ViewAnimation::animate(
        kDuration,
        [this] {
            setRight(*contentView_, 0);
            backgroundView_->setAlpha(0);
        },
        [weak](bool) {
            // Removed at the end of the animation and not before, otherwise the slide out would
            // not be seen.
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}

void ZOPFBICategorySelectedView::tap() {
    hide();
}

void ZOPFBICategorySelectedView::selectRow(std::int64_t row) {
    // A row out of range gives null, which empties the grid and sends the event with an empty
    // name.
    selectedCategory_ = child(category_, row);
    services::Analytics::shared().event(kSecondLevelEvent, selectedCategory_ ? selectedCategory_->name : "");
    reload();
}

void ZOPFBICategorySelectedView::selectTile(std::int64_t item) {
    auto third = child(selectedCategory_, item);
    // Without a living delegate neither the choice nor its event is sent, but the picker still
    // closes.
    if (auto delegate = delegate_.lock()) {
        delegate->selecetCategoryWithTopCategory(category_, selectedCategory_, third);
        services::Analytics::shared().event(kThirdLevelEvent, third ? third->name : "");
    }
    hide();
}

// --- List ---

std::int64_t ZOPFBICategorySelectedView::numberOfRows(ui::TableView&, std::int64_t) {
    return category_ ? static_cast<std::int64_t>(category_->sub.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> ZOPFBICategorySelectedView::cellForRow(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
    // The static cast relies on the constructor having registered this same class under this
    // identifier.
    auto cell = std::static_pointer_cast<ZOPFBICategoryTableViewViewCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPFBICategoryTableViewViewCell>(), path));
    auto shown = child(category_, path.row);
    cell->setCategory(shown);
    // Compared by id and not by pointer, so a selection passed in as another object for the same
    // category is still marked.
    cell->setChoosed(shown && selectedCategory_ && shown->id == selectedCategory_->id);
    return cell;
}

std::optional<double> ZOPFBICategorySelectedView::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return ZOPFBICategoryTableViewViewCell::RQCellHeight();
}

void ZOPFBICategorySelectedView::didSelectRow(ui::TableView&, const ui::IndexPath& path) {
    selectRow(path.row);
}

// --- Grid ---

std::int64_t ZOPFBICategorySelectedView::numberOfItems(ui::CollectionView&, std::int64_t) {
    // No selection means an empty grid, as when the category has no children.
    return selectedCategory_ ? static_cast<std::int64_t>(selectedCategory_->sub.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> ZOPFBICategorySelectedView::cellForItem(ui::CollectionView& grid,
                                                                                const ui::IndexPath& path) {
    auto cell = std::static_pointer_cast<ZOPFBICategoryCollectionViewCell>(
        grid.dequeueReusableCell(RQIdentifier<ZOPFBICategoryCollectionViewCell>(), path));
    cell->setCategory(child(selectedCategory_, path.row));
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> ZOPFBICategorySelectedView::viewForSupplementaryElement(
    ui::CollectionView& grid, const std::string& kind, const ui::IndexPath& path) {
    // The section header is the one kind registered, so other kinds get no view.
    if (kind != ui::CollectionView::kSectionHeader) return nullptr;
    return grid.dequeueReusableSupplementaryView(kind, RQIdentifier<ZOPFBICategoryCollectionHeadView>(),
                                                 path);
}

void ZOPFBICategorySelectedView::didSelectItem(ui::CollectionView&, const ui::IndexPath& path) {
    selectTile(path.row);
}

bool ZOPFBICategorySelectedView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
    // Measured in contentView_, the parent of the list and the grid, because their frames are in
    // its coordinates. With orginY at 64, a touch at y 70 in this view is at y 6 there.
    const ui::Point point = recognizer.locationInView(contentView_.get());
    return !tableView_->frame().contains(point) && !collectionView_->frame().contains(point);
}

bool ZOPFBICategorySelectedView::accessibilityPerformEscape() {
    tap();
    // Reports the gesture as handled, so it is not passed further up.
    return true;
}
