#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/RunLoop.h"
#include "platform/net/OwedSendings.h"
#include "platform/services/PaymentNotice.h"

namespace services {

// The payment notices that the payment services still owe the merchant's server. A payment service sends the
// notice of a paid order again, waiting longer each time (waitAfter), until the merchant's server takes it,
// and gives up only after a day. The server hears of a payment before anything the program asks it after the
// payment (that the order be cancelled, say): whatever the program asks the server while a notice is on its
// way there waits for the notice's answer, and a notice that found the server away, or that a program which
// ended left owing, goes as soon as the program asks that server anything again, ahead of it
// (net::OwedSendings). Each notice is kept in a file of its own store from before its first sending until it
// is taken, written whole and crash-safe, so that a program that ends in between sends it again when it
// starts next (resume). A notice taken after its first sending is told to the program
// (kTakenLateNotification). The wallet's and WeChat Pay's stand-ins both send their notices through the store
// of the data folder (shared()). Main thread only.
//
// A notice is a JSON object: "url" (the merchant's notify address), "contentType" and either "body" (the
// signed notice, sent as it is each time, so that the merchant knows a repeat by its id) or, for WeChat Pay,
// what makes the body once WeChat's order query names the amount (PaymentNotice::prepare); "service" and
// "trade" name the service and the merchant's trade it tells of (see sendNow).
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

    // Posted on the default notification centre when the merchant's server took a notice that it had not
    // taken at its first sending: a payment it hears of late. User info: "service", "trade".
    static constexpr const char* kTakenLateNotification = "PaymentNoticeTakenLate";

    // Keeps `notice` and sends it now; `answered` hears how the first sending went.
    void add(nlohmann::json notice, Answered answered);
    // Sends now every kept notice that is not on its way already: what a program that ended left owing.
    void resume();
    // Sends now the kept notices of `service` for the merchant's trade `trade` (a payer who tries to pay it
    // again) that are not on their way already; `then` runs once each of them was answered, at once (on the
    // main loop) when none is kept.
    void sendNow(const std::string& service, const std::string& trade, std::function<void()> then);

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
        // Kept as owed to its server (net::OwedSendings), until its next sending starts.
        net::OwedSendings::Id owed = 0;
        // Who hears how its first sending went, until it starts.
        Answered firstAnswered;
        // Run once the sending on its way was answered.
        std::vector<std::function<void()>> whenAnswered;
    };
    using Outcome = PaymentNotice::Outcome;

    void load();
    void save() const;
    Entry* find(const std::string& id);
    // Sends it now, as a sending owed to its server (net::OwedSendings), so that requests to the server wait
    // for it.
    void sendAgain(const std::string& id);
    // The sending itself; `done` once it was answered, whatever became of the store.
    void send(const std::string& id, Answered answered, std::function<void()> done);
    void sent(const std::string& id, Outcome outcome);
    void owe(Entry& entry);
    void forgetOwed(Entry& entry);

    std::string path_;
    bool loaded_ = false;
    std::vector<Entry> entries_;
    // Tells the answers of sendings still on their way whether the store is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
