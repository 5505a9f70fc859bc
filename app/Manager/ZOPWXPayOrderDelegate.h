#pragma once

class ZOPWXPayOrder;

// The screen that waits for a WeChat payment. A receiver that leaves an operation alone hears nothing of it.
class ZOPWXPayOrderDelegate {
  public:
    virtual ~ZOPWXPayOrderDelegate() = default;
    // WeChat reported the order paid.
    virtual void wxpaySuccess(ZOPWXPayOrder& /*payOrder*/) {}
    // Anything else, or the request could not be sent; the receiver shows errMsg().
    virtual void wxpayFailed(ZOPWXPayOrder& /*payOrder*/) {}
};
