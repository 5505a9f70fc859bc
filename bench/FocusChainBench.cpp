// Gathering the keyboard's stops, which every Tab does, on a long screen: a scroll view of rows, each a
// title, an amount and a button, most of them out of sight (scrolling brings them in). A text that no stop
// reads is a stop of its own, found by looking at the views around each text; the cost per Tab must grow with
// the length of the screen, not with its square. The times are per gathering; one of 400 rows (1,000 stops)
// takes at most 10 ms.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <memory>
#include <string>

#include "platform/host/reading/FocusChain.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kRowHeight = 44;

// A window showing a scroll view of `rows` rows; half the rows' titles are read by their buttons (the button
// is named by the title), the others stand alone.
std::shared_ptr<ui::Window> longScreen(std::int64_t rows) {
    auto window = std::make_shared<ui::Window>();
    auto root = std::make_shared<ui::View>(window->bounds());
    window->setRootView(root);
    auto scroller = std::make_shared<ui::ScrollView>(root->bounds());
    scroller->setContentSize({root->bounds().width(), static_cast<double>(rows) * kRowHeight});
    root->addSubview(scroller);
    for (std::int64_t i = 0; i < rows; ++i) {
        const double y = static_cast<double>(i) * kRowHeight;
        auto row = std::make_shared<ui::View>(ui::Rect(0, y, 375, kRowHeight));
        auto title = std::make_shared<ui::Label>(ui::Rect(15, 12, 160, 20));
        title->setText("商品 " + std::to_string(i));
        auto amount = std::make_shared<ui::Label>(ui::Rect(180, 12, 80, 20));
        amount->setText("¥" + std::to_string(i % 100));
        auto button = std::make_shared<ui::Button>(ui::Rect(280, 7, 80, 30));
        button->setTitle(i % 2 == 0 ? title->text() : std::string("查看"));
        button->addAction(ui::TouchUpInside, [](ui::Control&) {});
        row->addSubview(title);
        row->addSubview(amount);
        row->addSubview(button);
        scroller->addSubview(row);
    }
    window->layoutIfNeeded();
    return window;
}

void BM_GatherStops(benchmark::State& state) {
    host::ensureGuiApplication();
    const auto window = longScreen(state.range(0));
    std::size_t stops = 0;
    for (auto _ : state) {
        const auto chain = host::FocusChain::of(*window);
        stops = chain.size();
        benchmark::DoNotOptimize(chain.data());
    }
    state.counters["stops"] = static_cast<double>(stops);
}

BENCHMARK(BM_GatherStops)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

const bool kRatios = bench::ratio("gathering the stops, 400 rows / 100 rows", "BM_GatherStops/400",
                                  "BM_GatherStops/100", "at most 4.5x (4x is linear, 16x square)");

}  // namespace

QV_BENCH_MAIN()
