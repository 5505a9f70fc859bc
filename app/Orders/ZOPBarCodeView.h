#pragma once

#include <memory>
#include <string>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// A consumption code shown large for the shop's scanner: a white cover over the key window with the bar code
// turned a quarter turn and the code written under the bars. A tap anywhere closes it.
class ZOPBarCodeView : public ui::View {
  public:
    static constexpr double kKerning = 30;

    // Covers the key window with the code (nothing without a key window); the window holds the cover.
    static std::shared_ptr<ZOPBarCodeView> showBarCodeImageWithCode(const std::string& code);
    ZOPBarCodeView(const ui::Rect& frame, const std::string& code);

    const std::string& barCode() const { return barCode_; }
    // The bar code's picture and the code under it (before the quarter turn, frame as laid out).
    ui::ImageView& imageView() const { return *imageView_; }
    ui::Label& codeLabel() const { return *codeLabel_; }
    // The size of the bar code for the screen width: 400 x 200 on a 320-point screen, in proportion.
    static ui::Size codeSize();

    void cancelView();
    // The escape gesture (Escape on the desktop) closes it as a tap does.
    bool accessibilityPerformEscape() override;

  private:
    void show();

    std::string barCode_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> codeLabel_;
};
