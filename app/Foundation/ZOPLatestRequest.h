#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "app/Foundation/ZOPScreenBag.h"
#include "platform/core/Guard.h"
#include "platform/net/HttpTask.h"

// The one request of a kind that a page has out. Sending another cancels the one before, whose answer (a
// cancellation included) is then dropped, as is any answer that comes after the page went away. Each request
// goes into the page's bag, so it ends with the page like the page's other work; it is also cancelled when
// its holder goes.
//
//     ZOPLatestRequest request_{bag()};
class ZOPLatestRequest {
  public:
    using Task = std::shared_ptr<net::HttpTask>;

    explicit ZOPLatestRequest(ZOPScreenBag& bag) : bag_(bag) {}
    ~ZOPLatestRequest();
    ZOPLatestRequest(const ZOPLatestRequest&) = delete;
    ZOPLatestRequest& operator=(const ZOPLatestRequest&) = delete;

    // Makes the request through `start`, which hands the completion it is given to the server call and
    // returns the call's task; `answer` gets the completion's arguments while this is the latest request and
    // `owner` (the page holding this) lives.
    template <class Owner, class Start, class Answer>
    void send(std::weak_ptr<Owner> owner, Start start, Answer answer) {
        cancelTask();
        const std::uint64_t number = ++number_;
        task_ = start(
            core::guard(std::move(owner), [this, number, answer = std::move(answer)](const auto&... args) {
                if (number != number_) return;  // replaced by a newer request, or cancelled
                task_ = nullptr;
                answer(args...);
            }));
        bag_.add(task_);
    }

    // Cancels the request out, if any; its answer is dropped.
    void cancel();

    // The request out; none once its answer came.
    const Task& task() const { return task_; }

  private:
    void cancelTask();

    ZOPScreenBag& bag_;
    Task task_;
    std::uint64_t number_ = 0;
};
