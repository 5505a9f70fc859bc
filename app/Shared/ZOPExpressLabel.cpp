/*
 * Puts a kind's picture and spoken name on an image view, clearing both for a kind without a
 * picture.
 */
#include "app/Shared/ZOPExpressLabel.h"

#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"

namespace ZOPExpressLabel {

void showIn(ui::ImageView& view, std::int64_t type) {
    const bool shown = hasImage(type);
    view.setImage(shown ? ui::Image::named(imageName(type)) : ui::Image());
    // `shown` keeps the index into kNames between 1 and 3.
    ui::setAccessibilityLabel(view, shown ? kNames[type] : "");
}

}  // namespace ZOPExpressLabel
