#pragma once

class ZOPPayOrder;

// The screen that waits for a wallet payment. A receiver that leaves an operation alone hears nothing of it.
class ZOPPayOrderDelegate {
  public:
    virtual ~ZOPPayOrderDelegate() = default;
    // The wallet reported the order paid.
    virtual void paySuccess(ZOPPayOrder& /*payOrder*/) {}
    // Anything else; the receiver shows the result's memo, or "付款失败" when it has none.
    virtual void payFailed(ZOPPayOrder& /*payOrder*/) {}
};
