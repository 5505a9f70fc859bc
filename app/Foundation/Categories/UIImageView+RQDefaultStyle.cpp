#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"

std::shared_ptr<ui::ImageView> rq_imageViewWithFrame(const ui::Rect& frame) {
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    view->setClipsToBounds(true);
    return view;
}
