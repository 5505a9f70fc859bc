#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

class ZOPAdModel;

// The full-screen pop-up for pictures: a dimmed layer over the key window with a card in its centre that
// holds a close button and a picture. Tapping the picture runs the kind's action and closes the pop-up; the
// close button only closes it; taps on the dimmed layer do nothing. The key window holds it while it shows.
//
//     auto popup = std::make_shared<ZOPPopWindowsView>();
//     popup->setAd(ZOPSettings::sharedInstance().ad());
//     popup->showWithType(ZOPPopWindowsView::kAdvertisement);
class ZOPPopWindowsView : public ui::View {
  public:
    // The kinds, by the type number they are shown with.
    static constexpr std::int64_t kAdvertisement = 0;  // the record's "ad" banner; the tap opens its link
    static constexpr std::int64_t kHongbao = 1;     // the record's "hongbao" banner; the tap runs the block
    static constexpr std::int64_t kQrCode = 2;      // qrImage; the tap only closes
    static constexpr std::int64_t kRegistGift = 3;  // parameters "regist_pic" and "regist_url"

    static constexpr double kCloseSide = 30.0;
    static constexpr double kPictureTop = 45.0;

    // Covers the key window, black at half opacity.
    ZOPPopWindowsView();

    std::shared_ptr<ZOPAdModel> ad() const { return ad_; }
    void setAd(std::shared_ptr<ZOPAdModel> ad) { ad_ = std::move(ad); }
    const ui::Image& qrImage() const { return qrImage_; }
    void setQrImage(ui::Image image) { qrImage_ = std::move(image); }
    const ui::Image& placeorder() const { return placeorder_; }
    void setPlaceorder(ui::Image image) { placeorder_ = std::move(image); }
    // Read only when the picture is tapped, so it may be set after showWithType().
    void setSendHongBaoBlock(std::function<void()> block) { sendHongBaoBlock_ = std::move(block); }

    // Puts the pop-up on the key window and builds the card of the type.
    void showWithType(std::int64_t type);

    // The card's size for a type on a device model ("iPhone", "iPhone Simulator", "iPad", ...) and screen
    // height: the large cards on the 667- and 736-point iPhones, the small ones everywhere else.
    static ui::Size cardSize(std::int64_t type, std::string_view deviceModel, double screenHeight);

    // The parts of the card, once shown.
    ui::View* advertisementView() const { return advertisementView_.get(); }
    ui::Button* closeButton() const { return closeButton_.get(); }
    ui::ImageView* pictureView() const { return pictureView_.get(); }

    // The picture's tap: the kind's action, then the pop-up closes.
    void tapImageView();
    // The close button: the pop-up closes.
    void clear();
    // The escape gesture (Escape on the desktop) closes it as the close button does.
    bool accessibilityPerformEscape() override;

  private:
    // The title of the banner the picture shows, or what the registration gift's picture says as the server
    // tunes it; empty for the kinds without one.
    std::string bannerTitle() const;
    // What a screen reader reads for the picture: its banner's title, else what a tap on it does.
    std::string pictureTitle() const;
    void createViewWithFrame(const ui::Rect& frame, const std::string& imageUrl,
                             const ui::Image& placeholder);

    std::shared_ptr<ZOPAdModel> ad_;
    ui::Image qrImage_;
    ui::Image placeorder_;
    std::function<void()> sendHongBaoBlock_;
    std::shared_ptr<ui::View> advertisementView_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::ImageView> pictureView_;
};
