/*
 * Supplies a banner's fallbacks: the main picture for an empty second one, and layout 2 for 0.
 */
#include "app/Model/ZOPBanner.h"

std::string ZOPBanner::sub_pic() const {
    return rawSub_pic.empty() ? pic : rawSub_pic;
}

std::int64_t ZOPBanner::display_type() const {
    return rawDisplay_type == 0 ? 2 : rawDisplay_type;
}
