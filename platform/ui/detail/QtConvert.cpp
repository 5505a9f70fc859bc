/*
 * Rebuilds paths as Qt paths and keeps one QFont for each family, size and weight asked for.
 */
#include "platform/ui/detail/QtConvert.h"

#include <QFontDatabase>
#include <map>
#include <tuple>

#include "platform/ui/detail/Gui.h"

namespace ui::detail {

QPainterPath toQt(const BezierPath& path) {
    QPainterPath p;
    for (const auto& e : path.elements()) {
        switch (e.type) {
            case BezierPath::ElementType::MoveTo:
                p.moveTo(toQt(e.points[0]));
                break;
            case BezierPath::ElementType::LineTo:
                p.lineTo(toQt(e.points[0]));
                break;
            case BezierPath::ElementType::QuadCurveTo:
                p.quadTo(toQt(e.points[0]), toQt(e.points[1]));
                break;
            case BezierPath::ElementType::CurveTo:
                p.cubicTo(toQt(e.points[0]), toQt(e.points[1]), toQt(e.points[2]));
                break;
            case BezierPath::ElementType::Close:
                p.closeSubpath();
                break;
        }
    }
    // Qt's default odd-even rule would leave holes where subpaths overlap.
    p.setFillRule(Qt::WindingFill);
    return p;
}

const QFont& toQt(const Font& font) {
    ensureGui();
    // Entries are never removed and map nodes do not move, so a returned reference stays valid as
    // the cache grows.
    static std::map<std::tuple<std::string, double, bool>, QFont> cache;
    const auto key = std::make_tuple(font.family(), font.pointSize(), font.isBold());
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont f(QString::fromStdString(font.family()));
        // Qt refuses point sizes of zero or less, so such fonts get a tiny size instead.
        f.setPointSizeF(font.pointSize() > 0 ? font.pointSize() : 0.01);
        f.setBold(font.isBold());
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(true);
        it = cache.emplace(key, f).first;
    }
    return it->second;
}

}  // namespace ui::detail
