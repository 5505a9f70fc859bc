/*
 * Prepares shared services for driving an order form and puts them back afterwards. Building the
 * stage registers the screens, stocks the picker and replaces the photo upload with a hook that
 * stores each request. A test then opens a form, picks a picture and answers the stored upload by
 * its index, which runs the form's own completion block.
 */
#include "tests/app/Orders/support/FormStage.h"

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPEvidencePhotos.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Keyboard.h"

namespace ordertest {

namespace {

void dismissOverlays() {
    for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    for (auto& sheet : ui::ActionSheet::visibleSheets())
        sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
}

}  // namespace

FormStage::FormStage() {
    registerOrdersScreens();
    services::Permissions::shared().resetForTesting();
    auto& picker = services::ImagePicker::shared();
    picker.resetForTesting();
    // The two codes encode different text, so an upload's image shows which source it was picked
    // from.
    picker.injectImage(services::ImageSource::PhotoLibrary, generateQRCode("album", 120, 120).pngData());
    picker.injectImage(services::ImageSource::Camera, generateQRCode("camera", 120, 120).pngData());
    // No answer is given here: the block waits in `uploads` until uploadSucceeds or uploadFails
    // runs it.
    ZOPEvidencePhotos::setUploadForTesting([this](const ui::Image& image, RQNetAPIClient::Block block) {
        uploads.push_back({image, std::move(block)});
        return RQNetAPIClient::Task();
    });
    observer_ = core::NotificationCenter::defaultCenter().addObserver(
        kZOPOrderStateChangeNotify, [this](const core::Notification& notice) {
            // A notice without an order is still recorded, as a JSON null, so the count of notices
            // stays right.
            notices.push_back(notice.userInfo.value("order", nlohmann::json()));
        });
}

FormStage::~FormStage() {
    dismissOverlays();
    stage.window().endEditing(true);
    // The hook captured `this`, so it must be replaced before the stage is gone.
    ZOPEvidencePhotos::setUploadForTesting({});
    services::ImagePicker::shared().resetForTesting();
    services::Permissions::shared().resetForTesting();
    ui::Keyboard::shared().resetForTesting();
}

bool FormStage::pickWith(const std::string& source, std::size_t index) {
    stage.settle(0.5);
    auto sheets = ui::ActionSheet::visibleSheets();
    // The sheet last in the list is the one pressed; a missing button title ends the pick here.
    if (sheets.empty() || !sheets.back()->pressButton(source)) return false;
    stage.settle(0.5);
    auto& picker = services::ImagePicker::shared();
    if (!picker.isPresented()) return false;
    picker.chooseAt(index);
    stage.settle(0.5);
    return true;
}

void FormStage::uploadSucceeds(std::size_t index, const std::string& url) {
    // An index with no upload throws std::out_of_range.
    uploads.at(index).block({{"code", 200}, {"data", url}}, std::nullopt);
    stage.settle(0.1);
}

void FormStage::uploadFails(std::size_t index, const std::string& message) {
    uploads.at(index).block(nullptr, ZOPError::server(500, {{"code", 500}, {"msg", message}}));
    stage.settle(0.1);
}

bool FormStage::sheetShown() {
    return !ui::ActionSheet::visibleSheets().empty();
}

std::vector<std::string> FormStage::alertMessages() {
    std::vector<std::string> out;
    for (auto& alert : ui::AlertView::visibleAlerts()) out.push_back(alert->message());
    return out;
}

std::string FormStage::hud() {
    return stage.top() ? qvtest::ScreenStage::hudText(*stage.top()) : std::string();
}

}  // namespace ordertest
