#include "app/Model/ZOPNotice.h"

std::int64_t ZOPNotice::noticeType() const {
    if (type == "community") return 0;
    if (type == "operation") return 1;
    return 2;
}

std::string ZOPNotice::typeStr() const {
    if (type == "community") return "小区公告";
    if (type == "operation") return "官方";
    return "";
}
