/*
 * Turns what the camera or an album picture yields into one of three outcomes: the text is routed
 * inside the application, offered to the browser or offered for copying. Both sources end in
 * handleScanResult, which stops the reader before it acts on decisionFor. After a question,
 * copying and cancelling lead to resume, while opening the browser leaves the screen. shown_ ties
 * these late answers to the screen: it is set on appearing and cleared on disappearing, and resume
 * does nothing while it is false. viewDidLoad creates the reader that the appearance and layout
 * callbacks use without a check.
 */
#include "app/Home/ZOPQRCodeViewController.h"

#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWPrivacyUtils.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPWebSite.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/Guard.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/Url.h"
#include "platform/services/Analytics.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/QrCodeReader.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"

ZOPQRCodeViewController::Decision ZOPQRCodeViewController::decisionFor(const std::string& text) {
    const auto url = core::Url::parse(text);
    // Plain words and other text without a scheme end here, so the lines below can count on one
    // being present.
    if (!url || url->scheme().empty()) return Decision::Copy;
    // The scheme as written: "HTTP://" is not a web link here.
    const std::string scheme = text.substr(0, text.find(':'));
    const bool web = scheme == "http" || scheme == "https";
    // Foreign web pages are taken out first, so the web case of the next line covers own hosts
    // only.
    if (web && !ZOPWebSite::isOwnHost(url->host())) return Decision::Browser;
    if (web || scheme == ZOPUrlHandle::kScheme) return Decision::Route;
    // Any other scheme ends here, for example "mailto:", which is neither a web link nor kScheme.
    return Decision::Copy;
}

void ZOPQRCodeViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    services::Analytics::shared().event(kScanEvent);
    setTitle(kTitle);
    rq_addNavBarBackButton(*this);
    rq_addRightBarButtonItemWithTitle(*this, kAlbumTitle,
                                      core::guard(weak_from_this(), [this] { myAlbum(); }));
    reader_ = QRCodeReaderView::readerWithMetadataObjectTypes({QRCodeReaderView::kMetadataObjectTypeQRCode});
    reader_->setFrame(view()->bounds());
    view()->addSubview(reader_);
    reader_->setCompletionWithBlock(
        core::guard(weak_from_this(), [this](const std::string& text) { handleScanResult(text); }));
}

void ZOPQRCodeViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    shown_ = true;
    // Shown anew: the code in front of the camera may be read again.
    reader_->codeReader().forgetCodeInView();
    reader_->startScanning();
}

void ZOPQRCodeViewController::viewWillDisappear(bool animated) {
    ZOPBaseViewController::viewWillDisappear(animated);
    // Must be cleared before the question is dismissed below: if the dismissal runs the cancel
    // button's block, resume finds the screen hidden and leaves the camera off.
    shown_ = false;
    reader_->stopScanning();
    // A question about a code belongs to this screen: it does not stay over the next one.
    if (auto question = question_.lock()) {
        question->dismissWithClickedButtonIndex(question->cancelButtonIndex(), false);
    }
}

void ZOPQRCodeViewController::resume() {
    if (shown_) reader_->startScanning();
}

void ZOPQRCodeViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    reader_->setFrame(view()->bounds());
    reader_->setNeedsLayout();
}

void ZOPQRCodeViewController::leave() {
    // Without a navigation controller nothing is popped, and the callers still go on to open the
    // text.
    if (auto* navigation = navigationController()) navigation->popViewController(false);
}

void ZOPQRCodeViewController::handleScanResult(const std::string& text) {
    // Stopped before anything is decided, so that no second code arrives while the first is being
    // routed or asked about.
    reader_->stopScanning();
    auto scanAgain = core::guard(weak_from_this(), [this] { resume(); });
    switch (decisionFor(text)) {
        case Decision::Route: {
            // Popping may end this screen: keep nothing of it for the router.
            const auto self = shared_from_this();
            // Popped before routing: in the reverse order the pop could remove a screen the router
            // has just pushed.
            leave();
            ZOPUrlHandle::sharedInstance().handelUrlAnimated(text, false);
            return;
        }
        case Decision::Browser:
            // The block holds its own copy of the text, because it runs after this method has
            // returned and the reference may be gone.
            showCopyAlert(text, kBrowserTitle, core::guard(weak_from_this(), [this, text] {
                              leave();
                              core::Application::shared().openURL(text);
                          }));
            return;
        case Decision::Copy:
            // Only scanAgain is guarded, so the text reaches the pasteboard even if the screen has
            // gone; scanning then simply does not resume.
            showCopyAlert(text, kCopyTitle, [text, scanAgain]() mutable {
                core::Pasteboard::general().setString(text);
                scanAgain();
            });
            return;
    }
}

void ZOPQRCodeViewController::showCopyAlert(const std::string& text, const std::string& okStr,
                                            std::function<void()> action) {
    auto alert = std::make_shared<ui::AlertView>(kAlertTitle, text, texts::cancel);
    alert->setButtonBlock(alert->cancelButtonIndex(), core::guard(weak_from_this(), [this] { resume(); }));
    alert->addButton(okStr, std::move(action));
    alert->show();
    // Kept weakly: the screen can dismiss an open question but does not prolong its life, and
    // lock() yields nothing once the alert is gone.
    question_ = alert;
}

void ZOPQRCodeViewController::myAlbum() {
    LWPrivacyUtils::requestPhotoPermission(
        core::guard(weak_from_this(),
                    [this](bool granted) {
                        // A refusal changes nothing on this screen, since the reader has not been
                        // stopped here.
                        if (!granted) return;
                        services::ImagePicker::shared().pickImage(
                            services::ImageSource::PhotoLibrary,
                            core::guard(weak_from_this(), [this](const std::optional<std::string>& image) {
                                albumPicked(image);
                            }));
                    }),
        true);
}

void ZOPQRCodeViewController::albumPicked(const std::optional<std::string>& image) {
    // The page shows again as the picker closes, so scanning resumes as it does on appearing.
    resume();
    // No picture means there is nothing to decode, and the camera goes on scanning.
    if (!image) return;
    const std::vector<std::string> codes = services::QrCodeReader::decode(*image);
    if (codes.empty()) {
        hudPostError(*view(), kNoCodeText);
        return;
    }
    // Only the first code counts: of three codes in a picture the other two are ignored. The call
    // also stops the reader that was resumed above.
    handleScanResult(codes.front());
}
