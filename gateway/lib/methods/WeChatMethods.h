#pragma once

namespace gw {

class MethodTable;

// Signing in with WeChat and binding a WeChat account to the resident.
class WeChatMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
