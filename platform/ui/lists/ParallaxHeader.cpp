/*
 * Keeps a picture in the gap above a scroll view's content. attach() widens the top inset and
 * registers a scroll observer; from then on each event runs follow(), which derives the frame from
 * the content offset and lays out picture and shadow. detach() takes back both observer and inset,
 * while destruction removes only the observer.
 */
#include "platform/ui/lists/ParallaxHeader.h"

#include <algorithm>

#include "platform/ui/drawing/GradientLayer.h"
#include "platform/ui/lists/ScrollView.h"

namespace ui {

std::shared_ptr<ParallaxHeader> ParallaxHeader::attach(ScrollView& scrollView, const Image& image,
                                                       double height, bool shadow) {
    auto header = std::make_shared<ParallaxHeader>(height, shadow);
    header->imageView().setImage(image);
    header->scrollView_ = &scrollView;
    // The raw pointer cannot tell whether the scroll view still exists; this weak reference can,
    // and is tested before the pointer is used.
    header->scrollViewOwner_ = scrollView.sharedFromThis();
    scrollView.insertSubview(header, 0);
    EdgeInsets inset = scrollView.contentInset();
    inset.top += height;
    scrollView.setContentInset(inset);
    // Changing the inset does not move the content. With no earlier inset and a height of 200, it
    // now rests at y = -200.
    scrollView.setContentOffset({scrollView.contentOffset().x, -inset.top});
    // Held weakly, so the observer stored in the scroll view does not keep the header alive.
    std::weak_ptr<View> weakHeader = header;
    header->observer_ =
        scrollView.addScrollObserver([weakHeader](ScrollView& scroll, ScrollView::ScrollEvent) {
            if (auto self = std::static_pointer_cast<ParallaxHeader>(weakHeader.lock())) {
                self->follow(scroll);
            }
        });
    // The observer was added after the offset moved, so the first placement is made by hand.
    header->follow(scrollView);
    return header;
}

Rect ParallaxHeader::frameForOffset(double width, Point contentOffset) {
    // An offset of -150 gives y = -150 and height 150, ending at 0; an offset of 40 gives height
    // 0.
    return {0, contentOffset.y, width, std::max(0.0, -contentOffset.y)};
}

ParallaxHeader::ParallaxHeader(double height, bool shadow) : height_(height) {
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setContentMode(ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);
    if (shadow) {
        shadow_ = std::make_shared<View>();
        auto gradient = std::make_shared<GradientLayer>();
        gradient->setColors({Color(0, 0, 0, 0), Color(0, 0, 0, 0.3)});
        shadow_->layer().addSublayer(gradient);
        addSubview(shadow_);
    }
}

ParallaxHeader::~ParallaxHeader() {
    if (!scrollViewOwner_.expired() && scrollView_ != nullptr) {
        scrollView_->removeScrollObserver(observer_);
    }
}

void ParallaxHeader::detach() {
    // A second call stops here, so the inset is given back only once.
    if (scrollViewOwner_.expired() || scrollView_ == nullptr) {
        return;
    }
    scrollView_->removeScrollObserver(observer_);
    EdgeInsets inset = scrollView_->contentInset();
    inset.top -= height_;
    scrollView_->setContentInset(inset);
    scrollView_ = nullptr;
    scrollViewOwner_.reset();
    removeFromSuperview();
}

void ParallaxHeader::follow(ScrollView& scrollView) {
    setFrame(frameForOffset(scrollView.bounds().width(), scrollView.contentOffset()));
    layoutIfNeeded();
}

void ParallaxHeader::layoutSubviews() {
    View::layoutSubviews();
    const Rect b = bounds();
    // Stretched: the picture fills the header. Shrinking: the picture keeps its height and moves up at half
    // the speed of the content.
    const double shrunk = std::max(0.0, height_ - b.height());
    // With height_ 200 and a header 120 high, shrunk is 80 and the picture sits at y = -40.
    imageView_->setFrame(b.height() >= height_ ? b : Rect(0, -shrunk / 2.0, b.width(), height_));
    if (shadow_) {
        shadow_->setFrame(Rect(0, b.height() - kShadowHeight, b.width(), kShadowHeight));
        for (const auto& layer : shadow_->layer().sublayers()) {
            layer->setFrame(shadow_->bounds());
        }
    }
}

}  // namespace ui
