#include "platform/services/PaymentNoticeQueue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/HexDigest.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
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
    for (const auto& entry : entries_) core::RunLoop::main().cancel(entry.retry);
}

double PaymentNoticeQueue::waitAfter(int attempts) {
    return std::min(kLongestWait, kFirstWait * std::pow(2.0, std::max(0, attempts - 1)));
}

void PaymentNoticeQueue::load() {
    if (loaded_) return;
    loaded_ = true;
    core::AtomicFile::removeLeftovers(path_);
    const auto stored =
        core::JsonFile::readObject(path_, "the kept payment notices are damaged; none is read");
    if (!stored) return;
    const auto notices = stored->value("notices", nlohmann::json::array());
    if (!notices.is_array()) return;
    for (const auto& notice : notices) {
        if (!usable(notice)) {
            QV_LOG_WARN("a kept payment notice that names no address or content is left out");
            continue;
        }
        if (!find(notice["id"].get<std::string>())) entries_.push_back({notice});
    }
}

void PaymentNoticeQueue::save() const {
    nlohmann::json notices = nlohmann::json::array();
    for (const auto& entry : entries_) notices.push_back(entry.notice);
    if (!core::JsonFile::write(path_, {{"notices", notices}}))
        QV_LOG_WARN("the payment notices could not be kept");
}

PaymentNoticeQueue::Entry* PaymentNoticeQueue::find(const std::string& id) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.notice["id"] == id; });
    return found == entries_.end() ? nullptr : &*found;
}

void PaymentNoticeQueue::add(nlohmann::json notice, Answered answered) {
    load();
    const std::string id = core::randomHex(16);
    notice["id"] = id;
    notice["attempts"] = 0;
    notice["since"] = core::RunLoop::main().epochSeconds();
    entries_.push_back({std::move(notice)});
    // Kept before it is first sent: a program that ends while it is on its way sends it when it starts.
    save();
    send(id, std::move(answered));
}

void PaymentNoticeQueue::resume() {
    load();
    std::vector<std::string> owed;
    for (auto& entry : entries_) {
        if (entry.sending) continue;
        core::RunLoop::main().cancel(entry.retry);
        entry.retry = 0;
        owed.push_back(entry.notice["id"].get<std::string>());
    }
    if (!owed.empty()) QV_LOG_INFO("sending {} payment notices the merchant has not taken yet", owed.size());
    for (const auto& id : owed) send(id, nullptr);
}

std::vector<nlohmann::json> PaymentNoticeQueue::pending() {
    load();
    std::vector<nlohmann::json> notices;
    for (const auto& entry : entries_) notices.push_back(entry.notice);
    return notices;
}

void PaymentNoticeQueue::send(const std::string& id, Answered answered) {
    Entry* entry = find(id);
    if (!entry) return;
    entry->sending = true;
    entry->retry = 0;
    std::weak_ptr<bool> alive = alive_;
    const auto finish = [this, alive, id, answered](bool taken) {
        if (alive.expired()) return;
        sent(id, taken);
        if (answered) answered(taken);
    };
    PaymentNotice::prepare(entry->notice, [this, alive, id, finish](const std::string& body) {
        Entry* prepared = alive.expired() ? nullptr : find(id);
        if (!prepared || body.empty()) return finish(false);
        // The body made is kept, so that every sending says the same.
        if (prepared->notice.value("body", "") != body) {
            prepared->notice["body"] = body;
            save();
        }
        PaymentNotice::send(prepared->notice["url"].get<std::string>(), body,
                            prepared->notice["contentType"].get<std::string>(), finish);
    });
}

void PaymentNoticeQueue::sent(const std::string& id, bool taken) {
    Entry* entry = find(id);
    if (!entry) return;
    entry->sending = false;
    if (taken) {
        entries_.erase(entries_.begin() + (entry - entries_.data()));
        save();
        return;
    }
    const int attempts = entry->notice["attempts"].get<int>() + 1;
    entry->notice["attempts"] = attempts;
    if (core::RunLoop::main().epochSeconds() - entry->notice["since"].get<double>() >= kGiveUpAfterSeconds) {
        QV_LOG_WARN("a payment notice the merchant did not take in a day is given up after {} sendings",
                    attempts);
        entries_.erase(entries_.begin() + (entry - entries_.data()));
        save();
        return;
    }
    save();
    const double wait = waitAfter(attempts);
    QV_LOG_INFO("the payment notice goes again in {} s", wait);
    std::weak_ptr<bool> alive = alive_;
    entry->retry = core::RunLoop::main().schedule(wait, [this, alive, id] {
        if (!alive.expired()) send(id, nullptr);
    });
}

void PaymentNoticeQueue::resetForTesting() {
    for (const auto& entry : entries_) core::RunLoop::main().cancel(entry.retry);
    entries_.clear();
    loaded_ = true;
    // Sendings on their way belong to the notices forgotten.
    alive_ = std::make_shared<bool>(true);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace services
