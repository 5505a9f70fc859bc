/*
 * Adds the picture and the smaller label fonts once, on the first layout, before the base class
 * arranges its own parts.
 */
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Screen.h"

ui::Size ZOPRefreshHeader::pictureSize(ui::Size imageSize, double screenWidth) {
    // A 750 by 400 image on a 375-point screen becomes 200 high; an image without width gets
    // height 0 instead of a division by zero.
    const double height =
        imageSize.width > 0 ? ceilToPoint(imageSize.height * screenWidth / imageSize.width) : 0.0;
    return ui::Size(screenWidth, height);
}

void ZOPRefreshHeader::placeSubviews() {
    if (!headImage_) {
        const ui::Image image = ui::Image::named(kImageName);
        headImage_ = std::make_shared<ui::ImageView>(image);
        setSize(*headImage_, pictureSize(image.size(), ui::Screen::bounds().width()));
        // Needs the size set just before, as the bottom edge depends on the height.
        setBottom(*headImage_, frame().height() - 1);
        insertSubview(headImage_, 0);
        lastUpdatedTimeLabel().setFont(theme::font(kLabelFontSize));
        stateLabel().setFont(theme::font(kLabelFontSize));
    }
    ui::RefreshNormalHeader::placeSubviews();
}
