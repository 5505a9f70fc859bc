#include "app/Foundation/Screens/ZOPSignInGate.h"

#include "platform/core/Log.h"

namespace {
ZOPSignInGate::Presenter& presenter() {
    static ZOPSignInGate::Presenter installed;
    return installed;
}
ZOPSignInGate::LaunchPresenter& launchPresenter() {
    static ZOPSignInGate::LaunchPresenter installed;
    return installed;
}
}  // namespace

void ZOPSignInGate::setPresenter(Presenter presenter_) {
    presenter() = std::move(presenter_);
}

bool ZOPSignInGate::hasPresenter() {
    return static_cast<bool>(presenter());
}

void ZOPSignInGate::login(const std::shared_ptr<ui::NavigationController>& from, Success success) {
    if (!presenter()) {
        QV_LOG_WARN("no login screen installed; the action that needed a sign-in is dropped");
        return;
    }
    presenter()(from, std::move(success));
}

void ZOPSignInGate::setLaunchPresenter(LaunchPresenter presenter_) {
    launchPresenter() = std::move(presenter_);
}

void ZOPSignInGate::loginFromLaunch(const std::shared_ptr<ui::ViewController>& from) {
    if (!launchPresenter()) {
        QV_LOG_WARN("no login screen installed; the sign-in offered at launch is not shown");
        return;
    }
    launchPresenter()(from);
}
