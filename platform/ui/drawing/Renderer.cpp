#include "platform/ui/drawing/Renderer.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/detail/LayerPainter.h"
#include "platform/ui/detail/PainterHandle.h"
#include "platform/ui/detail/VisiblePictures.h"

namespace ui {

Image Renderer::snapshot(View& view, double scale) {
    detail::ensureGui();
    view.layoutIfNeeded();
    detail::decodeVisiblePictures(view);
    const Rect b = view.bounds();
    const int w = std::max(1, static_cast<int>(std::ceil(b.width() * scale - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(b.height() * scale - 1e-9)));
    QImage frame(w, h, QImage::Format_ARGB32_Premultiplied);
    frame.setDotsPerMeterX(detail::pointDotsPerMeter());
    frame.setDotsPerMeterY(detail::pointDotsPerMeter());
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        detail::LayerPainter(painter).paintContent(view.layer(), view.layer().presentation());
    }
    auto data = std::make_shared<detail::ImageData>();
    data->pixels = std::make_shared<const detail::ImagePixels>(std::move(frame));
    data->scale = scale;
    return Image(std::move(data));
}

void Renderer::render(Layer& layer, GraphicsContext& context) {
    detail::LayerPainter(*context.handle()->painter).paintContent(layer, layer.presentation());
}

void Renderer::renderInSuperlayer(Layer& layer, GraphicsContext& context) {
    detail::LayerPainter(*context.handle()->painter).paintPlaced(layer);
}

}  // namespace ui
