#pragma once

#include <mutex>

#include <spdlog/sinks/dist_sink.h>

namespace core {

// The one door to every log output: each message passes through the Redactor, then goes to all child sinks.
class RedactingSink : public spdlog::sinks::dist_sink<std::mutex> {
  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
};

}  // namespace core
