#include "app/Foundation/ZOPStatusBarNotice.h"

#include "platform/core/Log.h"

namespace {

ZOPStatusBarNotice::Presenter& presenter() {
    static ZOPStatusBarNotice::Presenter installed;
    return installed;
}

}  // namespace

void ZOPStatusBarNotice::show(const std::string& text, Style style, double seconds) {
    if (presenter()) {
        presenter()(Notice{text, style, seconds});
        return;
    }
    QV_LOG_INFO("status bar notice: {}", text);
}

void ZOPStatusBarNotice::setPresenter(Presenter installed) {
    presenter() = std::move(installed);
}
