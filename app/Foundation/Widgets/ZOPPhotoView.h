#pragma once

#include <functional>
#include <memory>

#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// One picked photo full screen over the key window, with a back button and a delete button in a bar at the
// top. Back, or a touch anywhere outside the two buttons, closes it; delete runs the caller's block and then
// closes it (without a block, delete does nothing).
class ZOPPhotoView : public ui::View {
  public:
    using DeleteBlock = std::function<void()>;

    static constexpr double kBarHeight = 64.0;
    static constexpr double kButtonWidth = 100.0;

    // Shows the photo over the key window, which holds the viewer until it closes. Nothing happens without a
    // key window.
    static void showImageWithImage(const ui::Image& image, DeleteBlock deleteBlock);

    ZOPPhotoView(const ui::Rect& frame, const ui::Image& image);

    const ui::Image& photoImage() const { return photoImage_; }
    const DeleteBlock& deleteBlock() const { return deleteBlock_; }
    void setDeleteBlock(DeleteBlock block) { deleteBlock_ = std::move(block); }
    const std::shared_ptr<ui::View>& stateView() const { return stateView_; }
    ui::ImageView& imageView() const { return *imageView_; }
    ui::Button& backButton() const { return *backButton_; }
    ui::Button& deleteButton() const { return *deleteButton_; }

    void backBtn();
    // The escape gesture (Escape on the desktop) closes it as the back button does.
    bool accessibilityPerformEscape() override;
    void deletePhoto();

    void touchesBegan(const ui::TouchList& touches, const ui::Event& event) override;

  private:
    void createView();

    ui::Image photoImage_;
    DeleteBlock deleteBlock_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::View> stateView_;
    std::shared_ptr<ui::Button> backButton_;
    std::shared_ptr<ui::Button> deleteButton_;
};
