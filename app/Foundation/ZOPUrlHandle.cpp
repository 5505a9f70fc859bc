#include "app/Foundation/ZOPUrlHandle.h"

#include "platform/core/Log.h"

ZOPUrlHandle& ZOPUrlHandle::sharedInstance() {
    static ZOPUrlHandle instance;
    return instance;
}

void ZOPUrlHandle::handelUrl(const std::string& url) {
    if (!router_) {
        QV_LOG_WARN("no router installed; link dropped");
        return;
    }
    router_(url);
}
