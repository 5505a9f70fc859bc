/*
 * Keeps notices in memory and in one JSON file, and sends each until it is taken or given up. add,
 * resume, sendNow and the retry timer go through sendAgain, which hands the notice to
 * net::OwedSendings; that calls back into send, which prepares the body, sends it and ends in
 * sent, where the notice is erased or scheduled again. Entries sit in a vector that grows and
 * shrinks, so callbacks carry an id and look the entry up anew. They also hold a weak pointer to
 * alive_, which expires when the store is destroyed or reset.
 */
#include "platform/services/PaymentNoticeQueue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/HexDigest.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/PaymentNotice.h"

namespace services {

namespace {

constexpr double kFirstWait = 5.0;
constexpr double kLongestWait = 600.0;

bool hasText(const nlohmann::json& notice, const char* name) {
    const auto found = notice.find(name);
    return found != notice.end() && found->is_string() && !found->get<std::string>().empty();
}

// A notice read back from the file is sent only when it names where and what.
bool usable(const nlohmann::json& notice) {
    // Later code reads these members with get, which throws on a wrong type, so the types are
    // settled here. is_object comes first because value() throws on anything but an object; an
    // absent number reads as null and fails its test.
    return notice.is_object() && hasText(notice, "id") && hasText(notice, "url") &&
           hasText(notice, "contentType") && (hasText(notice, "body") || hasText(notice, "query")) &&
           notice.value("attempts", nlohmann::json()).is_number_integer() &&
           notice.value("since", nlohmann::json()).is_number();
}

}  // namespace

PaymentNoticeQueue& PaymentNoticeQueue::shared() {
    static PaymentNoticeQueue queue(core::DataFolder::file("payment-notices.json"));
    return queue;
}

PaymentNoticeQueue::PaymentNoticeQueue(std::string path) : path_(std::move(path)) {}

PaymentNoticeQueue::~PaymentNoticeQueue() {
    // Timers and owed sendings hold callbacks into this object, so they are withdrawn here. A
    // sending already on its way finds alive_ expired and only calls its done.
    for (auto& entry : entries_) {
        core::RunLoop::main().cancel(entry.retry);
        forgetOwed(entry);
    }
}

double PaymentNoticeQueue::waitAfter(int attempts) {
    // The first failure waits 5 * 2^0 = 5 s and the fourth 5 * 2^3 = 40 s; the eighth would give
    // 640 s and is held at 600. The inner max keeps the exponent at zero when attempts is 0.
    return std::min(kLongestWait, kFirstWait * std::pow(2.0, std::max(0, attempts - 1)));
}

void PaymentNoticeQueue::load() {
    if (loaded_) return;
    // Set before reading, so the file is read at most once. From then on memory decides: the next
    // save overwrites the file, which also drops the notices left out below.
    loaded_ = true;
    core::AtomicFile::removeLeftovers(path_);
    for (const auto& notice :
         core::JsonFile::readArray(path_, "notices", "the kept payment notices are damaged; none is read")) {
        if (!usable(notice)) {
            QV_LOG_WARN("a kept payment notice that names no address or content is left out");
            continue;
        }
        // find returns the first match, so ids have to be unique; of two notices with the same id
        // the earlier in the file stays.
        if (find(notice["id"].get<std::string>())) continue;
        entries_.push_back({notice});
        // Left owing by a program that ended: whether the server is there is not known.
        owe(entries_.back());
    }
}

void PaymentNoticeQueue::save() const {
    nlohmann::json notices = nlohmann::json::array();
    for (const auto& entry : entries_) notices.push_back(entry.notice);
    if (!core::JsonFile::write(path_, {{"notices", notices}}))
        QV_LOG_WARN("the payment notices could not be kept");
}

// The pointer holds only until entries_ gains or loses an element; look the id up again after
// anything that may send, add or erase.
PaymentNoticeQueue::Entry* PaymentNoticeQueue::find(const std::string& id) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.notice["id"] == id; });
    return found == entries_.end() ? nullptr : &*found;
}

