// Scrolling a table by one screen per frame must cost what the visible rows cost, whatever the length of the
// list, and make no more cells than a screen holds plus a few.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/host/GuiApplication.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Label.h"

namespace {

// Rows of a two-label cell (title left, detail right); counts the cells it ever made.
class TwoLabelRows : public ui::TableViewDataSource {
  public:
    explicit TwoLabelRows(std::int64_t rows) : rows_(rows) {}
    std::int64_t created = 0;

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return rows_; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++created;
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Value1, "row");
        }
        cell->textLabel().setText("商品 " + std::to_string(path.row));
        cell->detailTextLabel()->setText("¥" + std::to_string(path.row % 1000) + ".00");
        return cell;
    }

  private:
    std::int64_t rows_;
};

// One frame: move down one screen (back to the top past the end) and lay out; with `draw`, also draw the
// screen.
void scrollFrames(benchmark::State& state, bool draw) {
    host::ensureGuiApplication();
    TwoLabelRows rows(state.range(0));
    auto table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 375, 667));
    table->setDataSource(&rows);
    table->layoutIfNeeded();
    const double screen = table->bounds().height();
    const double end = table->contentSize().height - screen;
    double y = 0;
    for (auto _ : state) {
        y = y + screen > end ? 0 : y + screen;
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
        if (draw) benchmark::DoNotOptimize(ui::Renderer::snapshot(*table));
    }
    state.counters["cellsEverCreated"] = static_cast<double>(rows.created);
    state.counters["rowsOnScreen"] = screen / ui::TableView::kDefaultRowHeight;
}

void BM_TableScrollOneScreenPerFrame(benchmark::State& state) {
    scrollFrames(state, false);
}
BENCHMARK(BM_TableScrollOneScreenPerFrame)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

void BM_TableScrollAndDrawOneScreenPerFrame(benchmark::State& state) {
    scrollFrames(state, true);
}
BENCHMARK(BM_TableScrollAndDrawOneScreenPerFrame)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
