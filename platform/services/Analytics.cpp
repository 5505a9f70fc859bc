/*
 * Records usage events and page views, and answers look-ups of configuration parameters read from
 * a local file. The event methods build a Record for record(), which keeps it in memory and
 * appends it to the log as one JSON line. Parameters load at the first configParams() or at
 * updateOnlineConfig().
 */
#include "platform/services/Analytics.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace services {

Analytics& Analytics::shared() {
    static Analytics analytics;
    return analytics;
}

std::string Analytics::logPath() {
    return core::DataFolder::file("Analytics") + "/events.log";
}

void Analytics::start(const std::string& appKey, int reportPolicy, const std::string& channel) {
    appKey_ = appKey;
    reportPolicy_ = reportPolicy;
    channel_ = channel;
    started_ = true;
}

void Analytics::event(const std::string& eventId, const std::string& label) {
    record({"event", eventId, label, 0});
}

void Analytics::beginLogPageView(const std::string& page) {
    pageStarts_[page] = core::RunLoop::main().now();
    record({"pageBegin", page, "", 0});
}

void Analytics::endLogPageView(const std::string& page) {
    const auto found = pageStarts_.find(page);
    // An end without a begin counts as 0; a page begun at 10 and ended at 12.5 gives 2.5. Worked
    // out before the erase below, which makes found invalid.
    const double duration = found == pageStarts_.end() ? 0 : core::RunLoop::main().now() - found->second;
    if (found != pageStarts_.end()) pageStarts_.erase(found);
    record({"pageEnd", page, "", duration});
}

void Analytics::record(Record entry) {
    const nlohmann::json line = {{"kind", entry.kind},
                                 {"name", entry.name},
                                 {"label", entry.label},
                                 {"duration", entry.duration},
                                 {"time", core::RunLoop::main().epochSeconds()}};
    records_.push_back(std::move(entry));
    const std::filesystem::path path(logPath());
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    ::chmod(path.parent_path().c_str(), 0700);
    // Asked before the stream opens, since opening creates the file; the mode is then set on a new
    // file alone.
    const bool existed = std::filesystem::exists(path, ec);
    std::ofstream out(path, std::ios::app);
    // Text that is not valid UTF-8 gets replacement characters, where dump() would otherwise
    // throw. Line breaks inside strings are escaped, so each record stays on one line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.close();
    if (!existed) ::chmod(path.c_str(), 0600);
}

void Analytics::updateOnlineConfig() {
    ++configUpdates_;
    loadParameters();
}

std::string Analytics::configParams(const std::string& key) {
    if (!parametersLoaded_) loadParameters();
    const auto found = parameters_.find(key);
    return found == parameters_.end() ? "" : found->second;
}

void Analytics::loadParameters() {
    // Set even when the read fails, so configParams() does not try the file again at each call.
    parametersLoaded_ = true;
    const std::string path = core::Settings::shared().string("analyticsParametersFile");
    if (path.empty()) return;
    const auto text = core::AtomicFile::read(path);
    // With false, damaged text gives a discarded value instead of an exception; like a missing
    // file, it then fails the object test.
    const auto values = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!values.is_object()) {
        QV_LOG_WARN("analytics parameters file missing or damaged; keeping the values held");
        return;
    }
    parameters_.clear();
    for (const auto& [key, value] : values.items()) {
        // Values other than strings are kept as JSON text: the number 5 becomes "5" and true
        // becomes "true".
        parameters_[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
}

void Analytics::resetForTesting() {
    *this = Analytics();
}

}  // namespace services
