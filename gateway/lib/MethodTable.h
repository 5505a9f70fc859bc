#pragma once

#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Reply.h"

#include <functional>
#include <map>
#include <string>

namespace gw {

// Who may call a method.
enum class Access {
    anyone,    // a valid token, when given, still names the user
    signedIn,  // needs the token of "userId" (codes 202 to 204 otherwise)
};

// The server methods the gateway answers, by name ("zop.c.home").
class MethodTable {
  public:
    using Handler = std::function<Reply(MethodContext&)>;
    struct Entry {
        Access access = Access::anyone;
        Handler handler;
    };

    void add(const std::string& api, Access access, Handler handler);
    const Entry* find(const std::string& api) const;
    size_t size() const { return entries_.size(); }

  private:
    std::map<std::string, Entry> entries_;
};

}  // namespace gw
