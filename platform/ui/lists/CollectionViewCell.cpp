/*
 * Keeps a cell's layers in order and in size: the background at the back, the selected background
 * above it while the cell is selected or highlighted, the content view on top. Setters of views
 * and flags end in updateBackgrounds, which rebuilds that order from the current state, while
 * layoutSubviews just refits the frames.
 */
#include "platform/ui/lists/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(Rect()) {}

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>(Rect(Point(), frame.size))) {
    setBackgroundColor(Color::clear());
    contentView_->setBackgroundColor(Color::clear());
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
    // The old view must leave first: updateBackgrounds sees just the new one, so the old one would
    // stay in the cell. Passing null simply removes the background.
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    updateBackgrounds();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateBackgrounds();
}

void CollectionViewCell::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    updateBackgrounds();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateBackgrounds();
}

void CollectionViewCell::prepareForReuse() {
    // Both setters are virtual, so a subclass that draws its own selected state is reset here too.
    setSelected(false);
    setHighlighted(false);
}

// Backgrounds sit below the content view: the plain one first, the selected one above it while it shows.
void CollectionViewCell::updateBackgrounds() {
    const Rect b(Point(), bounds().size);
    if (backgroundView_) {
        backgroundView_->setFrame(b);
        insertSubview(backgroundView_, 0);
    }
    if (selectedBackgroundView_) {
        if (selected_ || highlighted_) {
            selectedBackgroundView_->setFrame(b);
            insertSubviewBelow(selectedBackgroundView_, contentView_.get());
        } else {
            // Reached when both flags are off; the member keeps the view for the next selection.
            selectedBackgroundView_->removeFromSuperview();
        }
    }
}

void CollectionViewCell::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    const Rect b(Point(), bounds().size);
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}

}  // namespace ui
