#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

// Black and white stripes 4 points wide under a bar: what a sharp picture scrolled under a bar looks like.
std::shared_ptr<View> stripes() {
    auto root = std::make_shared<View>(Rect(0, 0, 375, 200));
    root->setBackgroundColor(Color::white());
    for (double x = 0; x < 375; x += 8) {
        auto stripe = std::make_shared<View>(Rect(x, 0, 4, 200));
        stripe->setBackgroundColor(Color::black());
        root->addSubview(stripe);
    }
    return root;
}

// The lightest and darkest red (0 to 255) along one row of pixels, from x0 to x1.
std::pair<int, int> spread(const Image& image, int y, int x0, int x1) {
    int low = 255, high = 0;
    for (int x = x0; x < x1; ++x) {
        const int r = static_cast<int>(image.pixel(x, y).r() * 255 + 0.5);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    return {low, high};
}

struct BarCase {
    bool translucent;
    int maxSpread;  // in 0..255
    int lowest;
};

// A translucent bar shows the stripes only as their blurred average under its tint; no stripe edge survives.
// An opaque one shows nothing of them.
TEST(BarBackground, TranslucentBarsBlurWhatLiesBehindThem) {
    for (const BarCase c : {BarCase{true, 3, 230}, BarCase{false, 0, 247}}) {
        auto root = stripes();
        auto nav = std::make_shared<NavigationBar>(Rect(0, 20, 375, 44));
        nav->setTranslucent(c.translucent);
        root->addSubview(nav);
        auto tabs = std::make_shared<TabBar>(Rect(0, 151, 375, 49));
        tabs->setTranslucent(c.translucent);
        root->addSubview(tabs);
        const Image image = Renderer::snapshot(*root, 2.0);
        for (int y : {10, 80, 340}) {  // status bar strip, navigation bar, tab bar
            const auto [low, high] = spread(image, y, 40, 710);
            EXPECT_LE(high - low, c.maxSpread) << c.translucent << " row " << y;
            EXPECT_GE(low, c.lowest) << c.translucent << " row " << y;
        }
        // Below the bars the stripes are untouched.
        EXPECT_EQ(spread(image, 200, 40, 710), std::make_pair(0, 255));
    }
}

// Over one colour a translucent bar shows its tint over that colour everywhere, except where what lies just
// beyond its edge bleeds in.
TEST(BarBackground, WhatLiesJustBeyondABarOverOneColourBleedsIn) {
    auto root = std::make_shared<View>(Rect(0, 0, 375, 200));
    root->setBackgroundColor(Color::white());
    auto nav = std::make_shared<NavigationBar>(Rect(0, 20, 375, 44));
    nav->setTranslucent(true);
    root->addSubview(nav);
    const Image plain = Renderer::snapshot(*root, 2.0);
    EXPECT_EQ(spread(plain, 126, 0, 750).first, spread(plain, 60, 0, 750).first) << "a plain bar";

    auto edge = std::make_shared<View>(Rect(0, 64, 375, 6));
    edge->setBackgroundColor(Color::black());
    root->insertSubview(edge, 0);
    const Image bled = Renderer::snapshot(*root, 2.0);
    EXPECT_LT(spread(bled, 126, 0, 750).second, spread(bled, 60, 0, 750).first)
        << "the black just below the bar darkens its lowest rows";
}

}  // namespace
}  // namespace ui
