/*
 * Shows a sheet with up to three share targets and carries out the one tapped. show() settles the
 * target list and creates the buttons, and each button leads to shareToWx(). The two WeChat
 * targets need a thumbnail, which is either already set or downloaded first, and then send a
 * request; the QR target opens a popup with the page's address as a code. Every target closes the
 * sheet once its work has been handed on.
 */
#include "app/App/ZOPShareView.h"

#include <utility>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "platform/net/ImageLoader.h"
#include "platform/services/Analytics.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kTwoTargetsWidth = 184;  // two buttons and the 84 points between them
constexpr double kTwoTargetsGap = 84;
// Three buttons of 50 and two gaps of 34: 150 + 68 = 218.
constexpr double kThreeTargetsWidth = 218;
constexpr double kThreeTargetsGap = 34;
constexpr double kNameGap = 9;
constexpr double kNameHeight = 14;
// The first count that is too many: a list of four or more is not shortened but replaced by chat
// alone.
constexpr std::size_t kMaxTargets = 4;

constexpr const char* kChatEvent = "kUMWXSceneSession";
constexpr const char* kMomentsEvent = "kUMWXSceneTimeline";
constexpr const char* kHongbaoLabel = "Hongbao";
constexpr const char* kOthersLabel = "Others";

struct Target {
    std::int64_t tag;
    const char* name;
    const char* image;
};
constexpr Target kTargets[] = {{ZOPShareView::kChat, "微信好友", "wechat"},
                               {ZOPShareView::kMoments, "朋友圈", "moment"},
                               {ZOPShareView::kQrCode, "二维码", "qrcode_imag"}};

// Null for a tag outside the table, which callers must check.
const Target* target(std::int64_t tag) {
    for (const auto& t : kTargets)
        if (t.tag == tag) return &t;
    return nullptr;
}

}  // namespace

std::shared_ptr<ZOPShareView> ZOPShareView::shareView() {
    return std::make_shared<ZOPShareView>();
}

ZOPShareView::ZOPShareView() = default;

// Picture and bytes are set together because they serve different steps: the picture decides
// whether a download is needed, the bytes are what is sent.
void ZOPShareView::setThumbImage(ui::Image image, std::string jpegData) {
    thumbImage_ = std::move(image);
    thumbData_ = std::move(jpegData);
}

// Gives a JPEG quality only above 50 kilobytes: 51200 bytes is exactly 50 and needs none, one byte
// more does. The quality is the limit divided by the length, so it falls as the picture grows. An
// empty picture has length zero and needs none either.
std::optional<double> ZOPShareView::recompressionQuality(std::size_t length) {
    // Kilobytes in single precision, as the size check has always been made.
    if (static_cast<float>(length) / 1024.0F > 50.0F) return static_cast<double>(kThumbLimitBytes) / length;
    return std::nullopt;
}

void ZOPShareView::show() {
    const double w = ui::Screen::bounds().width();
    // The panel comes before the buttons, which are added to its background view.
    makePanel(kSheetHeight);
    ui::setAccessibilityLabel(*this, texts::share);

    if (datasource_.empty() || datasource_.size() >= kMaxTargets) datasource_ = {kChat};
    double x = 0;
    double gap = 0;
    // Centres the row. On a screen 375 wide one button starts at 162.5, two at 95.5 and 229.5,
    // three at 78.5, 162.5 and 246.5. The default case is exactly three, since other counts were
    // replaced above.
    switch (datasource_.size()) {
        case 1:
            x = (w - kButtonSide) / 2;
            break;
        case 2:
            x = (w - kTwoTargetsWidth) / 2;
            gap = kTwoTargetsGap;
            break;
        default:
            x = (w - kThreeTargetsWidth) / 2;
            gap = kThreeTargetsGap;
            break;
    }
    for (const auto tag : datasource_) {
        createButton(ui::Rect(x, kButtonTop, kButtonSide, kButtonSide), tag);
        x += kButtonSide + gap;
    }
    present();
}

