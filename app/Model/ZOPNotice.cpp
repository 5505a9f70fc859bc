/*
 * Sorts notices by exact type text; both methods test the same two values, so a new kind needs a
 * branch in each.
 */
#include "app/Model/ZOPNotice.h"
#include "app/Foundation/ZOPTexts.h"

std::int64_t ZOPNotice::noticeType() const {
    if (type == "community") return 0;
    if (type == "operation") return 1;
    return 2;
}

std::string ZOPNotice::typeStr() const {
    if (type == "community") return texts::communityNotice;
    if (type == "operation") return "官方";
    return "";
}
