#pragma once

#include <string>

namespace services {
struct WeChatResponse;
}

// Asking WeChat who the resident is, and taking its answer. Each request carries a fresh random state that
// is kept here until its answer; an answer that carries any other state (another application's, a stale or a
// forged one) is ignored. A granted answer's code goes to the server, which binds the WeChat account or signs
// its resident in; "绑定成功" follows only when that succeeds. Main thread only.
class ZOPWXAuthorization {
  public:
    static constexpr const char* kScope = "snsapi_message,snsapi_userinfo,snsapi_friend,snsapi_contact";
    static constexpr const char* kBoundText = "绑定成功";

    static ZOPWXAuthorization& shared();

    // Sends the authorisation request to WeChat; returns whether WeChat took it.
    bool sendAuthRequest();
    // WeChat's answer to an authorisation request.
    void handleResponse(const services::WeChatResponse& response);

    // The state of the request waiting for its answer; empty when none waits.
    const std::string& pendingState() const { return pendingState_; }
    void resetForTesting() { pendingState_.clear(); }

  private:
    std::string pendingState_;
};
