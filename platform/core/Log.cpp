/*
 * Keeps one logger for the whole process, with a redacting sink as its only direct sink. A log
 * call passes the level check, is formatted into a buffer, and goes through that sink to the
 * current outputs. The outputs are held in two lists, one replaced by start() and one edited by
 * addSink() and removeSink(). Each change is made under the state's mutex and ends with apply(),
 * which hands the joined list to the redacting sink.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/syslog_sink.h>

#include "platform/core/DataFolder.h"
#include "platform/core/RedactingSink.h"

namespace core {
namespace {

constexpr const char* kConsolePattern = "%Y-%m-%d %H:%M:%S.%e %^%-5l%$ %s:%# %!: %v";
constexpr const char* kFilePattern = "%Y-%m-%d %H:%M:%S.%e %-5l %s:%# %!: %v";
// No time here, because the system log stamps its lines itself.
constexpr const char* kSystemPattern = "%l %s:%# %!: %v";
constexpr std::size_t kFileSize = 1024 * 1024;
// Counts the rotated files that spdlog keeps beside the current one, so the logs take about 6 MiB
// at most (6 files of 1 MiB).
constexpr std::size_t kFileCount = 5;

// The mutex guards the two lists. Writing a log line does not take it.
struct State {
    std::mutex mutex;
    std::shared_ptr<RedactingSink> door = std::make_shared<RedactingSink>();
    std::vector<spdlog::sink_ptr> outputs;  // from start()
    std::vector<spdlog::sink_ptr> extra;    // from addSink()
    // Must stay below `door`: members are initialised in declaration order, and the logger is
    // built from it.
    spdlog::logger logger{"qv", door};

    State() {
        logger.set_level(spdlog::level::debug);
        logger.flush_on(spdlog::level::warn);
        outputs.push_back(console());
        apply();
    }

    static spdlog::sink_ptr console() {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        sink->set_pattern(kConsolePattern);
        return sink;
    }

    // Callers hold the mutex, except the constructor, whose object no other thread can see yet.
    void apply() {
        std::vector<spdlog::sink_ptr> all = outputs;
        all.insert(all.end(), extra.begin(), extra.end());
        door->set_sinks(all);
    }
};

State& state() {
    // Built at first use, so code that logs during static initialisation finds a working logger.
    static State s;
    return s;
}

// Log files are private: made 0600 before spdlog opens them, and kept so after every rotation.
spdlog::file_event_handlers privateFiles() {
    spdlog::file_event_handlers handlers;
    handlers.before_open = [](const spdlog::filename_t& name) {
        // The mode counts only when open creates the file. An existing file keeps its lines, as
        // nothing is truncated, and gets its mode from after_open.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    };
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) { ::fchmod(::fileno(file), 0600); };
    return handlers;
}

spdlog::sink_ptr rollingFiles() {
    const std::string folder = Log::folder();
    std::error_code ec;
    // An error is not reported here: it surfaces when the sink fails to open its file and throws.
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            folder + "/" + QV_EXECUTABLE_NAME + ".log", kFileSize, kFileCount, false, privateFiles());
        sink->set_pattern(kFilePattern);
        return sink;
    } catch (const spdlog::spdlog_ex&) {
        return nullptr;  // no file output when the folder is unusable; the other outputs still work
    }
}

spdlog::sink_ptr systemLog() {
    // The final `true` turns on spdlog's formatting; without it the pattern set below would have
    // no effect.
    auto sink = std::make_shared<spdlog::sinks::syslog_sink_mt>(QV_EXECUTABLE_NAME, LOG_PID, LOG_USER, true);
    sink->set_pattern(kSystemPattern);
    return sink;
}

}  // namespace

spdlog::logger& Log::logger() {
    return state().logger;
}

void Log::start(const Outputs& outputs) {
    // The sinks are built before the lock is taken, so opening files does not hold up other users
    // of the lists.
    std::vector<spdlog::sink_ptr> sinks;
    if (outputs.console) sinks.push_back(State::console());
    if (outputs.systemLog) sinks.push_back(systemLog());
    if (outputs.files) {
        if (auto files = rollingFiles()) sinks.push_back(files);
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.outputs = std::move(sinks);
    s.apply();
}

void Log::addSink(const spdlog::sink_ptr& sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.extra.push_back(sink);
    s.apply();
}

void Log::removeSink(const spdlog::sink_ptr& sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Compares pointers, so the caller must pass the same sink it added. An unknown sink changes
    // nothing.
    std::erase(s.extra, sink);
    s.apply();
}

void Log::writeFormatted(Level level, const char* file, int line, const char* function,
                         fmt::string_view format, fmt::format_args args) {
    // The cast below relies on both enums using the same numbers; a mismatch stops the build.
    static_assert(int(Level::debug) == spdlog::level::debug && int(Level::info) == spdlog::level::info &&
                  int(Level::warn) == spdlog::level::warn && int(Level::error) == spdlog::level::err);
    spdlog::logger& to = logger();
    const auto spdlogLevel = static_cast<spdlog::level::level_enum>(level);
    // Returns before formatting, so a message below the level costs little more than this check.
    if (!to.should_log(spdlogLevel)) return;
    fmt::memory_buffer text;
    fmt::vformat_to(fmt::appender(text), format, args);
    to.log(spdlog::source_loc{file, line, function}, spdlogLevel,
           spdlog::string_view_t(text.data(), text.size()));
}

void Log::setLevel(spdlog::level::level_enum level) {
    state().logger.set_level(level);
}

void Log::flush() {
    state().logger.flush();
}

std::string Log::folder() {
    return DataFolder::file("Logs");
}

}  // namespace core
