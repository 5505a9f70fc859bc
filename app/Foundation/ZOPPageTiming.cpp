#include "app/Foundation/ZOPPageTiming.h"

#include "platform/services/Analytics.h"

namespace ZOPPageTiming {

std::string pageName(const std::string& className) {
    return "Page-" + className;
}

void beginPage(const std::string& className) {
    services::Analytics::shared().beginLogPageView(pageName(className));
}

void endPage(const std::string& className) {
    services::Analytics::shared().endLogPageView(pageName(className));
}

}  // namespace ZOPPageTiming
