/*
 * Lays a photo viewer over the key window and takes it away again. The static entry point creates
 * the viewer and adds it to the window, whose reference then keeps it alive. Each way of closing
 * ends in removeFromSuperview, which may drop that last reference, so the closing methods first
 * take one of their own.
 */
#include "app/Foundation/Widgets/ZOPPhotoView.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

void ZOPPhotoView::showImageWithImage(const ui::Image& image, DeleteBlock deleteBlock) {
    ui::Window* window = ui::Window::keyWindow();
    if (!window) return;
    auto viewer = std::make_shared<ZOPPhotoView>(window->bounds(), image);
    viewer->setDeleteBlock(std::move(deleteBlock));
    window->addSubview(viewer);
}

ZOPPhotoView::ZOPPhotoView(const ui::Rect& frame, const ui::Image& image)
    : ui::View(frame), photoImage_(image) {
    createView();
}

void ZOPPhotoView::createView() {
    const double screenWidth = ui::Screen::bounds().size.width;
    // Added first, so the bar and its buttons lie over the photo.
    imageView_ = rq_imageViewWithFrame(bounds());
    imageView_->setImage(photoImage_);
    addSubview(imageView_);

    stateView_ = std::make_shared<ui::View>(ui::Rect(0, 0, screenWidth, kBarHeight));
    stateView_->setBackgroundColor(ui::Color::clear());
    addSubview(stateView_);

    backButton_ = std::make_shared<ui::Button>(ui::Rect(0, 20, kButtonWidth, 44));
    backButton_->setImage(ui::Image::named("icon_back3"));
    ui::setAccessibilityLabel(*backButton_, texts::back);
    // Draws the icon towards the left edge while the button keeps its full width of 100 for
    // touches; the delete button mirrors this on the right.
    backButton_->setImageEdgeInsets(ui::EdgeInsets(0, -40, 0, 0));
    backButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { backBtn(); });
    stateView_->addSubview(backButton_);

    deleteButton_ = std::make_shared<ui::Button>(ui::Rect(0, 20, kButtonWidth, 44));
    setLeft(*deleteButton_, screenWidth - kButtonWidth);
    deleteButton_->setImage(ui::Image::named("icon_delete"));
    ui::setAccessibilityLabel(*deleteButton_, texts::remove);
    deleteButton_->setImageEdgeInsets(ui::EdgeInsets(0, 40, 0, 0));
    deleteButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { deletePhoto(); });
    stateView_->addSubview(deleteButton_);
}

void ZOPPhotoView::backBtn() {
    auto keepAlive = sharedFromThis();
    removeFromSuperview();
}

void ZOPPhotoView::deletePhoto() {
    if (!deleteBlock_) return;
    auto keepAlive = sharedFromThis();
    // A copy is run because the block may call setDeleteBlock, which would replace the function
    // while it is running. The viewer is removed only after the block returns.
    const DeleteBlock block = deleteBlock_;
    block();
    removeFromSuperview();
}

void ZOPPhotoView::touchesBegan(const ui::TouchList&, const ui::Event&) {
    auto keepAlive = sharedFromThis();
    removeFromSuperview();
}

bool ZOPPhotoView::accessibilityPerformEscape() {
    backBtn();
    return true;
}
