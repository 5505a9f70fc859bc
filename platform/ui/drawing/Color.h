#pragma once

#include <cstdint>
#include <memory>

namespace ui {

class Image;

// A colour: red, green, blue and alpha from 0 to 1, or a pattern image tiled from the view's origin.
class Color {
  public:
    Color() = default;  // clear
    Color(double r, double g, double b, double a = 1.0) : r_(r), g_(g), b_(b), a_(a) {}

    static Color rgb255(int r, int g, int b, double alpha = 1.0);
    // 0xRRGGBB.
    static Color hex(std::uint32_t rgb, double alpha = 1.0);
    static Color white(double white, double alpha = 1.0) { return {white, white, white, alpha}; }
    static Color pattern(const Image& image);

    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color lightGray() { return {2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1}; }
    static Color darkGray() { return {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color yellow() { return {1, 1, 0, 1}; }
    static Color orange() { return {1, 0.5, 0, 1}; }

    double r() const { return r_; }
    double g() const { return g_; }
    double b() const { return b_; }
    double alpha() const { return a_; }
    Color withAlpha(double alpha) const;
    // Each component between two colours (t from 0 to 1), for animations.
    Color interpolated(const Color& to, double t) const;
    // 0xAARRGGBB with each component rounded to 0-255.
    std::uint32_t argb() const;

    const std::shared_ptr<const Image>& patternImage() const { return pattern_; }
    bool isClear() const { return a_ <= 0.0 && !pattern_; }

    bool operator==(const Color& o) const;

  private:
    double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    std::shared_ptr<const Image> pattern_;
};

}  // namespace ui
