#pragma once

#include <string>

// The delivery promise of an outside retailer's orders, as the order form and the order detail show it.
namespace ZOPRetailerPromise {

// The server-tunable parameter with the promise, and the wording shown while it is empty.
constexpr const char* kParameter = "yhd_expect_time";
constexpr const char* kDefaultText = "预计3日内送达";

// The parameter's text when it is non-empty, else the default wording.
std::string text();

}  // namespace ZOPRetailerPromise
