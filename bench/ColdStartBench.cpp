// Start-up and memory as the person in front of the screen sees them. From process start to the first frame:
// the application program, opening on its first tab for a resident whose community it keeps, beside a plain
// Qt Widgets window (the floor). In a real window on an X server of its own (Xvfb) with a window manager
// (openbox), against a live stand-in gateway, measured from outside the program (bench/support/WindowWatcher:
// when the window comes on the screen, its first grab that is not one colour, and the time it was on the
// screen and blank between them), the two programs started in turn; offscreen through the programs' own
// first-frame probe against a bare raster window. Then the memory of the running program in that real window
// (/proc/<pid>/status) after start, after its four tabs and after ten screens opened by clicks in the window,
// over three rounds, which must stay flat; then with web pages open and after they closed, over the program's
// processes, beside a plain browser showing the same page.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "bench/support/Programs.h"
#include "bench/support/WindowWatcher.h"
#include "gateway/lib/CertificateAuthority.h"
#include "platform/core/DataFolder.h"
#include "platform/core/ObjectCache.h"
#include "platform/ui/controllers/IntroPager.h"

namespace {

using bench::environment;
using bench::spawn;
using bench::stop;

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

// An X server of this benchmark's own (Xvfb on a free display) with a window manager (openbox), as on a
// desktop, for starts in a real window; none when the machine has no Xvfb.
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
        if (number.empty()) return;
        windowManager_ = spawn({"openbox", "--sm-disable"}, environment({"DISPLAY=:" + number}));
        bench::WindowWatcher watcher(":" + number);
        for (int i = 0; i < 200 && watcher.connected() && !watcher.windowManaged(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (watcher.connected() && watcher.windowManaged()) display_ = ":" + number;
    }
    ~VirtualScreen() {
        stop(windowManager_);
        stop(pid_);
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // ":N", or empty when there is none.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    pid_t windowManager_ = -1;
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
        // The product's web pages are the stand-in gateway's too: its host is the web host.
        const std::string host = url_.substr(url_.find("//") + 2, url_.rfind('/') - url_.find("//") - 2);
        std::ofstream(appSettings()) << R"({"gatewayURL": ")" << url_ << R"(", "webHost": ")" << host
                                     << R"(", "webDomain": ")" << host.substr(0, host.find(':'))
                                     << R"(", "gatewayCA": ")"
                                     << gw::CertificateAuthority(folder_ + "/data").caCertPath()
                                     << R"(", "appKey": ")" << kAppKey << R"(", "appSecret": ")" << kSecret
                                     << R"(", "smsSalt": ")" << kSalt << R"("})";
    }
    ~LiveGateway() { stop(pid_); }
    LiveGateway(const LiveGateway&) = delete;
    LiveGateway& operator=(const LiveGateway&) = delete;

    bool running() const { return !url_.empty(); }
    // The address of one of its web pages ("h5/...").
    std::string page(const std::string& path) const { return url_ + path; }
    std::string appSettings() const { return folder_ + "/app-settings.json"; }

  private:
    std::string folder_;
    pid_t pid_ = -1;
    std::string url_;
};

// A resident who chose a community before and has seen the introduction: the program opens straight on the
// first tab, from what it keeps.
void prepareResident(const std::string& folder) {
    core::DataFolder::setPath(folder + "/data/" + QV_EXECUTABLE_NAME);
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
    ui::IntroPager::shouldShow();  // notes that this build's introduction was shown
}

// What each program started by these benchmarks is given besides the command line.
std::vector<std::string> programEnvironment(const std::string& folder, bool offscreen) {
    return {"XDG_DATA_HOME=" + folder + "/data", "XDG_CONFIG_HOME=" + folder + "/config",
            offscreen ? "QT_QPA_PLATFORM=offscreen" : "QT_QPA_PLATFORM=xcb"};
}

