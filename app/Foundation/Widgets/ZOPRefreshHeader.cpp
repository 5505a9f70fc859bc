#include "app/Foundation/Widgets/ZOPRefreshHeader.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void ZOPRefreshHeader::placeSubviews() {
    if (!headImage_) {
        const ui::Image image = ui::Image::named(kImageName);
        headImage_ = std::make_shared<ui::ImageView>(image);
        const double screenWidth = ui::Screen::bounds().width();
        const ui::Size imageSize = image.size();
        const double imageHeight =
            imageSize.width > 0 ? ceilToPoint(imageSize.height * screenWidth / imageSize.width) : 0.0;
        setWidth(*headImage_, screenWidth);
        setHeight(*headImage_, imageHeight);
        setBottom(*headImage_, frame().height() - 1);
        insertSubview(headImage_, 0);
        lastUpdatedTimeLabel().setFont(ui::Font::system(kLabelFontSize));
        stateLabel().setFont(ui::Font::system(kLabelFontSize));
    }
    ui::RefreshNormalHeader::placeSubviews();
}
