#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class AlertView;
}

// Whether the application may use the camera, the photo library, the address book or the microphone: asks the
// system when the user has not decided yet and answers through a callback with one flag (granted or not).
// When access is refused it can show the one alert every permission problem uses, which names the thing and
// offers to open the application's page in the system settings.
class LWPrivacyUtils {
  public:
    using Callback = std::function<void(bool granted)>;

    // The application's own page in the system settings.
    static constexpr const char* kSettingsURL = "app-settings:";

    // Camera ("相机"): a device without a camera gives NO; an undecided user is asked (the answer arrives on
    // the main loop); refused gives NO and, with `isShowAlertView`, the alert.
    static void requestCameraPermission(Callback callback, bool isShowAlertView);
    static void requestCameraPermission(Callback callback) {
        requestCameraPermission(std::move(callback), false);
    }

    // Photo library ("照片"): undecided or allowed gives YES at once, without asking; refused gives NO and,
    // with `isShowAlertView`, the alert. The callback always runs before this returns.
    static void requestPhotoPermission(Callback callback, bool isShowAlertView);

    // Address book ("通讯录"): an undecided user is asked (the answer arrives on the main loop; the main
    // thread never waits for it); a refusal shows the alert when `isShowAlertView`, after the callback ran.
    static void requestAddressBookPermission(Callback callback, bool isShowAlertView);
    static void requestAddressBookPermission(Callback callback) {
        requestAddressBookPermission(std::move(callback), true);
    }

    // Microphone: asks (or answers the decision already made) on the main loop; never shows the alert.
    static void requestMicrophonePermission(Callback callback);

    // The go-to-settings alert for the thing called `name`: "去设置" opens kSettingsURL when the application
    // can open it ("取消" beside it), otherwise a single "确定". Returns the alert on screen.
    static std::shared_ptr<ui::AlertView> showAlertView(const std::string& name);

    // The alert's message for `name`.
    static std::string alertMessage(const std::string& name);
};
