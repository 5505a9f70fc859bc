// Scrolling a table by one screen per frame must cost what the visible rows cost, whatever the length of the
// list, and make no more cells than a screen holds plus a few. Every frame shows texts never shown before, so
// the text-layout cache is equally cold for 100, 10,000 and 1,000,000 rows; the times are per frame.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <memory>
#include <string>

#include "platform/host/window/GuiApplication.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Label.h"

namespace {

// Rows of a two-label cell (title left, detail right), of the default height or of five heights in turn;
// counts the cells it ever made. The detail text carries the frame's number, so no text repeats.
class TwoLabelRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    TwoLabelRows(std::int64_t rows, bool variable) : rows_(rows), variable_(variable) {}
    std::int64_t created = 0;
    std::int64_t frame = 0;

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return rows_; }
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override {
        if (!variable_) return std::nullopt;
        return 36.0 + static_cast<double>(path.row % 5) * 14.0;
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++created;
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Value1, "row");
        }
        cell->textLabel().setText("商品 " + std::to_string(path.row));
        cell->detailTextLabel()->setText("¥" + std::to_string(frame) + "." + std::to_string(path.row % 100));
        return cell;
    }

  private:
    std::int64_t rows_;
    bool variable_;
};

// One frame: move down one screen (back to the top past the end) and lay out; with `draw`, also draw the
// screen at 2x.
void scrollFrames(benchmark::State& state, bool variable, bool draw) {
    host::ensureGuiApplication();
    TwoLabelRows rows(state.range(0), variable);
    auto table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 375, 667));
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->layoutIfNeeded();
    const double screen = table->bounds().height();
    const double end = table->contentSize().height - screen;
    double y = 0;
    for (auto _ : state) {
        ++rows.frame;
        y = y + screen > end ? 0 : y + screen;
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
        if (draw) benchmark::DoNotOptimize(ui::Renderer::snapshot(*table));
    }
    state.counters["cellsEverCreated"] = static_cast<double>(rows.created);
    state.counters["visibleCells"] = static_cast<double>(table->visibleCells().size());
}

void BM_ScrollPerFrame(benchmark::State& state) {
    scrollFrames(state, false, false);
}
void BM_ScrollAndDrawPerFrame(benchmark::State& state) {
    scrollFrames(state, false, true);
}
void BM_ScrollVariableHeightsPerFrame(benchmark::State& state) {
    scrollFrames(state, true, false);
}
void BM_ScrollAndDrawVariableHeightsPerFrame(benchmark::State& state) {
    scrollFrames(state, true, true);
}
BENCHMARK(BM_ScrollPerFrame)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollAndDrawPerFrame)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollVariableHeightsPerFrame)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollAndDrawVariableHeightsPerFrame)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

const bool kRatios =
    bench::ratio("scroll frame, 1,000,000 rows / 100 rows", "BM_ScrollPerFrame/1000000",
                 "BM_ScrollPerFrame/100", "about 1x") &&
    bench::ratio("scroll + draw frame, 1,000,000 rows / 100 rows", "BM_ScrollAndDrawPerFrame/1000000",
                 "BM_ScrollAndDrawPerFrame/100", "about 1x") &&
    bench::ratio("variable heights: scroll frame, 1,000,000 / 100 rows",
                 "BM_ScrollVariableHeightsPerFrame/1000000", "BM_ScrollVariableHeightsPerFrame/100",
                 "about 1x") &&
    bench::ratio("variable heights: scroll + draw frame, 1,000,000 / 100 rows",
                 "BM_ScrollAndDrawVariableHeightsPerFrame/1000000",
                 "BM_ScrollAndDrawVariableHeightsPerFrame/100", "about 1x") &&
    bench::ratio("variable / fixed heights, scroll + draw frame at 10,000 rows",
                 "BM_ScrollAndDrawVariableHeightsPerFrame/10000", "BM_ScrollAndDrawPerFrame/10000");

}  // namespace

QV_BENCH_MAIN()
