// Start-up and memory. From process start to the first frame drawn on the screen: the application program,
// opening on its first tab for a resident whose community it keeps, beside a bare Qt program that opens the
// same window and draws one frame (the floor). Then the resident set
// of a tab screen tour and of 100 pushes and pops of a screen, which must stay flat.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "platform/core/DataFolder.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/host/GuiApplication.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/TableViewController.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

extern char** environ;

namespace {

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A private scratch folder for one benchmark run.
std::string scratchFolder() {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Starts `argv` with the first-frame probe on and returns the seconds from the start to its first drawn
// frame, or a negative number when it drew none.
double secondsToFirstFrame(std::vector<std::string> argv, const std::string& folder) {
    const std::string mark = folder + "/first-frame";
    std::filesystem::remove(mark);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back("QV_FIRST_FRAME_FILE=" + mark);
    env.push_back("XDG_DATA_HOME=" + folder + "/data");
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::int64_t start = monotonicNanoseconds();
    // The program's log and its failed calls (no gateway answers here) stay out of the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(mark);
    std::int64_t drawn = 0;
    if (!(in >> drawn)) return -1;
    return static_cast<double>(drawn - start) / 1e9;
}

void runStarts(benchmark::State& state, const std::vector<std::string>& argv, const std::string& folder) {
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(argv, folder);
        if (seconds < 0) {
            state.SkipWithError("the program drew no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// A resident who chose a community before: the program opens straight on the first tab, from what it keeps.
void storeCommunity(const std::string& dataFolder) {
    core::DataFolder::setPath(dataFolder);
    ZOPCity city;
    city.id = 1;
    city.name = "杭州";
    city.code = "0571";
    ZOPSettings::objectCache().setObject(ZOPSettings::kCityKey, city.archive());
    ZOPPoi point;
    point.poi = "B0001";
    point.name = "文三新村";
    point.city_code = "0571";
    point.community_id = 1;
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
}

void BM_AppStartToFirstFrame(benchmark::State& state) {
    const std::string folder = scratchFolder();
    storeCommunity(folder + "/data/" + QV_EXECUTABLE_NAME);
    const std::string settings = folder + "/settings.json";
    std::ofstream(settings) << R"({"gatewayURL": "https://127.0.0.1:9/", "appKey": "0123456789abcdef",)"
                            << R"( "appSecret": "fedcba9876543210", "smsSalt": "00"})";
    runStarts(state, {QV_APP_PROGRAM, "--settings", settings}, folder);
}
BENCHMARK(BM_AppStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareQtStartToFirstFrame(benchmark::State& state) {
    runStarts(state, {QV_BARE_WINDOW_PROGRAM}, scratchFolder());
}
BENCHMARK(BM_BareQtStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The resident set of this process in MB.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A list screen of 30 rows with a title and a detail each, as the tab screens and the screens pushed from
// them are.
class ListScreen : public ui::TableViewController {
  public:
    explicit ListScreen(std::string title) { setTitle(std::move(title)); }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override { return 30; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Subtitle, "row");
        cell->textLabel().setText(title() + " · 第" + std::to_string(path.row + 1) + "项");
        cell->detailTextLabel()->setText("小区门口自提点，下单后两小时内送达");
        return cell;
    }
};

void drawFrame(ui::Window& window) {
    core::RunLoop::main().advance(0.5);  // lets transitions finish
    benchmark::DoNotOptimize(ui::Renderer::snapshot(window));
}

// Each tab shown and drawn once, then 100 pushes and pops of a list screen on the first tab, each drawn.
// Reports the resident set after the tour, after the pushes and pops, and the growth between.
void BM_ResidentSetTourAndPushes(benchmark::State& state) {
    host::ensureGuiApplication();
    for (auto _ : state) {
        auto window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        auto tabs = std::make_shared<ui::TabBarController>();
        std::vector<std::shared_ptr<ui::ViewController>> screens;
        std::vector<std::shared_ptr<ui::NavigationController>> navigations;
        for (const char* title : {"首页", "附近", "购物车", "我的"}) {
            auto navigation = std::make_shared<ui::NavigationController>(std::make_shared<ListScreen>(title));
            navigation->setTitle(title);
            navigations.push_back(navigation);
            screens.push_back(navigation);
        }
        tabs->setViewControllers(screens);
        ui::WindowRoot::setRootViewController(*window, tabs);
        for (std::size_t i = 0; i < screens.size(); ++i) {
            tabs->setSelectedIndex(i);
            drawFrame(*window);
        }
        tabs->setSelectedIndex(0);
        drawFrame(*window);
        const double afterTour = residentMegabytes();
        for (int i = 0; i < 100; ++i) {
            navigations[0]->pushViewController(std::make_shared<ListScreen>("商品详情"), true);
            drawFrame(*window);
            navigations[0]->popViewController(true);
            drawFrame(*window);
        }
        const double afterPushes = residentMegabytes();
        state.counters["rssAfterTourMB"] = afterTour;
        state.counters["rssAfter100PushPopMB"] = afterPushes;
        state.counters["growthMB"] = afterPushes - afterTour;
        ui::WindowRoot::setRootViewController(*window, nullptr);
        core::RunLoop::main().runUntilIdle(5);
    }
}
BENCHMARK(BM_ResidentSetTourAndPushes)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kRatios = bench::ratio("start to first frame: application / bare Qt program",
                                  "BM_AppStartToFirstFrame", "BM_BareQtStartToFirstFrame");

}  // namespace

QV_BENCH_MAIN()
