#pragma once

#include <memory>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// The QR scanner's overlay: the camera picture dimmed except for a clear square scan frame in the middle,
// with corner marks, a line that sweeps down the frame while scanning, and a hint below it. It expects to
// fill the screen below a 64-point navigation bar.
class QRCodeOverLayView : public ui::View {
  public:
    static constexpr double kNavigationBarHeight = 64.0;
    static constexpr double kLineHeight = 3.0;
    static constexpr double kSweepDuration = 1.2;
    static constexpr const char* kHint = "将二维码图案放在取景框内,即可自动扫描";

    QRCodeOverLayView();
    explicit QRCodeOverLayView(const ui::Rect& frame);

    // The side of the scan frame for the screen's width.
    static double scanSide();
    // Where the scan frame lies in a rectangle the overlay draws.
    static ui::Rect scanFrame(const ui::Rect& rect);

    // Shows the line and sweeps it down the scan frame, over and over; places the hint.
    void startScan();
    // Hides the line.
    void stopScan();

    ui::ImageView& scanningImageView();
    ui::Label& bottomLabel();

    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;

  private:
    std::shared_ptr<ui::ImageView> scanningImageView_;
    std::shared_ptr<ui::Label> bottomLabel_;
};
