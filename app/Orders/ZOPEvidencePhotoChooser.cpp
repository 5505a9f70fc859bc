/*
 * Carries one pick from the limit check to a decoded image. choose() offers two sources,
 * takePhotoWithSourceType() asks for the permission that fits the chosen one, and the picker's
 * bytes become the image given to `picked`. Nothing is stored between the steps: each lambda holds
 * its own copy of `picked`, so the callback outlives the call that started it.
 */
#include "app/Orders/ZOPEvidencePhotoChooser.h"

#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/LWPrivacyUtils.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Orders/ZOPEvidencePhotos.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Window.h"

void ZOPEvidencePhotoChooser::choose(ui::ViewController& form, std::size_t photoCount, Picked picked) {
    form.view()->endEditing(true);
    // With a limit of 3, a count of 2 still opens the sheet and 3 stops here. The count is the one
    // at the call; it is not read again when a photo arrives.
    if (photoCount >= ZOPEvidencePhotos::kMaxPhotos) {
        hudPostError(*form.view(), kTooManyText);
        return;
    }
    auto sheet = std::make_shared<ui::ActionSheet>("", texts::cancel);
    sheet->addButton(texts::takePhoto, [picked] { takePhotoWithSourceType(true, picked); });
    sheet->addButton(texts::pickFromAlbum, [picked] { takePhotoWithSourceType(false, picked); });
    sheet->showInView(ui::Window::keyWindow());
}

void ZOPEvidencePhotoChooser::takePhotoWithSourceType(bool camera, Picked picked) {
    auto open = [camera, picked](bool granted) {
        if (!granted) return;
        services::ImagePicker::shared().pickImage(
            camera ? services::ImageSource::Camera : services::ImageSource::PhotoLibrary,
            [picked](const std::optional<std::string>& bytes) {
                if (!bytes || !picked) return;
                const ui::Image image = ui::Image::fromData(*bytes);
                // An empty image is dropped without a message, so `picked` only ever receives one
                // with content.
                if (!image.isEmpty()) picked(image);
            });
    };
    if (camera) {
        LWPrivacyUtils::requestCameraPermission(std::move(open), true);
    } else {
        LWPrivacyUtils::requestPhotoPermission(std::move(open), true);
    }
}
