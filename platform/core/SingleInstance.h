#pragma once

#include <optional>
#include <string>

namespace core {

// One running program per data folder. A start first takes an exclusive lock on a file in the data folder
// and holds it while it runs (the system lets go of it when the process ends, however it ends). A start that
// finds the lock taken does not run: it hands its link, if it has one, to the running instance (LinkHandOff),
// or else asks it to come forward, and ends; a link that cannot be handed over (too long, or nobody takes it)
// is refused, never opened by a second instance on the same data. (Where the lock file cannot be made at all,
// the start runs.)
class SingleInstance {
  public:
    static constexpr const char* kLockName = "instance.lock";

    enum class Outcome {
        Run,             // this start holds the lock: it is the instance
        HandedOver,      // another instance runs and took the link (or the request to come forward)
        AlreadyRunning,  // another instance runs and took nothing; the start (and its link, if any) ends here
    };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Decides this start, with the start's link; `lockPath` and `socketPath` default to the data folder's.
    Outcome start(const std::optional<std::string>& link, const std::string& lockPath = "",
                  const std::string& socketPath = "");
    // Lets go of the lock (also on destruction).
    void release();
    bool isRunning() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace core
