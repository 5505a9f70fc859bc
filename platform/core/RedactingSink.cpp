#include "platform/core/RedactingSink.h"

#include "platform/core/Redactor.h"

namespace core {

void RedactingSink::sink_it_(const spdlog::details::log_msg& msg) {
    const std::string clean = Redactor::redact(std::string_view(msg.payload.data(), msg.payload.size()));
    spdlog::details::log_msg copy = msg;
    copy.payload = spdlog::string_view_t(clean.data(), clean.size());
    dist_sink<std::mutex>::sink_it_(copy);
}

}  // namespace core
