#include "platform/core/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/DataFolder.h"
#include "platform/core/LinkHandOff.h"
#include "platform/core/Log.h"

namespace core {

SingleInstance::~SingleInstance() {
    release();
}

SingleInstance::Outcome SingleInstance::start(const std::optional<std::string>& link,
                                              const std::string& lockPath, const std::string& socketPath) {
    release();
    const std::string path = lockPath.empty() ? DataFolder::file(kLockName) : lockPath;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // No lock can be made where nothing can be stored either; this start is not kept from running.
        QV_LOG_WARN("the data folder's instance lock cannot be made");
        return Outcome::Run;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return Outcome::Run;
    }
    close(fd);
    const std::string socket = socketPath.empty() ? LinkHandOff::socketPath() : socketPath;
    if (link ? LinkHandOff::handToRunningInstance(*link, socket) : LinkHandOff::askToComeForward(socket)) {
        return Outcome::HandedOver;
    }
    return Outcome::AlreadyRunning;
}

void SingleInstance::release() {
    if (fd_ < 0) return;
    close(fd_);  // closing lets go of the lock
    fd_ = -1;
}

}  // namespace core
