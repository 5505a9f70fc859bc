#pragma once

#include <string>

#include "platform/core/Url.h"

// Where a link of any scheme but the application's own leads. Only web pages (http, https) open inside the
// application: a group-buy page on its native screen, any other page in the in-app web page. A file is never
// loaded from a link. Every other scheme (a phone call, another application) goes to the system's opener.
class ZOPWebLinks {
  public:
    static constexpr const char* kWebPageScreen = "ZOPWebviewController";
    static constexpr const char* kGroupBuyScreen = "ZOPTeamGroupViewController";
    // A web address whose text holds this is a group-buy page.
    static constexpr const char* kGroupBuyPageMark = "group/detail.html";

    enum class Target { Nothing, GroupBuy, WebPage, SystemOpener };

    static Target targetOf(const core::Url& url);
    // Whether the text is an http or https address on a host of the product's domain.
    static bool isOwnPage(const std::string& text);
};
