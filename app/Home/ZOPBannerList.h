#pragma once

#include <memory>
#include <vector>

class ZOPBanner;

// A list of banners as a row holds it: shared with the page model it came from, so a row can tell the very
// same list from an equal new one. Make one from a member of a page with the aliasing constructor:
// ZOPBannerList(home, &home->homenavs).
using ZOPBannerList = std::shared_ptr<const std::vector<std::shared_ptr<ZOPBanner>>>;
