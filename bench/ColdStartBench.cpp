// Start-up and memory. From process start to the first frame drawn on the screen: the application program,
// opening on its first tab for a resident whose community it keeps, beside a bare Qt program that opens the
// same window and draws one frame (the floor): offscreen, and in a real window on an X server of its own
// (Xvfb) with a live stand-in gateway, as a person sees it. Then the resident set of the application itself
// (its screens in this process, against the stand-in gateway in a process of its own) after a tour of its
// four tabs and after 100 pushes and pops of real screens, which must stay flat.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/App/AppDelegate.h"
#include "app/App/DTTabBarController.h"
#include "app/App/ZOPComposition.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "gateway/lib/CertificateAuthority.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Shutdown.h"
#include "platform/host/GuiApplication.h"
#include "platform/host/RealTimeLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/views/Window.h"

extern char** environ;

namespace {

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A private scratch folder for one benchmark run, removed when the run ends.
std::string scratchFolder() {
    struct Folder {
        std::string path = std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(getpid()));
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    std::filesystem::create_directories(folder.path);
    return folder.path;
}

// The environment of this process with `extra` added (replacing variables of the same names).
std::vector<std::string> environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return entry.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts a program (found on the path), its output to /dev/null. Returns its process id, or -1.
pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env) {
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &quiet, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return spawned == 0 ? pid : -1;
}

void stop(pid_t pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
}

// An X server of this benchmark's own (Xvfb on a free display), for starts in a real window; none when the
// machine has no Xvfb.
class VirtualScreen {
  public:
    VirtualScreen() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1600x24",
                      "-nolisten", "tcp"},
                     environment({}));
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualScreen() { stop(pid_); }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // ":N", or empty when there is none.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

VirtualScreen& virtualScreen() {
    static VirtualScreen screen;
    return screen;
}

constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";
constexpr const char* kSalt = "salt-for-bench16";

// The stand-in gateway program on fresh demo data, and the settings file of an application that uses it.
class LiveGateway {
  public:
    explicit LiveGateway(const std::string& folder) : folder_(folder + "/gateway") {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ + "/settings.json") << R"({"appKey": ")" << kAppKey << R"(", "appSecret": ")"
                                                  << kSecret << R"(", "smsSalt": ")" << kSalt << R"("})";
        const std::string urlFile = folder_ + "/url";
        std::filesystem::remove(urlFile);
        pid_ = spawn({QV_GATEWAY_PROGRAM, "--data", folder_ + "/data", "--settings",
                      folder_ + "/settings.json", "--port", "0", "--url-file", urlFile},
                     environment({}));
        for (int i = 0; i < 200 && url_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream(urlFile) >> url_;
        }
        std::ofstream(appSettings()) << R"({"gatewayURL": ")" << url_ << R"(", "gatewayCA": ")"
                                     << gw::CertificateAuthority(folder_ + "/data").caCertPath()
                                     << R"(", "appKey": ")" << kAppKey << R"(", "appSecret": ")" << kSecret
                                     << R"(", "smsSalt": ")" << kSalt << R"("})";
    }
    ~LiveGateway() { stop(pid_); }
    LiveGateway(const LiveGateway&) = delete;
    LiveGateway& operator=(const LiveGateway&) = delete;

    bool running() const { return !url_.empty(); }
    std::string appSettings() const { return folder_ + "/app-settings.json"; }

  private:
    std::string folder_;
    pid_t pid_ = -1;
    std::string url_;
};

// Starts `argv` with the first-frame probe on, offscreen or (given a display) in a real window, and returns
// the seconds from the start to its first drawn frame, or a negative number when it drew none. The probe
// ends the program after its first frame; one that has not ended after ten seconds is killed.
double secondsToFirstFrame(std::vector<std::string> argv, const std::string& folder,
                           const std::string& display) {
    const std::string mark = folder + "/first-frame";
    std::filesystem::remove(mark);
    std::vector<std::string> extra{"QV_FIRST_FRAME_FILE=" + mark, "XDG_DATA_HOME=" + folder + "/data",
                                   "XDG_CONFIG_HOME=" + folder + "/config"};
    if (display.empty()) {
        extra.push_back("QT_QPA_PLATFORM=offscreen");
    } else {
        extra.push_back("QT_QPA_PLATFORM=xcb");
        extra.push_back("DISPLAY=" + display);
    }
    const std::int64_t start = monotonicNanoseconds();
    const pid_t pid = spawn(std::move(argv), environment(extra));
    if (pid < 0) return -1;
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == 10000) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::ifstream in(mark);
    std::int64_t drawn = 0;
    if (!(in >> drawn)) return -1;
    return static_cast<double>(drawn - start) / 1e9;
}

