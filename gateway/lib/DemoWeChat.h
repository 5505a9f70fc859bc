#pragma once

namespace gw {

class Database;

// The WeChat account the demo resident has bound: signing in with WeChat on a device whose WeChat account it
// is signs that resident in.
class DemoWeChat {
  public:
    static constexpr const char* openId = "oQuilvaneDemoWeChat01";
    static constexpr const char* nickname = "小明的微信";

    static void seed(Database& db);
};

}  // namespace gw
