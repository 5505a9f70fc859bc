#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Orders/ZOPAfterSalePickImageViewDelegate.h"
#include "platform/core/WatchedPointer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ShapeLayer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// The after-sale form's evidence strip, 60 points high: a dashed frame, a camera button at the left (its
// owner gives it an action), a right-aligned prompt while empty, and the photos laid out from the right edge
// leftwards, each with a delete button on its top-right corner. It only shows photos and reports deletions;
// picking, uploading and any limit on the number belong to its owner.
class ZOPAfterSalePickImageView : public ui::View {
  public:
    static constexpr double kHeight = 60;
    static constexpr double kPhotoSide = 40;
    static constexpr double kDeleteSide = 20;
    static constexpr const char* kPlaceholder = "上传凭证，最多3张";

    explicit ZOPAfterSalePickImageView(const ui::Rect& frame);

    ZOPAfterSalePickImageViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ZOPAfterSalePickImageViewDelegate* delegate) { delegate_ = delegate; }

    ui::Button& takePhotoBtn() const { return *takePhotoBtn_; }
    ui::Label& placeHolder() const { return *placeHolder_; }
    const std::shared_ptr<ui::ShapeLayer>& dashBgLayer() const { return dashBgLayer_; }
    const std::vector<ui::Image>& images() const { return images_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& imageViews() const { return imageViews_; }
    const std::vector<std::shared_ptr<ui::Button>>& deleteBtns() const { return deleteBtns_; }

    void addNewImage(const ui::Image& image);
    // By identity; an image not in the strip changes nothing but the redraw.
    void removeImage(const ui::Image& image);
    // Tells the delegate the button's index first, then takes that photo away.
    void pressDeleteBtn(ui::Button& button);

  private:
    void createUI();
    void updateUI();

    core::WatchedPointer<ZOPAfterSalePickImageViewDelegate> delegate_;
    std::shared_ptr<ui::Button> takePhotoBtn_;
    std::shared_ptr<ui::Label> placeHolder_;
    std::shared_ptr<ui::ShapeLayer> dashBgLayer_;
    std::vector<ui::Image> images_;
    std::vector<std::shared_ptr<ui::ImageView>> imageViews_;
    std::vector<std::shared_ptr<ui::Button>> deleteBtns_;
};
