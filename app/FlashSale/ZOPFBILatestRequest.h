#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"

// The one request of a kind that a flash-sale page has out. Sending another cancels the one before, whose
// answer (a cancellation included) is then dropped, as is any answer that comes after the page went away. The
// request out is cancelled when its holder goes.
class ZOPFBILatestRequest {
  public:
    ZOPFBILatestRequest() = default;
    ~ZOPFBILatestRequest();
    ZOPFBILatestRequest(const ZOPFBILatestRequest&) = delete;
    ZOPFBILatestRequest& operator=(const ZOPFBILatestRequest&) = delete;

    // Makes the request through `start`, which hands the completion it is given to the server call and
    // returns the call's task; `answer` gets the completion's arguments while this is the latest request and
    // `owner` (the page holding this) lives.
    template <class Owner, class Start, class Answer>
    void send(std::weak_ptr<Owner> owner, Start start, Answer answer) {
        if (task_) task_->cancel();
        const std::uint64_t number = ++number_;
        task_ = start(
            core::guard(std::move(owner), [this, number, answer = std::move(answer)](const auto&... args) {
                if (number != number_) return;  // replaced by a newer request
                task_ = nullptr;
                answer(args...);
            }));
    }

    // The request out; none once its answer came.
    const ZOPNetAPIManager::Task& task() const { return task_; }

  private:
    ZOPNetAPIManager::Task task_;
    std::uint64_t number_ = 0;
};
