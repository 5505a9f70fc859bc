#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

namespace ui {

class ScrollView;

// A picture above a scroll view's content (a table's header picture): it reaches from the top of what the
// scroll view shows down to the content, so it stretches while the content is pulled down and shrinks, its
// picture moving at half speed, while the content scrolls up. Attach it with attach(): the scroll view's top
// inset grows by the picture's height and the content rests below the picture.
class ParallaxHeader : public View {
  public:
    static constexpr double kShadowHeight = 8.0;

    // Puts a header with `image`, `height` points high, on the scroll view (behind its content). With
    // `shadow` a soft shadow lies along the bottom edge of the picture.
    static std::shared_ptr<ParallaxHeader> attach(ScrollView& scrollView, const Image& image, double height,
                                                  bool shadow);
    // The header's frame in the scroll view's content for a content offset: from the offset's top down to
    // the content's top edge (nothing once the content's top has scrolled out of view).
    static Rect frameForOffset(double width, Point contentOffset);

    ParallaxHeader(double height, bool shadow);
    ~ParallaxHeader() override;

    ImageView& imageView() const { return *imageView_; }
    double parallaxHeight() const { return height_; }
    bool hasShadow() const { return shadow_ != nullptr; }

    // Takes the header off its scroll view and gives the inset back.
    void detach();

    void layoutSubviews() override;

  private:
    void follow(ScrollView& scrollView);

    double height_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> shadow_;
    ScrollView* scrollView_ = nullptr;
    std::weak_ptr<View> scrollViewOwner_;
    std::size_t observer_ = 0;
};

}  // namespace ui
