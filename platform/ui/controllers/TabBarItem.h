#pragma once

#include <functional>
#include <string>

#include "platform/ui/drawing/Image.h"

namespace ui {

// What the tab bar shows for one screen: a title, an image for the normal and the selected look, and a badge.
class TabBarItem {
  public:
    TabBarItem() = default;
    TabBarItem(std::string title, Image image, Image selectedImage)
        : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) {
        title_ = std::move(title);
        changed();
    }
    const Image& image() const { return image_; }
    void setImage(Image image) {
        image_ = std::move(image);
        changed();
    }
    // The selected image; the normal image when none was given.
    const Image& selectedImage() const { return selectedImage_.isEmpty() ? image_ : selectedImage_; }
    void setSelectedImage(Image image) {
        selectedImage_ = std::move(image);
        changed();
    }
    const std::string& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::string value) {
        badgeValue_ = std::move(value);
        changed();
    }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The tab bar showing this item listens here to redraw.
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  private:
    void changed() const {
        if (onChange_) onChange_();
    }

    std::string title_;
    Image image_;
    Image selectedImage_;
    std::string badgeValue_;
    int tag_ = 0;
    std::function<void()> onChange_;
};

}  // namespace ui
