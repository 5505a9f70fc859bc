#include "tests/support/LogCapture.h"

#include "platform/core/Log.h"

namespace testsupport {

LogCapture::LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)) {
    sink_->set_pattern("%l|%s|%!|%#|%v");
    core::Log::addSink(sink_);
}

LogCapture::~LogCapture() {
    core::Log::removeSink(sink_);
}

std::string LogCapture::text() const {
    sink_->flush();
    return out_.str();
}

}  // namespace testsupport
