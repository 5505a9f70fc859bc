#pragma once

#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

namespace ui {

// Shows an image fitted by the content mode (scale to fill by default); the highlighted image when
// highlighted.
class ImageView : public View {
  public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(const Image& image);  // sized to the image

    const Image& image() const { return image_; }
    virtual void setImage(const Image& image);
    const Image& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Where the image is drawn in `bounds` for the content mode.
    static Rect imageRect(const Rect& bounds, Size imageSize, ContentMode mode);

    Size sizeThatFits(Size size) const override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    Image image_;
    Image highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace ui
