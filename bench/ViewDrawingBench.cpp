// Drawing a full screen of about 200 views (labels with Chinese text, images, rounded and bordered panels) at
// 2x, beside the floor: Qt alone filling and drawing the same texts and images into the same image, its
// fonts sized in the view tree's unit (the point, 72 to the inch, as every label measures). Before timing,
// the floor's frame is compared with the view tree's: the fonts must have the same line heights and the two
// pictures must agree but for a small share of pixels (antialiasing at edges). Measuring a string already
// measured must hit the cache.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/ImageData.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

namespace {

constexpr double kScale = 2.0;
constexpr int kRows = 20;
constexpr double kRowHeight = 33.35;  // 20 rows fill 667 points

// What one view of the screen is, so that the view tree and the Qt-only floor draw the same things.
struct Item {
    enum class Kind { Panel, Image, Text } kind;
    ui::Rect frame;
    ui::Color color;          // panel fill, image colour or text colour
    double cornerRadius = 0;  // panels
    double borderWidth = 0;
    ui::Color borderColor;
    std::string text;
    double fontSize = 0;
};

// Ten views a row: a rounded bordered panel, a picture, a badge, five labels, an icon and a hairline.
std::vector<Item> screenItems() {
    const std::vector<std::string> names = {"新鲜水果 每日到店", "小区便利店",      "进口牛奶 整箱装",
                                            "有机蔬菜套餐",      "手工水饺 三鲜馅", "东北大米 五公斤"};
    std::vector<Item> items;
    for (int r = 0; r < kRows; ++r) {
        const double y = r * kRowHeight;
        const std::string name = names[static_cast<std::size_t>(r) % names.size()];
        items.push_back({Item::Kind::Panel,
                         {4, y + 2, 367, kRowHeight - 4},
                         ui::Color::white(),
                         6,
                         1,
                         ui::Color::rgb255(226, 227, 216)});
        items.push_back({Item::Kind::Image, {10, y + 4, 26, 26}, ui::Color::rgb255(120, 190, 90)});
        items.push_back({Item::Kind::Panel, {30, y + 3, 10, 10}, ui::Color::rgb255(254, 32, 61), 5});
        items.push_back(
            {Item::Kind::Text, {44, y + 3, 150, 16}, ui::Color::rgb255(73, 77, 80), 0, 0, {}, name, 13});
        items.push_back({Item::Kind::Text,
                         {44, y + 18, 150, 14},
                         ui::Color::rgb255(153, 153, 153),
                         0,
                         0,
                         {},
                         "月售" + std::to_string(100 + r * 7) + "件 好评率98%",
                         10});
        items.push_back({Item::Kind::Text,
                         {230, y + 6, 60, 18},
                         ui::Color::rgb255(255, 80, 0),
                         0,
                         0,
                         {},
                         "¥" + std::to_string(10 + r) + ".50",
                         15});
        items.push_back({Item::Kind::Text,
                         {290, y + 9, 40, 14},
                         ui::Color::rgb255(153, 153, 153),
                         0,
                         0,
                         {},
                         "¥" + std::to_string(20 + r) + ".00",
                         10});
        items.push_back(
            {Item::Kind::Text, {332, y + 7, 34, 18}, ui::Color::rgb255(73, 77, 80), 0, 0, {}, "抢购", 12});
        items.push_back({Item::Kind::Image, {200, y + 9, 14, 14}, ui::Color::rgb255(255, 205, 0)});
        items.push_back(
            {Item::Kind::Panel, {44, y + kRowHeight - 1, 327, 0.5}, ui::Color::rgb255(226, 227, 216)});
    }
    return items;
}

std::shared_ptr<ui::View> buildScreen(const std::vector<Item>& items) {
    auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    root->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    for (const Item& item : items) {
        std::shared_ptr<ui::View> view;
        switch (item.kind) {
            case Item::Kind::Panel:
                view = std::make_shared<ui::View>(item.frame);
                view->setBackgroundColor(item.color);
                view->layer().setCornerRadius(item.cornerRadius);
                view->layer().setBorderWidth(item.borderWidth);
                view->layer().setBorderColor(item.borderColor);
                break;
            case Item::Kind::Image: {
                auto image = std::make_shared<ui::ImageView>(ui::Image::solid(item.color, {12, 12}));
                image->setFrame(item.frame);
                view = image;
                break;
            }
            case Item::Kind::Text: {
                auto label = std::make_shared<ui::Label>(item.frame);
                label->setFont(ui::Font::system(item.fontSize));
                label->setTextColor(item.color);
                label->setText(item.text);
                view = label;
                break;
            }
        }
        root->addSubview(view);
    }
    return root;
}

QColor qt(const ui::Color& c) {
    return QColor::fromRgba(c.argb());
}
QRectF qt(const ui::Rect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

void BM_ViewTreeScreenAt2x(benchmark::State& state) {
    host::ensureGuiApplication();
    auto screen = buildScreen(screenItems());
    state.counters["views"] = static_cast<double>(screen->subviews().size() + 1);
    for (auto _ : state) {
        screen->setNeedsDisplay();
        benchmark::DoNotOptimize(ui::Renderer::snapshot(*screen, kScale));
    }
}
BENCHMARK(BM_ViewTreeScreenAt2x)->Unit(benchmark::kMicrosecond);

// The floor: the same fills, borders, images and texts with QPainter alone, with the caching our labels have
// (fonts made once, each text laid out once as a QStaticText prepared for the 2x transform), so that both
// sides redraw the same pixels from the same kind of cache.
class QtFloor {
  public:
    explicit QtFloor(const std::vector<Item>& items) : items_(items) {
        const QImage device = frame();
        for (const Item& item : items_) {
            QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(qt(item.color));
            images_.push_back(image);
            QFont family(ui::Font::kSystemFamily);
            if (item.fontSize > 0) family.setPointSizeF(item.fontSize);
            // Points at the frame's resolution (72 to the inch), the unit of the view tree's fonts.
            const QFont font(family, &device);
            QStaticText text(QString::fromStdString(item.text));
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            text.prepare(QTransform::fromScale(kScale, kScale), font);
            // Vertically centred in the frame, as the labels draw one line.
            origins_.emplace_back(item.frame.x(),
                                  item.frame.y() + (item.frame.height() - text.size().height()) / 2.0);
            fonts_.push_back(font);
            texts_.push_back(text);
        }
    }

    // A frame of the screen's size at 2x whose resolution makes a font's point one point of the view tree.
    static QImage frame() {
        QImage target(750, 1334, QImage::Format_ARGB32_Premultiplied);
        ui::detail::setPointResolution(target);
        return target;
    }

    const QFont& font(std::size_t i) const { return fonts_[i]; }

    QImage draw() const {
        QImage target = frame();
        QPainter p(&target);
        p.scale(kScale, kScale);
        p.fillRect(QRectF(0, 0, 375, 667), QColor(247, 247, 240));
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            switch (item.kind) {
                case Item::Kind::Panel: {
                    if (item.cornerRadius > 0) {
                        p.setRenderHint(QPainter::Antialiasing);
                        QPainterPath path;
                        path.addRoundedRect(qt(item.frame), item.cornerRadius, item.cornerRadius);
                        p.fillPath(path, qt(item.color));
                        if (item.borderWidth > 0)
                            p.strokePath(path, QPen(qt(item.borderColor), item.borderWidth));
                        p.setRenderHint(QPainter::Antialiasing, false);
                    } else {
                        p.fillRect(qt(item.frame), qt(item.color));
                    }
                    break;
                }
                case Item::Kind::Image:
                    p.setRenderHint(QPainter::SmoothPixmapTransform);
                    p.drawImage(qt(item.frame), images_[i]);
                    break;
                case Item::Kind::Text: {
                    p.setFont(fonts_[i]);
                    p.setPen(qt(item.color));
                    p.drawStaticText(origins_[i], texts_[i]);
                    break;
                }
            }
        }
        p.end();
        return target;
    }

  private:
    std::vector<Item> items_;
    std::vector<QImage> images_;
    std::vector<QFont> fonts_;
    std::vector<QStaticText> texts_;
    std::vector<QPointF> origins_;
};

// The share of pixels (in %) where the two pictures differ by more than a quarter in a channel.
double differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 100.0;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    long differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d =
                std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                          std::abs(qBlue(p[col]) - qBlue(q[col]))});
            differing += d > 64 ? 1 : 0;
        }
    }
    return 100.0 * static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

