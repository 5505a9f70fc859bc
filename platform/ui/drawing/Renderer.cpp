#include "platform/ui/drawing/Renderer.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/detail/LayerPainter.h"
#include "platform/ui/detail/PainterHandle.h"

namespace ui {

Image Renderer::snapshot(View& view, double scale) {
    detail::ensureGui();
    view.layoutIfNeeded();
    const Rect b = view.bounds();
    const int w = std::max(1, static_cast<int>(std::ceil(b.width() * scale - 1e-9)));
    const int h = std::max(1, static_cast<int>(std::ceil(b.height() * scale - 1e-9)));
    auto data = std::make_shared<detail::ImageData>();
    data->image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    data->image.setDotsPerMeterX(detail::pointDotsPerMeter());
    data->image.setDotsPerMeterY(detail::pointDotsPerMeter());
    data->image.fill(Qt::transparent);
    data->scale = scale;
    {
        QPainter painter(&data->image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        detail::LayerPainter(painter).paintContent(view.layer(), view.layer().presentation());
    }
    return Image(std::move(data));
}

void Renderer::render(Layer& layer, GraphicsContext& context) {
    detail::LayerPainter(*context.handle()->painter).paintContent(layer, layer.presentation());
}

void Renderer::renderInSuperlayer(Layer& layer, GraphicsContext& context) {
    detail::LayerPainter(*context.handle()->painter).paintPlaced(layer);
}

}  // namespace ui