// Offscreen, where nothing outside can see the program's frames: starts `argv` with its first-frame probe on
// and returns the seconds from the start to its first drawn frame, or a negative number when it drew none.
// The probe ends the program after its first frame; one that has not ended after ten seconds is killed.
double secondsToProbedFirstFrame(std::vector<std::string> argv, const std::string& folder) {
    const std::string mark = folder + "/first-frame";
    std::filesystem::remove(mark);
    std::vector<std::string> extra = programEnvironment(folder, true);
    extra.push_back("QV_FIRST_FRAME_FILE=" + mark);
    const std::int64_t start = bench::monotonicNanoseconds();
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

void runProbedStarts(benchmark::State& state, const std::vector<std::string>& argv,
                     const std::string& folder) {
    double total = 0;
    for (auto _ : state) {
        const double seconds = secondsToProbedFirstFrame(argv, folder);
        if (seconds < 0) {
            state.SkipWithError("the program drew no frame");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["ms"] = 1000 * total / static_cast<double>(state.iterations());
}

void BM_AppStartToFirstFrame(benchmark::State& state) {
    const std::string folder = scratchFolder();
    prepareResident(folder);
    const std::string settings = folder + "/settings.json";
    std::ofstream(settings) << R"({"gatewayURL": "https://127.0.0.1:9/", "appKey": "0123456789abcdef",)"
                            << R"( "appSecret": "fedcba9876543210", "smsSalt": "00"})";
    runProbedStarts(state, {QV_APP_PROGRAM, "--settings", settings}, folder);
}
BENCHMARK(BM_AppStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareQtStartToFirstFrame(benchmark::State& state) {
    runProbedStarts(state, {QV_BARE_WINDOW_PROGRAM}, scratchFolder());
}
BENCHMARK(BM_BareQtStartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The application in a real window against a live gateway and the floor, a plain Qt Widgets window, the two
// started in turn under a window manager and watched from outside: the time to the window's coming on the
// screen, to its first frame, and how long it was on the screen and blank, of each. The iteration's time is
// the application's first frame. Each repetition begins with one start of each that is not counted (the files
// the programs read come into the page cache, the first start's own work).
void BM_RealWindowStartFromOutside(benchmark::State& state) {
    if (virtualScreen().display().empty()) {
        state.SkipWithError("no Xvfb or no window manager");
        return;
    }
    const std::string folder = scratchFolder();
    prepareResident(folder);
    LiveGateway gateway(folder);
    bench::WindowWatcher watcher(virtualScreen().display());
    if (!gateway.running() || !watcher.connected()) {
        state.SkipWithError("the stand-in gateway did not start, or the X server is out of reach");
        return;
    }
    struct Program {
        std::vector<std::string> argv;
        double frame = 0, map = 0, blank = 0, longestBlank = 0;
    };
    Program programs[] = {{{QV_APP_PROGRAM, "--settings", gateway.appSettings()}},
                          {{QV_BARE_WIDGETS_PROGRAM}}};
    const auto once = [&](const Program& program) {
        const bench::WindowWatcher::Start start =
            watcher.start(program.argv, programEnvironment(folder, false));
        stop(start.pid);
        return start;
    };
    for (const Program& program : programs) once(program);
    constexpr std::size_t kPrograms = std::size(programs);
    for (auto _ : state) {
        // Each goes first in turn.
        const auto first = static_cast<std::size_t>(state.iterations()) % kPrograms;
        for (std::size_t i = 0; i < kPrograms; ++i) {
            Program& program = programs[(first + i) % kPrograms];
            const auto start = once(program);
            if (start.firstFrameSeconds < 0) {
                state.SkipWithError("a program drew no frame");
                return;
            }
            program.frame += start.firstFrameSeconds;
            program.map += start.mappedSeconds;
            program.blank += start.blankSeconds();
            program.longestBlank = std::max(program.longestBlank, start.blankSeconds());
            if (&program == &programs[0]) state.SetIterationTime(start.firstFrameSeconds);
        }
    }
    const double n = static_cast<double>(state.iterations());
    const auto& [app, floor] = programs;
    state.counters["appFrameMs"] = 1000 * app.frame / n;
    state.counters["floorFrameMs"] = 1000 * floor.frame / n;
    state.counters["appMapMs"] = 1000 * app.map / n;
    state.counters["floorMapMs"] = 1000 * floor.map / n;
    state.counters["appBlankMs"] = 1000 * app.blank / n;
    state.counters["floorBlankMs"] = 1000 * floor.blank / n;
    state.counters["appLongestBlankMs"] = 1000 * app.longestBlank;
    state.counters["floorLongestBlankMs"] = 1000 * floor.longestBlank;
    state.counters["frameRatio"] = app.frame / floor.frame;
    state.counters["load"] = bench::loadAverage();
}
BENCHMARK(BM_RealWindowStartFromOutside)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// A click in the window at (x, y) in points, and the time the program is given to answer it.
struct Click {
    const char* what;
    int x, y;
    double settle;
};

// The window is 375 x 667 points; its tab bar holds four tabs along its bottom 49 points, a pushed screen's
// back button sits at the left of the navigation bar.
constexpr Click kTabs[] = {
    {"tab-home", 47, 642, 1.5},
    {"tab-near", 141, 642, 1.5},
    {"tab-community", 234, 642, 1.5},
    {"tab-my", 328, 642, 1.5},
};
constexpr Click kBack{"back", 20, 42, 1.0};
// Ten screens, each opened from the tab it starts on (0-3) and left through its back button.
struct Screen {
    std::size_t tab;
    Click open;
};
constexpr Screen kScreens[] = {
    {0, {"fruit", 64, 258, 1.5}},        {0, {"vegetables", 150, 258, 1.5}}, {0, {"food", 235, 258, 1.5}},
    {0, {"to-home", 322, 258, 1.5}},     {0, {"group-buys", 150, 345, 1.5}}, {0, {"deals", 85, 457, 1.5}},
    {1, {"housekeeping", 57, 348, 1.5}}, {1, {"flowers", 235, 112, 1.5}},    {3, {"sign-in", 150, 110, 1.5}},
    {3, {"about", 150, 571, 1.5}},
};

// The web pages of the tour, each opened from the community tab and closed by its back button: the steward's
// page and a notice. The browser engine starts for each (it ends when a page closes), which takes seconds on
// a loaded machine: each page is given time to be shown whole, as is the plain browser.
constexpr double kPageSettle = 12.0;
constexpr Screen kPages[] = {{2, {"steward", 187, 225, kPageSettle}}, {2, {"notice", 200, 340, kPageSettle}}};
// The steward's page of the resident's community, as the plain browser shows it.
constexpr const char* kStewardPage = "h5/steward.html?community_id=1";

// The memory of the application in a real window against a live gateway: after start, then over three rounds
// after its four tabs and after ten screens; then with each of two web pages open and after both closed, read
// over the program and the processes it started (the browser engine's). Beside it the bare window's, and a
// plain browser window's showing the steward's page. With QV_BENCH_SHOTS=<folder> a picture of the window
// after each click is kept there (to see that the clicks reach what they mean to).
void BM_ResidentSetFromOutside(benchmark::State& state) {
    if (virtualScreen().display().empty()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const std::string folder = scratchFolder();
    prepareResident(folder);
    LiveGateway gateway(folder);
    bench::WindowWatcher watcher(virtualScreen().display());
    if (!gateway.running() || !watcher.connected()) {
        state.SkipWithError("the stand-in gateway did not start, or the X server is out of reach");
        return;
    }
    const auto wait = [](double seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
    };
    const char* shots = std::getenv("QV_BENCH_SHOTS");
    const std::vector<std::string> display = environment({"DISPLAY=" + virtualScreen().display()});
    for (auto _ : state) {
        const auto bare = watcher.start({QV_BARE_WINDOW_PROGRAM}, programEnvironment(folder, false));
        wait(1.0);
        const bench::Memory bareMemory = bench::memoryOf(bare.pid);
        stop(bare.pid);

        const auto browser = watcher.start({QV_PLAIN_BROWSER_PROGRAM, gateway.page(kStewardPage)},
                                           programEnvironment(folder, false));
        wait(kPageSettle);
        const bench::Memory browserMemory = bench::memoryOf(browser.pid);
        const double browserPss = bench::proportionalSetOfTree(browser.pid);
        stop(browser.pid);

        const auto app = watcher.start({QV_APP_PROGRAM, "--settings", gateway.appSettings()},
                                       programEnvironment(folder, false));
        if (app.firstFrameSeconds < 0) {
            stop(app.pid);
            state.SkipWithError("the application drew no frame");
            return;
        }
        const std::string window = std::to_string(app.window);
        int step = 0;
        const auto click = [&](const Click& c) {
            bench::runToEnd({"xdotool", "mousemove", "--window", window, std::to_string(c.x),
                             std::to_string(c.y), "click", "1"},
                            display);
            wait(c.settle);
            if (shots != nullptr) {
                char name[64];
                std::snprintf(name, sizeof name, "/%03d-%s.png", ++step, c.what);
                bench::runToEnd({"import", "-window", window, shots + std::string(name)}, display);
            }
        };
        wait(2.0);  // the first tab's calls answered, its pictures loaded
        const bench::Memory started = bench::memoryOf(app.pid);
        bench::Memory tabs, screens, first;
        for (int round = 0; round < 3; ++round) {
            for (const Click& tab : kTabs) click(tab);
            tabs = bench::memoryOf(app.pid);
            for (const Screen& screen : kScreens) {
                click(kTabs[screen.tab]);
                click(screen.open);
                click(kBack);
            }
            screens = bench::memoryOf(app.pid);
            if (round == 0) first = screens;
            if (round == 0) {
                state.counters["tabsRssMB"] = tabs.resident;
                state.counters["tabsAnonMB"] = tabs.anonymous;
            }
        }
        const double screensPss = bench::proportionalSetOfTree(app.pid);
        // The web pages, the largest figures of the two while open.
        bench::Memory pageOpen;
        double pageOpenPss = 0;
        for (const Screen& page : kPages) {
            click(kTabs[page.tab]);
            click(page.open);
            const bench::Memory open = bench::memoryOf(app.pid);
            if (open.resident > pageOpen.resident) pageOpen = open;
            pageOpenPss = std::max(pageOpenPss, bench::proportionalSetOfTree(app.pid));
            click(kBack);
        }
        wait(2.0);  // the page process ends
        const bench::Memory pagesClosed = bench::memoryOf(app.pid);
        const double pagesClosedPss = bench::proportionalSetOfTree(app.pid);
        stop(app.pid);
        state.counters["bareRssMB"] = bareMemory.resident;
        state.counters["bareAnonMB"] = bareMemory.anonymous;
        state.counters["startRssMB"] = started.resident;
        state.counters["startAnonMB"] = started.anonymous;
        state.counters["screensRssMB"] = first.resident;
        state.counters["screensAnonMB"] = first.anonymous;
        state.counters["screensFileMB"] = first.file;
        state.counters["thirdRoundRssMB"] = screens.resident;
        state.counters["thirdRoundAnonMB"] = screens.anonymous;
        state.counters["thirdRoundPssMB"] = screensPss;
        state.counters["growthMB"] = screens.resident - first.resident;
        state.counters["pageOpenRssMB"] = pageOpen.resident;
        state.counters["pageOpenPssMB"] = pageOpenPss;
        state.counters["pagesClosedRssMB"] = pagesClosed.resident;
        state.counters["pagesClosedPssMB"] = pagesClosedPss;
        state.counters["pagesLeftMB"] = pagesClosed.resident - screens.resident;
        state.counters["browserRssMB"] = browserMemory.resident;
        state.counters["browserPssMB"] = browserPss;
    }
}
BENCHMARK(BM_ResidentSetFromOutside)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

const bool kRatios =
    bench::ratio("start to first frame, offscreen: application / bare Qt program", "BM_AppStartToFirstFrame",
                 "BM_BareQtStartToFirstFrame", "at most 2x") &&
    bench::figure(
        "real window under a window manager, from outside: first frame, application / plain Qt "
        "Widgets window",
        "BM_RealWindowStartFromOutside", "frameRatio", "x", "at most 1.3x") &&
    bench::figure("real window: first frame, application", "BM_RealWindowStartFromOutside", "appFrameMs",
                  "ms") &&
    bench::figure("real window: first frame, plain Qt Widgets window", "BM_RealWindowStartFromOutside",
                  "floorFrameMs", "ms") &&
    bench::figure("real window: on the screen, application", "BM_RealWindowStartFromOutside", "appMapMs",
                  "ms") &&
    bench::figure("real window: on the screen, plain Qt Widgets window", "BM_RealWindowStartFromOutside",
                  "floorMapMs", "ms") &&
    bench::figure("real window: on the screen and blank, application", "BM_RealWindowStartFromOutside",
                  "appBlankMs", "ms") &&
    bench::figure("real window: on the screen and blank, plain Qt Widgets window",
                  "BM_RealWindowStartFromOutside", "floorBlankMs", "ms") &&
    bench::figure("real window: longest blank of a repetition's starts, application",
                  "BM_RealWindowStartFromOutside", "appLongestBlankMs", "ms", "at most 100") &&
    bench::figure("real window: longest blank of a repetition's starts, plain Qt Widgets window",
                  "BM_RealWindowStartFromOutside", "floorLongestBlankMs", "ms") &&
    bench::figure("the machine's load during the starts", "BM_RealWindowStartFromOutside", "load", "") &&
    bench::figure("resident set: bare Qt window", "BM_ResidentSetFromOutside", "bareRssMB", "MB") &&
    bench::figure("anonymous memory: bare Qt window", "BM_ResidentSetFromOutside", "bareAnonMB", "MB") &&
    bench::figure("resident set after start", "BM_ResidentSetFromOutside", "startRssMB", "MB") &&
    bench::figure("resident set after the four tabs", "BM_ResidentSetFromOutside", "tabsRssMB", "MB") &&
    bench::figure("resident set after the four tabs and ten screens", "BM_ResidentSetFromOutside",
                  "screensRssMB", "MB", "at most 80") &&
    bench::figure("anonymous memory after the four tabs and ten screens", "BM_ResidentSetFromOutside",
                  "screensAnonMB", "MB", "at most 30") &&
    bench::figure("file pages after the four tabs and ten screens", "BM_ResidentSetFromOutside",
                  "screensFileMB", "MB") &&
    bench::figure("resident set after the third round", "BM_ResidentSetFromOutside", "thirdRoundRssMB", "MB",
                  "at most 80") &&
    bench::figure("anonymous memory after the third round", "BM_ResidentSetFromOutside", "thirdRoundAnonMB",
                  "MB", "at most 30") &&
    bench::figure("growth from the first round to the third", "BM_ResidentSetFromOutside", "growthMB", "MB",
                  "flat (a few MB)") &&
    bench::figure("Pss over the program's processes after the third round", "BM_ResidentSetFromOutside",
                  "thirdRoundPssMB", "MB") &&
    bench::figure("resident set with a web page open", "BM_ResidentSetFromOutside", "pageOpenRssMB", "MB") &&
    bench::figure("Pss over the program's processes with a web page open", "BM_ResidentSetFromOutside",
                  "pageOpenPssMB", "MB") &&
    bench::figure("Pss over a plain browser's processes showing the steward's page",
                  "BM_ResidentSetFromOutside", "browserPssMB", "MB") &&
    bench::figure("resident set of the plain browser's own process", "BM_ResidentSetFromOutside",
                  "browserRssMB", "MB") &&
    bench::figure("resident set after the web pages closed", "BM_ResidentSetFromOutside", "pagesClosedRssMB",
                  "MB") &&
    bench::figure("Pss over the program's processes after the web pages closed", "BM_ResidentSetFromOutside",
                  "pagesClosedPssMB", "MB") &&
    bench::figure("resident set after the web pages closed, over that before any opened",
                  "BM_ResidentSetFromOutside", "pagesLeftMB", "MB", "at most 10");

}  // namespace

QV_BENCH_MAIN()
