#include "app/Account/Public/ZOPRegistrationGift.h"

#include "platform/core/Log.h"

namespace {
ZOPRegistrationGift::Presenter& presenter() {
    static ZOPRegistrationGift::Presenter installed;
    return installed;
}
}  // namespace

void ZOPRegistrationGift::setPresenter(Presenter presenter_) {
    presenter() = std::move(presenter_);
}

void ZOPRegistrationGift::show() {
    if (!presenter()) {
        QV_LOG_INFO("no registration gift pop-up installed");
        return;
    }
    presenter()();
}
