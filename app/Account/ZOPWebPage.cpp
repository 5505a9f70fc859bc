#include "app/Account/ZOPWebPage.h"

#include "app/Foundation/ZOPWebSite.h"

namespace ZOPWebPage {

std::string urlOf(const std::string& addressOrPath) {
    if (addressOrPath.rfind("http://", 0) == 0 || addressOrPath.rfind("https://", 0) == 0)
        return addressOrPath;
    const std::size_t start = addressOrPath.find_first_not_of('/');
    return "https://" + ZOPWebSite::host() + "/" +
           (start == std::string::npos ? std::string() : addressOrPath.substr(start));
}

std::string talkPageUrl() {
    return urlOf(kTalkPagePath);
}

}  // namespace ZOPWebPage
