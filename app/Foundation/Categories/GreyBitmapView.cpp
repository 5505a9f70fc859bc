/*
 * Paints a white ground and then black rectangles for the dark pixels, one row at a time.
 */
#include "app/Foundation/Categories/GreyBitmapView.h"

#include "platform/ui/drawing/GraphicsContext.h"

// The base class reads the size before the bitmap is moved into the member; bases are initialised
// first.
GreyBitmapView::GreyBitmapView(GreyBitmap bitmap)
    : ui::View(ui::Rect(0, 0, bitmap.width, bitmap.height)), bitmap_(std::move(bitmap)) {}

void GreyBitmapView::drawRect(ui::GraphicsContext& context, const ui::Rect&) {
    context.fillRect(ui::Rect(0, 0, bitmap_.width, bitmap_.height), ui::Color::white());
    for (int y = 0; y < bitmap_.height; ++y) {
        int x = 0;
        while (x < bitmap_.width) {
            if (bitmap_.at(x, y) >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bitmap_.width && bitmap_.at(x, y) < 128) ++x;
            // Joins neighbouring dark pixels: 0, 0, 255, 0 gives rectangles of width 2 and 1.
            context.fillRect(ui::Rect(start, y, x - start, 1), ui::Color::black());
        }
    }
}
