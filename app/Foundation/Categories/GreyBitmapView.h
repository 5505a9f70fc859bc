#pragma once

#include "app/Foundation/Categories/BarcodeMatrix.h"
#include "platform/ui/views/View.h"

// Draws a grey bitmap one point per pixel, white where the bitmap is light and black where it is dark, with
// edges on whole points, so a snapshot at scale 1 reproduces the pixels exactly.
class GreyBitmapView : public ui::View {
  public:
    explicit GreyBitmapView(GreyBitmap bitmap);

    void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) override;

  private:
    GreyBitmap bitmap_;
};