void PaymentNoticeQueue::add(nlohmann::json notice, Answered answered) {
    load();
    const std::string id = core::randomHex(16);
    // These three replace whatever the caller had under the same names. "since" is a clock time,
    // not a running count, so the time until giving up also passes while the program is not
    // running.
    notice["id"] = id;
    notice["attempts"] = 0;
    notice["since"] = core::RunLoop::main().epochSeconds();
    entries_.push_back({std::move(notice)});
    entries_.back().firstAnswered = std::move(answered);
    // Kept before it is first sent: a program that ends while it is on its way sends it when it starts.
    save();
    sendAgain(id);
}

void PaymentNoticeQueue::resume() {
    load();
    // The ids are gathered first because a finished sending erases its entry, which would upset a
    // loop over entries_.
    std::vector<std::string> owed;
    for (auto& entry : entries_) {
        if (!entry.sending) owed.push_back(entry.notice["id"].get<std::string>());
    }
    if (!owed.empty()) QV_LOG_INFO("sending {} payment notices the merchant has not taken yet", owed.size());
    for (const auto& id : owed) sendAgain(id);
}

void PaymentNoticeQueue::sendNow(const std::string& service, const std::string& trade,
                                 std::function<void()> then) {
    load();
    std::vector<std::string> ids;
    for (const auto& entry : entries_) {
        // An empty trade matches nothing; without this test it would match the notices that carry
        // no trade, since those read as "" here.
        if (!trade.empty() && entry.notice.value("service", "") == service &&
            entry.notice.value("trade", "") == trade)
            ids.push_back(entry.notice["id"].get<std::string>());
    }
    if (ids.empty()) {
        if (then) core::RunLoop::main().post(std::move(then));
        return;
    }
    QV_LOG_INFO("a payment of a trade paid before: its notice goes now");
    // The copies of the callback share one counter: with two notices it goes from 2 to 1 to 0, and
    // `then` runs on the second answer, whether or not the notices were taken.
    auto remaining = std::make_shared<std::size_t>(ids.size());
    const auto answered = [remaining, then = std::move(then)] {
        if (--*remaining == 0 && then) then();
    };
    // The waiters are all in place before the first sending starts, while each id is still sure to
    // be found. A notice already on its way gets a waiter too, but no second sending.
    for (const auto& id : ids) find(id)->whenAnswered.push_back(answered);
    for (const auto& id : ids) {
        const Entry* entry = find(id);
        if (entry && !entry->sending) sendAgain(id);
    }
}

std::vector<nlohmann::json> PaymentNoticeQueue::pending() {
    load();
    std::vector<nlohmann::json> notices;
    for (const auto& entry : entries_) notices.push_back(entry.notice);
    return notices;
}

void PaymentNoticeQueue::owe(Entry& entry) {
    // An entry has at most one owed sending; the old one is withdrawn before its id is
    // overwritten.
    forgetOwed(entry);
    std::weak_ptr<bool> alive = alive_;
    const std::string id = entry.notice["id"].get<std::string>();
    entry.owed = net::OwedSendings::shared().add(
        entry.notice["url"].get<std::string>(), [this, alive, id](std::function<void()> done) {
            Entry* owed = alive.expired() ? nullptr : find(id);
            // done has to be called even when there is nothing to send, as the requests held back
            // for this sending wait for it.
            if (!owed || owed->sending) return done();
            owed->owed = 0;  // started, so no longer kept
            // Taking firstAnswered out leaves it empty, so a later sending of the same notice
            // reports to no one.
            send(id, std::exchange(owed->firstAnswered, nullptr), std::move(done));
        });
}

void PaymentNoticeQueue::forgetOwed(Entry& entry) {
    if (entry.owed != 0) net::OwedSendings::shared().remove(entry.owed);
    entry.owed = 0;
}

void PaymentNoticeQueue::sendAgain(const std::string& id) {
    Entry* entry = find(id);
    if (!entry || entry->sending) return;
    core::RunLoop::main().cancel(entry->retry);
    entry->retry = 0;
    // Whatever the program asks the server while the notice is on its way waits for it.
    if (entry->owed == 0 || !net::OwedSendings::shared().isKept(entry->owed)) owe(*entry);
    net::OwedSendings::shared().start(entry->owed);
}

