#pragma once

#include <functional>
#include <memory>

#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/ui/controllers/ViewController.h"

class ZOPOrder;

// The end of an order form's request (refund, after-sale, complaint). The loading HUD goes; on a failure
// nothing else happens (the gateway client has shown it) and the form keeps its input. On success the order
// takes the form's change even when the form has already gone, so the screens showing the order agree with
// the server; the form, if it is still there, says "提交成功" and leaves its navigation stack.
class ZOPOrderFormReply {
  public:
    using Change = std::function<void(ZOPOrder& order)>;

    static constexpr const char* kSentText = "提交成功";

    // The block holds the form weakly and the order strongly.
    static ZOPNetAPIManager::JSONBlock block(const std::shared_ptr<ui::ViewController>& form,
                                             std::shared_ptr<ZOPOrder> order, Change change);
};
