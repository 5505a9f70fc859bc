#include "app/Account/ZOPWebPage.h"

#include "app/Shared/ZOPWebPageURL.h"

namespace ZOPWebPage {

std::string talkPageUrl() {
    return ZOPWebPageURL(kTalkPagePath).value_or(std::string());
}

}  // namespace ZOPWebPage
