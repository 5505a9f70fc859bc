#pragma once

#include <mutex>

namespace net {

// Breaks off one request's transfer from any thread, without waiting, wherever the worker waits: connecting,
// in the TLS handshake, writing or reading. It shuts the request's socket down, which wakes the worker at
// once. (The HTTP library's own stop() waits for a lock that the library holds while it connects and shakes
// hands: the caller would wait as long as the server keeps silent, up to the request's time-out.)
//
// The socket is watched through a duplicate of its own, so the number shut down is never another file's once
// the library has closed the socket.
class TransferBreaker {
  public:
    TransferBreaker() = default;
    ~TransferBreaker();
    TransferBreaker(const TransferBreaker&) = delete;
    TransferBreaker& operator=(const TransferBreaker&) = delete;

    // The socket the transfer now uses (a new connection, or a kept one before it is used again). After
    // breakOff() it is shut down at once.
    void watch(int socket);
    // Shuts the watched socket down, and every socket watched from now on.
    void breakOff();

  private:
    std::mutex mutex_;
    int duplicate_ = -1;
    bool broken_ = false;
};

}  // namespace net