void runStarts(benchmark::State& state, const std::vector<std::string>& argv, const std::string& folder,
               const std::string& display = "") {
    double total = 0;
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(argv, folder, display);
        if (seconds < 0) {
            state.SkipWithError("the program drew no frame");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["ms"] = 1000 * total / static_cast<double>(state.iterations());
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

// In a real window on Xvfb, the application against a live gateway.
void BM_AppStartRealWindow(benchmark::State& state) {
    if (virtualScreen().display().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const std::string folder = scratchFolder();
    storeCommunity(folder + "/data/" + QV_EXECUTABLE_NAME);
    LiveGateway gateway(folder);
    if (!gateway.running()) {
        state.SkipWithError("the stand-in gateway did not start");
        return;
    }
    runStarts(state, {QV_APP_PROGRAM, "--settings", gateway.appSettings()}, folder,
              virtualScreen().display());
}
BENCHMARK(BM_AppStartRealWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareQtStartRealWindow(benchmark::State& state) {
    if (virtualScreen().display().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    runStarts(state, {QV_BARE_WINDOW_PROGRAM}, scratchFolder(), virtualScreen().display());
}
BENCHMARK(BM_BareQtStartRealWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The resident set of this process in MB.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs Qt's events and the application's loop in real time for `seconds` (calls answered, pictures loaded).
void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void drawFrame(ui::Window& window) {
    runFor(0.05);
    benchmark::DoNotOptimize(ui::Renderer::snapshot(window));
}

// The application itself in this process, started as its program starts it (its settings, its screens, its
// delegate) against a live gateway: each of its four tabs shown and drawn, then 100 pushes and pops of real
// screens (an item's page and a shop's page in turn) on the first tab, each drawn. Reports the resident set
// after the tour, after the pushes and pops, and the growth between.
void BM_ResidentSetTourAndPushes(benchmark::State& state) {
    const std::string folder = scratchFolder();
    storeCommunity(folder + "/data/" + QV_EXECUTABLE_NAME);
    LiveGateway gateway(folder);
    std::string error;
    std::string program = "bench", flag = "--settings", file = gateway.appSettings();
    char* argv[] = {program.data(), flag.data(), file.data(), nullptr};
    if (!gateway.running() || !core::Settings::shared().loadFromArguments(3, argv, error)) {
        state.SkipWithError("the stand-in gateway did not start");
        return;
    }
    host::ensureGuiApplication();
    host::RealTimeLoop::shared().start();
    ZOPComposition::install();
    auto delegate = std::make_shared<AppDelegate>();
    auto& lifecycle = core::ApplicationLifecycle::shared();
    lifecycle.setDelegate(delegate.get());
    lifecycle.launch();
    ui::Window& window = *delegate->window();
    DTTabBarController& tabs = *delegate->dtTabBarController();
    for (auto _ : state) {
        for (std::size_t i = 0; i < 4; ++i) {
            tabs.setSelectedIndex(i);
            runFor(1.0);  // the tab's calls answered
            drawFrame(window);
        }
        tabs.setSelectedIndex(0);
        drawFrame(window);
        const double afterTour = residentMegabytes();
        auto* navigation = dynamic_cast<ui::NavigationController*>(tabs.selectedViewController());
        if (navigation == nullptr) {
            state.SkipWithError("the first tab has no navigation");
            break;
        }
        for (int i = 0; i < 100; ++i) {
            const bool item = i % 2 == 0;
            navigation->pushViewController(
                ZOPScreenRegistry::shared().makeScreen(
                    item ? "ZOPTeamViewController" : "ZOPPartnerViewController",
                    item ? nlohmann::json{{"teamId", 9}} : nlohmann::json{{"partnerId", 3}}),
                true);
            runFor(0.1);
            drawFrame(window);
            navigation->popViewController(true);
            drawFrame(window);
        }
        runFor(0.5);
        const double afterPushes = residentMegabytes();
        state.counters["rssAfterTourMB"] = afterTour;
        state.counters["rssAfter100PushPopMB"] = afterPushes;
        state.counters["growthMB"] = afterPushes - afterTour;
    }
    lifecycle.setDelegate(nullptr);
    core::Shutdown::run();  // the application's transfers end while the rest of this program still exists
}
BENCHMARK(BM_ResidentSetTourAndPushes)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

const bool kRatios =
    bench::ratio("start to first frame, offscreen: application / bare Qt program", "BM_AppStartToFirstFrame",
                 "BM_BareQtStartToFirstFrame", "at most 2x") &&
    bench::ratio("start to first frame, real window: application / bare Qt program", "BM_AppStartRealWindow",
                 "BM_BareQtStartRealWindow", "at most 2x") &&
    bench::figure("start to first frame, real window (Xvfb, live gateway): application",
                  "BM_AppStartRealWindow", "ms", "ms", "at most 250") &&
    bench::figure("start to first frame, real window: bare Qt program", "BM_BareQtStartRealWindow", "ms",
                  "ms") &&
    bench::figure("resident set after a tour of the four tabs", "BM_ResidentSetTourAndPushes",
                  "rssAfterTourMB", "MB", "under 100") &&
    bench::figure("resident set after 100 pushes and pops of real screens", "BM_ResidentSetTourAndPushes",
                  "rssAfter100PushPopMB", "MB", "under 100") &&
    bench::figure("growth over the 100 pushes and pops", "BM_ResidentSetTourAndPushes", "growthMB", "MB",
                  "flat (a few MB)");

}  // namespace

QV_BENCH_MAIN()
