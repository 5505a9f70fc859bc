#include "platform/net/HttpTask.h"

namespace net {

namespace {
std::atomic<std::size_t> unansweredTasks{0};
}  // namespace

HttpTask::HttpTask(std::string url, Completion completion)
    : url_(std::move(url)), completion_(std::move(completion)) {
    ++unansweredTasks;
}

HttpTask::~HttpTask() {
    if (!completed_) --unansweredTasks;
}

std::size_t HttpTask::unanswered() {
    return unansweredTasks;
}

void HttpTask::cancel() {
    if (finished_) return;
    HttpResult result;
    result.error = HttpError::make(HttpErrorKind::Cancelled);
    if (finish(std::move(result))) cancelled_ = true;
    abortTransport();
}

bool HttpTask::finish(HttpResult result) {
    bool expected = false;
    if (!finished_.compare_exchange_strong(expected, true)) return false;
    auto self = shared_from_this();
    core::RunLoop::main().post([self, result = std::move(result)] { self->deliver(result); });
    return true;
}

void HttpTask::deliver(const HttpResult& result) {
    if (timeoutTimer_ != 0) {
        core::RunLoop::main().cancel(timeoutTimer_);
        timeoutTimer_ = 0;
    }
    auto completion = std::move(completion_);
    completion_ = nullptr;
    completed_ = true;
    if (completion) completion(result);
    // Counted as answered only once its completion ran, so that a request it starts keeps the count above
    // zero.
    --unansweredTasks;
}

bool HttpTask::attachTransport(std::function<void()> abort) {
    std::lock_guard lock(transportMutex_);
    if (finished_) return false;
    abort_ = std::move(abort);
    return true;
}

void HttpTask::detachTransport() {
    std::lock_guard lock(transportMutex_);
    abort_ = nullptr;
}

void HttpTask::abortTransport() {
    std::lock_guard lock(transportMutex_);
    if (abort_) abort_();
}

}  // namespace net
