#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

namespace ui {

// A control with a title, an image and a background image per state (normal, highlighted, selected, disabled
// and their combinations). A state without its own value uses the normal state's. The image sits left of the
// title; both are centred in the content rectangle by default and moved by their edge insets.
class Button : public Control {
  public:
    Button();
    explicit Button(const Rect& frame);

    void setTitle(const std::optional<std::string>& title, unsigned state = Normal);
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitleColor(const Color& color, unsigned state = Normal);
    Color titleColorForState(unsigned state) const;
    void setAttributedTitle(const std::optional<AttributedString>& title, unsigned state = Normal);
    std::optional<AttributedString> attributedTitleForState(unsigned state) const;
    void setImage(const Image& image, unsigned state = Normal);
    Image imageForState(unsigned state) const;
    void setBackgroundImage(const Image& image, unsigned state = Normal);
    Image backgroundImageForState(unsigned state) const;

    // What the current state shows.
    std::string currentTitle() const;
    Color currentTitleColor() const { return titleColorForState(state()); }
    Image currentImage() const { return imageForState(state()); }
    Image currentBackgroundImage() const { return backgroundImageForState(state()); }

    Label& titleLabel() { return *titleLabel_; }
    ImageView& imageView() { return *imageView_; }
    const ImageView& imageView() const { return *imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }

    // Layout of the parts; subclasses move them.
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;
    virtual Rect backgroundRectForBounds(const Rect& bounds) const { return bounds; }

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

  protected:
    void stateDidChange() override;

  private:
    template <typename T>
    std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state) const;
    void refresh();
    Size titleSize() const;
    // Where the row of image and title starts, for the alignment.
    double rowStart(const Rect& content) const;

    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, AttributedString> attributedTitles_;
    std::map<unsigned, Image> images_;
    std::map<unsigned, Image> backgroundImages_;
    std::shared_ptr<ImageView> backgroundView_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

}  // namespace ui
