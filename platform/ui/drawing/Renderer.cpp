/*
 * Joins the public drawing calls to the Qt painting code: a view is drawn into a new QImage that
 * becomes an Image, while a layer is painted with the painter its context already holds.
 */
#include "platform/ui/drawing/Renderer.h"

#include <QImage>

#include "platform/ui/detail/FrameDrawing.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/detail/LayerPainter.h"
#include "platform/ui/detail/PainterHandle.h"

namespace ui {

Image Renderer::snapshot(View& view, double scale) {
    QImage frame;
    detail::drawFrame(view, scale, frame);
    auto data = std::make_shared<detail::ImageData>();
    // The frame is moved, not copied, into constant pixels that copies of the image can share.
    data->pixels = std::make_shared<const detail::ImagePixels>(std::move(frame));
    data->scale = scale;
    return Image(std::move(data));
}

void Renderer::render(Layer& layer, GraphicsContext& context) {
    // Passing the presentation state makes running animations show at their current values.
    detail::LayerPainter(*context.handle()->painter).paintContent(layer, layer.presentation());
}

void Renderer::renderInSuperlayer(Layer& layer, GraphicsContext& context) {
    detail::LayerPainter(*context.handle()->painter).paintPlaced(layer);
}

}  // namespace ui
