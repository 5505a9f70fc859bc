#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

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

    // The logger behind the QV_LOG_* macros; until start() it writes to the console only.
    static spdlog::logger& logger();
    // Replaces the outputs (sinks added with addSink stay).
    static void start(const Outputs& outputs);
    // An extra output behind the redaction step (tests capture log lines this way).
    static void addSink(const spdlog::sink_ptr& sink);
    static void removeSink(const spdlog::sink_ptr& sink);
    static void setLevel(spdlog::level::level_enum level);
    // Writes out what every output still holds (the files keep lines below warnings until then).
    static void flush();
    // The folder of the rolling log files.
    static std::string folder();
};

inline std::string redact(std::string_view text) {
    return Redactor::redact(text);
}

}  // namespace core

// fmt-style log calls that carry the caller's file, function and line.
#define QV_LOG_DEBUG(...) SPDLOG_LOGGER_CALL(&::core::Log::logger(), ::spdlog::level::debug, __VA_ARGS__)
#define QV_LOG_INFO(...) SPDLOG_LOGGER_CALL(&::core::Log::logger(), ::spdlog::level::info, __VA_ARGS__)
#define QV_LOG_WARN(...) SPDLOG_LOGGER_CALL(&::core::Log::logger(), ::spdlog::level::warn, __VA_ARGS__)
#define QV_LOG_ERROR(...) SPDLOG_LOGGER_CALL(&::core::Log::logger(), ::spdlog::level::err, __VA_ARGS__)
