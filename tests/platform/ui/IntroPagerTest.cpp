#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/IntroPager.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace ui {
namespace {

// A page picture: a colour with a large caption.
Image pagePicture(const Color& color, const std::string& caption) {
    auto page = std::make_shared<View>(Rect(0, 0, 375, 667));
    page->setBackgroundColor(color);
    auto label = std::make_shared<Label>(Rect(0, 280, 375, 60));
    label->setText(caption);
    label->setFont(Font::boldSystem(32));
    label->setTextColor(Color::white());
    label->setTextAlignment(TextAlignment::Center);
    page->addSubview(label);
    return Renderer::snapshot(*page);
}

core::Bundle::Facts factsWithBuild(const std::string& build) {
    core::Bundle::Facts facts{core::Bundle::main().shortVersion(), build, core::Bundle::main().identifier(),
                              core::Bundle::main().executableName(), core::Bundle::main().resourcesPath()};
    return facts;
}

TEST(IntroPager, ShowsOncePerBuildVersion) {
    core::UserDefaults::standard().remove(IntroPager::kShownVersionKey);
    core::Bundle::setMainForTesting(factsWithBuild("100"));
    EXPECT_TRUE(IntroPager::shouldShow());
    EXPECT_FALSE(IntroPager::shouldShow()) << "the same build again";
    EXPECT_FALSE(IntroPager::shouldShow());
    core::Bundle::setMainForTesting(factsWithBuild("101"));
    EXPECT_TRUE(IntroPager::shouldShow()) << "a new build";
    EXPECT_FALSE(IntroPager::shouldShow());
    core::Bundle::resetMainForTesting();
}

TEST(Shots, IntroPagerGoesOnFromTheLastPageOnly) {
    // What earlier tests posted (a layout pass) runs before the loop forgets its tasks.
    core::RunLoop::main().runPending();
    core::RunLoop::main().reset();
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    int entered = 0;
    auto pager = std::make_shared<IntroPager>(
        std::vector<Image>{pagePicture(Color::rgb255(255, 200, 0), "邻里生活"),
                           pagePicture(Color::rgb255(73, 77, 80), "小区团购"),
                           pagePicture(Color::rgb255(129, 129, 129), "立即体验")},
        [&] { ++entered; });
    WindowRoot::setRootViewController(*window, pager);
    window->layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "ui_intro_pager"));

    ASSERT_TRUE(host::TestDriver::tapAt(*window, {187, 400}));
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(entered, 0) << "the first page only pages on";
    for (int page = 1; page <= 2; ++page) {
        host::TestDriver::drag(*window, {300, 400}, {60, 400}, 10, 0.3);
        core::RunLoop::main().advance(2.0);
        EXPECT_EQ(pager->currentPage(), page);
    }
    ASSERT_TRUE(host::TestDriver::tapAt(*window, {187, 400}));
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(entered, 1);
    host::TestDriver::tapAt(*window, {187, 400});
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(entered, 1) << "it goes on once";
}

// How far apart two colours look: the largest difference of their channels.
double apart(const Color& a, const Color& b) {
    return std::max({std::abs(a.r() - b.r()), std::abs(a.g() - b.g()), std::abs(a.b() - b.b())});
}

TEST(IntroPager, ItsDotsStandOutOnALightPage) {
    core::RunLoop::main().runPending();
    core::RunLoop::main().reset();
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    const Color paper = Color::rgb255(248, 247, 240);
    auto pager = std::make_shared<IntroPager>(
        std::vector<Image>{pagePicture(paper, ""), pagePicture(paper, ""), pagePicture(paper, "")}, [] {});
    WindowRoot::setRootViewController(*window, pager);
    window->layoutIfNeeded();
    const Image shot = Renderer::snapshot(*pager->view());
    // The dots' centres, in pixels at scale 2, on the line 20 + 37 / 2 points above the bottom.
    const double step = PageControl::kDotDiameter + PageControl::kDotSpacing;
    const double first =
        375.0 / 2 - PageControl::sizeForNumberOfPages(3).width / 2 + PageControl::kDotDiameter / 2;
    const int y = static_cast<int>((667.0 - 20 - 37.0 / 2) * 2);
    const Color current = shot.pixel(static_cast<int>(first * 2), y);
    for (int i = 0; i < 3; ++i) {
        const Color dot = shot.pixel(static_cast<int>((first + i * step) * 2), y);
        EXPECT_GT(apart(dot, paper), 0.15) << "dot " << i;
        if (i > 0) EXPECT_GT(apart(dot, current), 0.15) << "the current page's dot differs from dot " << i;
    }
}

}  // namespace
}  // namespace ui
