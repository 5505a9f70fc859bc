#pragma once

#include <string>

// The product's pages that the account screens open beside those of ZOPWebPageURL.h: the cooperation page.
// The application's page in the store is ZOPStorePage's.
namespace ZOPWebPage {

inline constexpr const char* kTalkPagePath = "h5/talk.html";

// The cooperation page.
std::string talkPageUrl();

}  // namespace ZOPWebPage
