#pragma once

namespace gw {

class MethodTable;

// Sign-up, login, token login, SMS codes, profile, password reset, feedback and the user's messages and
// counts.
class AccountMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
