#pragma once

#include <memory>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// An image and a text side by side, laid out by the text's alignment and the image's side. The owner sets the
// text, font, colour and alignment on textLabel() and the image on imageView().
class JTImageLabel : public ui::View {
  public:
    JTImageLabel();
    explicit JTImageLabel(const ui::Rect& frame);

    ui::Label& textLabel() const { return *textLabel_; }
    ui::ImageView& imageView() const { return *imageView_; }

    double space() const { return space_; }
    void setSpace(double space) { space_ = space; }
    bool imageRight() const { return imageRight_; }
    void setImageRight(bool right) { imageRight_ = right; }
    bool round() const { return round_; }
    void setRound(bool round) { round_ = round; }

    // The text label fits its text; the view becomes image + space + text + 4 points wide.
    void sizeToFit();
    void layoutSubviews() override;

  private:
    void layoutImageAfterText(double iw, double ih, double y0, double w0);
    void layoutImageBeforeText(double iw, double ih, double y0, double w0);

    std::shared_ptr<ui::Label> textLabel_;
    std::shared_ptr<ui::ImageView> imageView_;
    double space_ = 0;
    bool imageRight_ = false;
    bool round_ = false;
};
