#pragma once

#include <string>

// The product's pages that the account screens open: a page named by a server-tunable parameter (an address
// or a path on the product's web host), the cooperation page and the application's page in the store.
namespace ZOPWebPage {

inline constexpr const char* kTalkPagePath = "talk.html";
inline constexpr const char* kStorePageUrl = "https://apps.apple.com/cn/app/quilvane/id1000000000";

// An http or https address as it is; any other text as a path on the product's web host.
std::string urlOf(const std::string& addressOrPath);
// The cooperation page.
std::string talkPageUrl();

}  // namespace ZOPWebPage
