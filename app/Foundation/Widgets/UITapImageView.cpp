/*
 * An image view that runs a stored block when tapped, and can load a remote picture and set that
 * block in one call.
 */
#include "app/Foundation/Widgets/UITapImageView.h"

#include <memory>

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"

UITapImageView::UITapImageView() : UITapImageView(ui::Rect()) {}

UITapImageView::UITapImageView(const ui::Rect& frame) : ui::ImageView(frame) {}

void UITapImageView::addTapBlock(TapAction block) {
    tapAction_ = std::move(block);
    // Calling again only swaps the block: the recogniser already present reads tapAction_ at tap
    // time, so one tap runs one block.
    if (gestureRecognizers().empty()) {
        setUserInteractionEnabled(true);
        addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tap(); }));
    }
}

void UITapImageView::tap() {
    if (tapAction_) tapAction_(*this);
}

void UITapImageView::setImageWithUrl(const std::string& url, const ui::Image& placeholder, TapAction block) {
    rq_setImageWithURL(*this, url, placeholder);
    addTapBlock(std::move(block));
}