// Most of what differs may be edges; past this share the floor no longer draws what the screen draws.
constexpr double kMostDiffering = 2.0;

void BM_QtFloorScreenAt2x(benchmark::State& state) {
    host::ensureGuiApplication();
    const std::vector<Item> items = screenItems();
    const QtFloor floor(items);
    // The same fonts: each text's line height as the floor's font gives it and as the view tree's gives it.
    const QImage device = QtFloor::frame();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != Item::Kind::Text) continue;
        const double floorHeight = QFontMetricsF(floor.font(i), &device).height();
        const double viewHeight = ui::Font::system(items[i].fontSize).lineHeight();
        if (std::abs(floorHeight - viewHeight) > 0.01) {
            state.SkipWithError("the floor's fonts are not the view tree's sizes");
            return;
        }
    }
    // The same pixels.
    auto screen = buildScreen(items);
    const ui::Image drawn = ui::Renderer::snapshot(*screen, kScale);
    const double differing = differingPixels(drawn.data()->image(), floor.draw());
    state.counters["differing_pct"] = differing;
    if (differing > kMostDiffering) {
        state.SkipWithError("the floor does not draw what the view tree draws");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(floor.draw());
    }
}
BENCHMARK(BM_QtFloorScreenAt2x)->Unit(benchmark::kMicrosecond);

