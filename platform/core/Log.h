#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <fmt/core.h>
#include <spdlog/fwd.h>

#include "platform/core/Redactor.h"

namespace core {

// The application's log. Every message passes one redaction step (Redactor) before any output sees it.
// Outputs: the coloured console, the system log and rolling files (0600) in "<data folder>/Logs".
class Log {
  public:
    struct Outputs {
        bool console = true;
        bool systemLog = false;
        bool files = false;
    };

    // The levels of the QV_LOG_* macros (spdlog's numbers).
    enum class Level { debug = 1, info = 2, warn = 3, error = 4 };

    // The logger behind the QV_LOG_* macros; until start() it writes to the console only.
    static spdlog::logger& logger();
    // Replaces the outputs (sinks added with addSink stay).
    static void start(const Outputs& outputs);
    // An extra output behind the redaction step (tests capture log lines this way).
    static void addSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
    static void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
    static void setLevel(spdlog::level::level_enum level);
    // Writes out what every output still holds (the files keep lines below warnings until then).
    static void flush();
    // The folder of the rolling log files.
    static std::string folder();

    // One message of the QV_LOG_* macros, its format checked when compiled. It is formatted in Log.cpp, only
    // when its level is logged, so that a file that logs compiles no formatting code of its own.
    template <class... Args>
    static void write(Level level, const char* file, int line, const char* function,
                      fmt::format_string<Args...> format, Args&&... args) {
        writeFormatted(level, file, line, function, format, fmt::make_format_args(args...));
    }

  private:
    static void writeFormatted(Level level, const char* file, int line, const char* function,
                               fmt::string_view format, fmt::format_args args);
};

inline std::string redact(std::string_view text) {
    return Redactor::redact(text);
}

}  // namespace core

// fmt-style log calls that carry the caller's file, function and line.
#define QV_LOG_AT(level, ...) \
    ::core::Log::write(level, __FILE__, __LINE__, static_cast<const char*>(__FUNCTION__), __VA_ARGS__)
#define QV_LOG_DEBUG(...) QV_LOG_AT(::core::Log::Level::debug, __VA_ARGS__)
#define QV_LOG_INFO(...) QV_LOG_AT(::core::Log::Level::info, __VA_ARGS__)
#define QV_LOG_WARN(...) QV_LOG_AT(::core::Log::Level::warn, __VA_ARGS__)
#define QV_LOG_ERROR(...) QV_LOG_AT(::core::Log::Level::error, __VA_ARGS__)
