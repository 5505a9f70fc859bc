/*
 * Builds colours from 0-255 integers, hex values or a pattern image, and packs them into 32 bits.
 * Components are stored as given, and byte() clamps them only when argb() packs them.
 */
#include "platform/ui/drawing/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/Image.h"

namespace ui {

namespace {
std::uint32_t byte(double v) {
    // Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}
}  // namespace

Color Color::rgb255(int r, int g, int b, double alpha) {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

Color Color::hex(std::uint32_t rgb, double alpha) {
    return rgb255(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                  static_cast<int>(rgb & 0xff), alpha);
}

Color Color::pattern(const Image& image) {
    Color c(0, 0, 0, 1);
    c.pattern_ = std::make_shared<const Image>(image);
    return c;
}

Color Color::withAlpha(double alpha) const {
    Color c = *this;
    c.a_ = alpha;
    return c;
}

Color Color::interpolated(const Color& to, double t) const {
    return {r_ + (to.r_ - r_) * t, g_ + (to.g_ - g_) * t, b_ + (to.b_ - b_) * t, a_ + (to.a_ - a_) * t};
}

std::uint32_t Color::argb() const {
    return byte(a_) << 24 | byte(r_) << 16 | byte(g_) << 8 | byte(b_);
}

// Patterns compare by pointer, so two separate pattern() calls give unequal colours even for the
// same image.
bool Color::operator==(const Color& o) const {
    return r_ == o.r_ && g_ == o.g_ && b_ == o.b_ && a_ == o.a_ && pattern_ == o.pattern_;
}

}  // namespace ui