void PaymentNoticeQueue::send(const std::string& id, Answered answered, std::function<void()> done) {
    Entry* entry = find(id);
    if (!entry) return done();
    // OwedSendings can start this callback without sendAgain, when the program asks the server
    // something, so the timer is cancelled here as well; left running, it would send the notice
    // again early.
    core::RunLoop::main().cancel(entry->retry);
    entry->retry = 0;
    // Set before prepare, so that no other trigger starts a second sending while the body is still
    // being made.
    entry->sending = true;
    std::weak_ptr<bool> alive = alive_;
    // Whatever becomes of the store, the requests waiting for this sending go once it is over.
    const auto finish = [this, alive, id, answered, done](Outcome outcome) {
        if (!alive.expired()) {
            sent(id, outcome);
            if (answered) answered(outcome == Outcome::Taken);
        }
        done();
    };
    PaymentNotice::prepare(entry->notice, [this, alive, id, finish](const std::string& body, bool reached) {
        // The entry is looked up again because it may have moved or gone while the body was being
        // made.
        Entry* prepared = alive.expired() ? nullptr : find(id);
        // Without a body nothing is sent, yet it counts as a failed attempt: Refused if `reached`
        // is true, otherwise Unanswered, which also makes the notice owed again.
        if (!prepared || body.empty()) return finish(reached ? Outcome::Refused : Outcome::Unanswered);
        // The body made is kept, so that every sending says the same.
        if (prepared->notice.value("body", "") != body) {
            prepared->notice["body"] = body;
            save();
        }
        PaymentNotice::send(prepared->notice["url"].get<std::string>(), body,
                            prepared->notice["contentType"].get<std::string>(), finish);
    });
}

void PaymentNoticeQueue::sent(const std::string& id, Outcome outcome) {
    Entry* entry = find(id);
    if (!entry) return;
    entry->sending = false;
    // Moved out because the entry may be erased below, and because waiters run last, when the
    // queue's state is settled and they can call back into it.
    const auto waiters = std::move(entry->whenAnswered);
    entry->whenAnswered.clear();
    // Counts failures only: a notice refused twice and then taken ends with 2, and one taken at
    // once with 0, which is what tells a late taking from a prompt one.
    const int attempts = entry->notice["attempts"].get<int>() + (outcome == Outcome::Taken ? 0 : 1);
    entry->notice["attempts"] = attempts;
    // Age is tested only after a failed sending, so a notice older than the limit when read from
    // the file still gets one more try.
    const bool givenUp =
        outcome != Outcome::Taken &&
        core::RunLoop::main().epochSeconds() - entry->notice["since"].get<double>() >= kGiveUpAfterSeconds;
    if (outcome == Outcome::Taken || givenUp) {
        // Copied before the erase, after which `entry` no longer points at this notice.
        const nlohmann::json told = {{"service", entry->notice.value("service", "")},
                                     {"trade", entry->notice.value("trade", "")}};
        if (givenUp) {
            QV_LOG_WARN("a payment notice the merchant did not take in a day is given up after {} sendings",
                        attempts);
        }
        entries_.erase(entries_.begin() + (entry - entries_.data()));
        save();
        if (outcome == Outcome::Taken && attempts > 0)
            core::NotificationCenter::defaultCenter().post(kTakenLateNotification, told);
        for (const auto& waiter : waiters) waiter();
        return;
    }
    save();
    // A server that did not answer may be back before the wait is over: the notice goes with the first thing
    // asked of it.
    if (outcome == Outcome::Unanswered) owe(*entry);
    const double wait = waitAfter(attempts);
    QV_LOG_INFO("the payment notice goes again in {} s", wait);
    std::weak_ptr<bool> alive = alive_;
    // The timer runs beside any owed sending made above; whichever comes first goes through send,
    // which cancels the timer.
    entry->retry = core::RunLoop::main().schedule(wait, [this, alive, id] {
        if (!alive.expired()) sendAgain(id);
    });
    for (const auto& waiter : waiters) waiter();
}

void PaymentNoticeQueue::resetForTesting() {
    for (auto& entry : entries_) {
        core::RunLoop::main().cancel(entry.retry);
        forgetOwed(entry);
    }
    entries_.clear();
    // Left true so that the next call starts from the empty list instead of reading the file.
    loaded_ = true;
    // Sendings on their way belong to the notices forgotten.
    alive_ = std::make_shared<bool>(true);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace services
