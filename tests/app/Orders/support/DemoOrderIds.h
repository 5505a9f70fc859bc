#pragma once

#include <cstdint>
#include <string>

namespace gw {
class Gateway;
}

namespace ordertest {

// The demo user whose history holds orders of every kind and state.
inline constexpr const char* kOrdersMobile = "13800000002";

// The first order (by id) of the demo user `mobile` that the SQL condition `where` picks, follow-up orders
// left out; 0 when there is none.
std::int64_t demoOrderId(gw::Gateway& gateway, const std::string& where,
                         const std::string& mobile = kOrdersMobile);

}  // namespace ordertest
