#include "app/Foundation/LWPrivacyUtils.h"

#include "app/Foundation/ZOPTexts.h"
#include "platform/core/Application.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/AlertView.h"

namespace {

using services::AuthorizationStatus;
using services::PermissionKind;

constexpr const char* kCameraName = "相机";
constexpr const char* kPhotoName = "照片";
constexpr const char* kAddressBookName = "通讯录";

bool isRefused(AuthorizationStatus status) {
    return status == AuthorizationStatus::Restricted || status == AuthorizationStatus::Denied;
}

}  // namespace

std::string LWPrivacyUtils::alertMessage(const std::string& name) {
    return "请打开设置-隐私-" + name + "\n允许“Quilvane”访问" + name;
}

std::shared_ptr<ui::AlertView> LWPrivacyUtils::showAlertView(const std::string& name) {
    std::shared_ptr<ui::AlertView> alert;
    if (core::Application::shared().canOpenURL(kSettingsURL)) {
        alert = std::make_shared<ui::AlertView>("", alertMessage(name), texts::cancel);
        alert->addButton("去设置", [] { core::Application::shared().openURL(kSettingsURL); });
    } else {
        alert = std::make_shared<ui::AlertView>("", alertMessage(name), texts::ok);
    }
    alert->show();
    return alert;
}

void LWPrivacyUtils::requestCameraPermission(Callback callback, bool isShowAlertView) {
    Callback done = std::move(callback);
    if (!services::ImagePicker::shared().isSourceAvailable(services::ImageSource::Camera)) {
        if (done) done(false);
        if (isShowAlertView) showAlertView(kCameraName);
        return;
    }
    services::Permissions& permissions = services::Permissions::shared();
    AuthorizationStatus status = permissions.status(PermissionKind::Camera);
    if (status == AuthorizationStatus::NotDetermined) {
        // The system's answer comes on the main loop; a system that cannot ask still answers (NO).
        permissions.request(PermissionKind::Camera, [done](bool granted) {
            if (done) done(granted);
        });
        return;
    }
    if (isRefused(status)) {
        if (done) done(false);
        if (isShowAlertView) showAlertView(kCameraName);
        return;
    }
    if (done) done(true);
}

void LWPrivacyUtils::requestPhotoPermission(Callback callback, bool isShowAlertView) {
    Callback done = std::move(callback);
    if (isRefused(services::Permissions::shared().status(PermissionKind::PhotoLibrary))) {
        if (done) done(false);
        if (isShowAlertView) showAlertView(kPhotoName);
        return;
    }
    if (done) done(true);
}

void LWPrivacyUtils::requestAddressBookPermission(Callback callback, bool isShowAlertView) {
    Callback done = std::move(callback);
    auto answer = [done, isShowAlertView](bool granted) {
        if (done) done(granted);
        if (!granted && isShowAlertView) showAlertView(kAddressBookName);
    };
    services::Permissions& permissions = services::Permissions::shared();
    AuthorizationStatus status = permissions.status(PermissionKind::Contacts);
    if (status == AuthorizationStatus::NotDetermined) {
        permissions.request(PermissionKind::Contacts, answer);
        return;
    }
    answer(status == AuthorizationStatus::Authorized);
}

void LWPrivacyUtils::requestMicrophonePermission(Callback callback) {
    Callback done = std::move(callback);
    services::Permissions::shared().request(PermissionKind::Microphone, [done](bool granted) {
        if (done) done(granted);
    });
}
