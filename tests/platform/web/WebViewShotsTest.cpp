#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/refresh/RefreshNormalHeader.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebView.h"
#include "platform/web/detail/PageView.h"
#include "tests/support/ProgramExit.h"

namespace web {
namespace {

// A notice page of the kind the product serves, kept as a local file.
constexpr const char* kNoticePage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>社区公告</title>
<style>
body { margin: 0; font-family: sans-serif; background: #f7f7f0; color: #494d50; }
header { background: #ffc800; padding: 16px; font-size: 20px; font-weight: bold; }
.card { background: white; margin: 10px; padding: 12px; border-radius: 6px; border: 1px solid #e2e3d8; }
.card h2 { font-size: 16px; margin: 0 0 6px 0; }
.card p { font-size: 13px; color: #818181; margin: 0; line-height: 1.5; }
a.button { display: block; margin: 16px 10px; padding: 12px; text-align: center; background: #ffcd00;
           color: #494d50; border-radius: 22px; text-decoration: none; font-size: 15px; }
</style></head>
<body>
<header>阳光花园 · 社区公告</header>
<div class="card"><h2>停水通知</h2><p>因管道检修，本周六上午 9:00 至 12:00 小区 3 号楼至 6 号楼暂停供水，请提前储水。</p></div>
<div class="card"><h2>快递代收点搬迁</h2><p>小邮局自下周一起搬至南门物业服务中心一楼，营业时间 8:00 - 20:00。</p></div>
<div class="card"><h2>周末团购</h2><p>新鲜水果每日到店，下单后两小时内送达，超时可申请退款。</p></div>
<a class="button" href="quilvane://showcart">查看购物车</a>
<div style="height: 900px"></div>
</body></html>)";

TEST(Shots, WebViewLocalPage) {
    // The engine's compositor thread may still run while the exit handlers destroy what it uses.
    testsupport::endWithoutExitHandlers();
    auto window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    auto webView = std::make_shared<WebView>(window->bounds());
    window->addSubview(webView);
    int refreshes = 0;
    auto header = ui::RefreshComponent::create<ui::RefreshNormalHeader>([&] { ++refreshes; });
    webView->scrollView().addSubview(header);

    const std::string path = core::DataFolder::file("notice.html");
    std::ofstream(path) << kNoticePage;
    webView->loadFile(path);
    ASSERT_TRUE(WebEngine::waitUntil([&] {
        return !webView->isLoading() && webView->title() == "社区公告" &&
               webView->scrollView().contentSize().height > 1000 &&
               webView->pagePicture().pixel(20, 20).argb() == ui::Color::rgb255(255, 200, 0).argb();
    }));
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "web_local_page"));

    // A drag up scrolls the page inside the engine; the picture stays where the web view is.
    host::TestDriver::drag(*window, {187, 500}, {187, 300}, 10, 0.5);
    core::RunLoop::main().advance(3.0);
    const double offset = webView->scrollView().contentOffset().y;
    EXPECT_GT(offset, 150);
    double pageScroll = -1;
    ASSERT_TRUE(WebEngine::waitUntil([&] {
        webView->evaluateJavaScript("window.scrollY",
                                    [&](const nlohmann::json& y) { pageScroll = y.get<double>(); });
        return std::abs(pageScroll - offset) < 1;
    })) << pageScroll
        << " vs " << offset;

    // Back at the top, a pull shows the refresh header above the page and refreshes.
    webView->scrollView().setContentOffset({0, 0});
    host::TestDriver::drag(*window, {187, 150}, {187, 400}, 10, 0.5);
    core::RunLoop::main().advance(2.0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(header->state(), ui::RefreshState::Refreshing);
    auto* pageView = host::TestDriver::find<detail::PageView>(*webView);
    ASSERT_NE(pageView, nullptr);
    const ui::Rect onScreen = pageView->frame();
    EXPECT_NEAR(onScreen.origin.y - webView->scrollView().contentOffset().y, ui::RefreshHeader::kHeight, 0.5);
    ASSERT_TRUE(WebEngine::waitUntil([&] {
        return webView->pagePicture().pixel(20, 20).argb() == ui::Color::rgb255(255, 200, 0).argb();
    }));
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "web_local_page_pulled"));
    header->endRefreshing();
    core::RunLoop::main().advance(2.0);
}

}  // namespace
}  // namespace web
