/*
 * Keeps the break flag and the duplicate under one mutex, so the socket ends shut down whichever
 * of watch() and breakOff() comes first.
 */
#include "platform/net/TransferBreaker.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

TransferBreaker::~TransferBreaker() {
    if (duplicate_ >= 0) ::close(duplicate_);
}

void TransferBreaker::watch(int socket) {
    const int duplicate = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    std::lock_guard lock(mutex_);
    // Closing the old duplicate leaves the library's own descriptor open.
    if (duplicate_ >= 0) ::close(duplicate_);
    duplicate_ = duplicate;
    if (broken_ && duplicate_ >= 0) ::shutdown(duplicate_, SHUT_RDWR);
}

void TransferBreaker::breakOff() {
    std::lock_guard lock(mutex_);
    broken_ = true;
    if (duplicate_ >= 0) ::shutdown(duplicate_, SHUT_RDWR);
}

}  // namespace net