const bool kRatios = bench::ratio("view tree / Qt floor with cached texts, 201 views at 2x",
                                  "BM_ViewTreeScreenAt2x", "BM_QtFloorScreenAt2x", "at most 1.0x") &&
                     bench::figure("pixels where the floor's frame differs from the view tree's",
                                   "BM_QtFloorScreenAt2x", "differing_pct", "%", "at most 2");

void BM_MeasureSameTextAgain(benchmark::State& state) {
    host::ensureGuiApplication();
    const ui::Font font = ui::Font::system(14);
    const std::string text = "小区门口自提点，下单后两小时内送达";
    benchmark::DoNotOptimize(font.sizeOfText(text));
    for (auto _ : state) benchmark::DoNotOptimize(font.sizeOfText(text));
}
BENCHMARK(BM_MeasureSameTextAgain);

// The layout pass of the run loop's next turn after every view of a screen's tree asked for layout (as a
// screen being built does, a view at a time): the tree is walked once, not once a view that asked.
void BM_LayoutPassAfterEveryViewAsked(benchmark::State& state) {
    const auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    std::vector<std::shared_ptr<ui::View>> views{root};
    for (int row = 0; row < 40; ++row) {
        auto cell = std::make_shared<ui::View>(ui::Rect(0, row * 44.0, 375, 44));
        root->addSubview(cell);
        views.push_back(cell);
        for (int part = 0; part < 24; ++part) {
            auto inner = std::make_shared<ui::View>(ui::Rect(part * 15.0, 0, 15, 44));
            cell->addSubview(inner);
            views.push_back(inner);
        }
    }
    state.counters["views"] = static_cast<double>(views.size());
    for (auto _ : state) {
        for (const auto& view : views) view->setNeedsLayout();
        core::RunLoop::main().runPending();
    }
}
BENCHMARK(BM_LayoutPassAfterEveryViewAsked)->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCH_MAIN()
