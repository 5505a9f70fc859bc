/*
 * Cancels the outstanding task; cancel() also advances the number, so a late answer fails the
 * check in send().
 */
#include "app/Foundation/ZOPLatestRequest.h"

ZOPLatestRequest::~ZOPLatestRequest() {
    cancelTask();
}

void ZOPLatestRequest::cancel() {
    cancelTask();
    task_ = nullptr;
    ++number_;
}

void ZOPLatestRequest::cancelTask() {
    if (task_) task_->cancel();
}
