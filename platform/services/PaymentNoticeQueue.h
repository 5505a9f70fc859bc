#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/RunLoop.h"

namespace services {

// The payment notices that the payment services still owe the merchant's server. A payment service sends the
// notice of a paid order again, waiting longer each time (waitAfter), until the merchant's server takes it,
// and gives up only after a day. Each notice is kept in a file of its own store from before its first sending
// until it is taken, written whole and crash-safe, so that a program that ends in between sends it again when
// it starts next (resume). The wallet's and WeChat Pay's stand-ins both send their notices through the store
// of the data folder (shared()). Main thread only.
//
// A notice is a JSON object: "url" (the merchant's notify address), "contentType" and either "body" (the
// signed notice, sent as it is each time, so that the merchant knows a repeat by its id) or, for WeChat Pay,
// what makes the body once WeChat's order query names the amount (PaymentNotice::prepare).
class PaymentNoticeQueue {
  public:
    // Runs once the first sending was answered: `taken` when the merchant's server took the notice.
    using Answered = std::function<void(bool taken)>;

    // The store of the data folder.
    static PaymentNoticeQueue& shared();

    // A store kept in the file at `path`.
    explicit PaymentNoticeQueue(std::string path);
    ~PaymentNoticeQueue();
    PaymentNoticeQueue(const PaymentNoticeQueue&) = delete;
    PaymentNoticeQueue& operator=(const PaymentNoticeQueue&) = delete;

    // Keeps `notice` and sends it now; `answered` hears how the first sending went.
    void add(nlohmann::json notice, Answered answered);
    // Sends now every kept notice that is not on its way already: what a program that ended left owing.
    void resume();

    // The notices not yet taken, with "id", "attempts" (sendings not taken) and "since" (seconds since 1970
    // of the first sending) beside their own members.
    std::vector<nlohmann::json> pending();

    // The wait before the next sending, after `attempts` sendings that were not taken: 5 s, doubling, at
    // most 10 minutes.
    static double waitAfter(int attempts);
    // How long a notice is sent again before the service gives up on it.
    static constexpr double kGiveUpAfterSeconds = 24 * 3600.0;

    // Tests: forgets every notice, in memory and in the file.
    void resetForTesting();

  private:
    struct Entry {
        nlohmann::json notice;
        bool sending = false;
        core::RunLoop::TaskId retry = 0;
    };

    void load();
    void save() const;
    Entry* find(const std::string& id);
    void send(const std::string& id, Answered answered);
    void sent(const std::string& id, bool taken);

    std::string path_;
    bool loaded_ = false;
    std::vector<Entry> entries_;
    // Tells the answers of sendings still on their way whether the store is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
