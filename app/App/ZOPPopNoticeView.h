#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// A modal card over the key window that announces one thing: a picture, a title, the action button
// "立即查看" and a close button above the card's corner. The button runs the caller's block and closes the
// card; closing counts "kUMOrderPopupClose". Every length follows the screen's width (375 points is 1:1).
// The caller keeps no reference: the key window holds the card until it closes.
class ZOPPopNoticeView : public ui::View {
  public:
    static constexpr const char* kButtonTitle = "立即查看";
    static constexpr const char* kCloseEvent = "kUMOrderPopupClose";

    ZOPPopNoticeView(std::string image, std::string title, std::function<void()> complete);

    // Adds the card to the key window and opens it.
    void show();
    // The action button: the block, then close().
    void pressBtn();
    // Counts the close, shrinks the card away and takes the view off the window.
    void close();
    // The escape gesture (Escape on the desktop) closes it as the close button does.
    bool accessibilityPerformEscape() override;

    const std::string& image() const { return image_; }
    const std::string& title() const { return title_; }
    ui::View& shadowView() const { return *shadowView_; }
    ui::View& backgroundView() const { return *backgroundView_; }
    ui::Button& closeButton() const { return *closeButton_; }
    ui::ImageView& imageView() const { return *imageView_; }
    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::Button& btn() const { return *btn_; }

  private:
    void createBasicUI();

    std::string image_;
    std::string title_;
    std::function<void()> completeBlock_;
    std::shared_ptr<ui::View> shadowView_;
    std::shared_ptr<ui::View> backgroundView_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Button> btn_;
    bool closing_ = false;
};