std::shared_ptr<ui::Button> ZOPShareView::createButton(const ui::Rect& frame, std::int64_t tag) {
    // An unknown tag still gets a button, with no picture and an empty caption, and tapping it
    // does nothing.
    const Target* t = target(tag);
    auto button = std::make_shared<ui::Button>(frame);
    button->setTag(tag);
    if (t != nullptr) button->setImage(ui::Image::named(t->image));
    // Read by the name its caption shows.
    if (t != nullptr) ui::setAccessibilityLabel(*button, t->name);
    button->addTarget(this, ui::TouchUpInside, [this, tag](ui::Control&) { shareToWx(tag); });
    backGroundView()->addSubview(button);

    auto name = rq_labelWithFrame(ui::Rect(frame.x(), frame.maxY() + kNameGap, frame.width(), kNameHeight),
                                  theme::font(12), theme::darkText(), 1);
    name->setText(t != nullptr ? std::string(t->name) : std::string());
    backGroundView()->addSubview(name);
    return button;
}

void ZOPShareView::shareToWx(std::int64_t tag) {
    const char* label = isHongbao_ ? kHongbaoLabel : kOthersLabel;
    if (tag == kChat || tag == kMoments) {
        services::Analytics::shared().event(tag == kChat ? kChatEvent : kMomentsEvent, label);
        // A thumbnail that is already set goes out at once; otherwise it is fetched first. The tag
        // itself is passed on as the WeChat scene, so the two sets of values must stay the same.
        if (!thumbImage_.isEmpty()) {
            shareActionWithScene(static_cast<int>(tag));
        } else {
            shareActionWithThumbImageUrl(thumbImageUrl_, static_cast<int>(tag));
        }
        return;
    }
    if (tag == kQrCode) {
        // Keeps the sheet alive to the end of this branch, as its superview may hold the last
        // other reference.
        auto self = sharedFromThis();
        // A square code as wide as the screen: the card shows its picture filled and clipped, so a code
        // stretched to the screen's height would lose its corner marks and could not be read.
        const double side = ui::Screen::bounds().width();
        auto popup = std::make_shared<ZOPPopWindowsView>();
        popup->setQrImage(generateQRCode(webpageUrl_, side, side));
        popup->showWithType(ZOPPopWindowsView::kQrCode);
        removeFromSuperview();
    }
}

void ZOPShareView::shareActionWithThumbImageUrl(const std::string& url, int scene) {
    hudPostLoading(*this, texts::loading);
    // Weak, so a pending download does not keep a closed sheet alive. If the sheet is gone when
    // the data comes, nothing is sent.
    std::weak_ptr<ZOPShareView> weak = std::static_pointer_cast<ZOPShareView>(sharedFromThis());
    net::ImageLoader::shared().load(
        url, true,
        [weak, scene](const std::optional<std::string>& data, const std::optional<net::HttpError>&,
                      net::ImageLoader::CacheType) {
            auto self = weak.lock();
            if (!self) return;
            // A failed download or unreadable data gives an empty picture and no bytes, and the
            // share goes out without a thumbnail.
            ui::Image picture = data ? ui::Image::fromData(*data) : ui::Image();
            std::string jpeg = picture.isEmpty() ? std::string() : picture.jpegData(1.0);
            if (const auto quality = recompressionQuality(jpeg.size())) {
                jpeg = picture.jpegData(*quality);
                // Decoded again from the smaller bytes, so the stored picture matches what is
                // sent.
                picture = ui::Image::fromData(jpeg);
            }
            // Must precede the share below, which reads the thumbnail from these fields.
            self->setThumbImage(std::move(picture), std::move(jpeg));
            hudCleanUp(*self);
            self->shareActionWithScene(scene);
        });
}

void ZOPShareView::shareActionWithScene(int scene) {
    // Holds the sheet until the function returns, since leaving the superview may release it.
    auto self = sharedFromThis();
    services::WeChatShareRequest request;
    request.title = title_;
    request.description = desc_;
    request.thumbnail = thumbImage_.isEmpty() ? std::string() : thumbData_;
    request.webpageUrl = webpageUrl_;
    request.mediaTagName = kMediaTagName;
    request.scene = scene;
    services::WeChatApp::shared().sendShare(request);
    // The sheet closes as soon as the request is handed over, without waiting for an outcome.
    removeFromSuperview();
}
