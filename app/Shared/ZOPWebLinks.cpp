/*
 * Decides from a URL's scheme, host and text what should open it, and whether a page belongs to
 * the own site.
 */
#include "app/Shared/ZOPWebLinks.h"

#include "app/Foundation/ZOPWebSite.h"

namespace {

bool isWeb(const core::Url& url) {
    const std::string scheme = url.scheme();
    return scheme == "http" || scheme == "https";
}

}  // namespace

ZOPWebLinks::Target ZOPWebLinks::targetOf(const core::Url& url) {
    if (url.isRelative() || url.scheme() == "file") return Target::Nothing;
    if (!isWeb(url)) return Target::SystemOpener;
    if (url.host().empty()) return Target::Nothing;
    // The mark is searched in the whole URL, so it also matches inside the query.
    return url.string().find(kGroupBuyPageMark) != std::string::npos ? Target::GroupBuy : Target::WebPage;
}

bool ZOPWebLinks::isOwnPage(const std::string& text) {
    const auto url = core::Url::parse(text);
    return url && isWeb(*url) && ZOPWebSite::isOwnHost(url->host());
}
