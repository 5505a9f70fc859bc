#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// The usage-analytics client with server-tunable parameters. Events, events with labels and page timings (on
// the main loop's clock) are recorded in memory, readable by tests, and appended to a local log
// ("<data folder>/Analytics/events.log", one JSON object a line). Parameters are read by key from a file of
// defaults named in the settings ("analyticsParametersFile", a JSON object of texts); refreshing reads the
// file again. Main thread only.
class Analytics {
  public:
    struct Record {
        std::string kind;  // "event", "pageBegin", "pageEnd"
        std::string name;  // event id or page name
        std::string label;
        double duration = 0;  // seconds a page was shown, for "pageEnd"
    };

    static Analytics& shared();

    void setAppVersion(const std::string& version) { appVersion_ = version; }
    void start(const std::string& appKey, int reportPolicy, const std::string& channel);
    void setLogEnabled(bool enabled) { logEnabled_ = enabled; }

    void event(const std::string& eventId, const std::string& label = "");
    void beginLogPageView(const std::string& page);
    void endLogPageView(const std::string& page);

    // Reads the parameters file again; the new values answer from now on.
    void updateOnlineConfig();
    // A parameter's text; empty when unknown.
    std::string configParams(const std::string& key);

    const std::vector<Record>& records() const { return records_; }
    const std::string& appKey() const { return appKey_; }
    const std::string& channel() const { return channel_; }
    int reportPolicy() const { return reportPolicy_; }
    const std::string& appVersion() const { return appVersion_; }
    bool isStarted() const { return started_; }
    bool isLogEnabled() const { return logEnabled_; }
    int configUpdates() const { return configUpdates_; }
    // The local log file.
    static std::string logPath();

    void resetForTesting();

  private:
    void record(Record entry);
    void loadParameters();

    std::string appVersion_;
    std::string appKey_;
    std::string channel_;
    int reportPolicy_ = 0;
    bool started_ = false;
    bool logEnabled_ = true;
    int configUpdates_ = 0;
    bool parametersLoaded_ = false;
    std::map<std::string, std::string> parameters_;
    std::map<std::string, double> pageStarts_;
    std::vector<Record> records_;
};

}  // namespace services
