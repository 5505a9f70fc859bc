/*
 * Ends an unanswered request at destruction; an answered one has already cleared task_.
 */
#include "app/FlashSale/ZOPFBILatestRequest.h"

ZOPFBILatestRequest::~ZOPFBILatestRequest() {
    if (task_) task_->cancel();
}
