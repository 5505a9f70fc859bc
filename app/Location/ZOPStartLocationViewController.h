#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Model/ZOPPoi.h"
#include "app/Shared/ZOPFirstStartScreen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The first-start screen: follows the location fix, finds the nearest place around it, asks the server
// whether that place is served and hands a served point to the result block. The resident can relocate or
// pick a city and a point by hand. Never stores the point and never closes itself.
class ZOPStartLocationViewController : public ZOPBaseViewController, public ZOPFirstStartScreen {
  public:
    static constexpr std::int64_t kStateLocating = 0;
    static constexpr std::int64_t kStateServed = 1;
    static constexpr std::int64_t kStateFailed = 2;
    static constexpr std::int64_t kStateNotServed = 3;
    // The state label while locating and the title when locating failed.
    static constexpr const char* kLocatingText = "定位中";
    static constexpr const char* kFailedText = "定位失败";

    void setResult(Result result) override { result_ = std::move(result); }

    std::int64_t state() const { return state_; }
    const std::optional<ZOPPoi>& pickedPoi() const { return pickedPoi_; }

    void viewDidLoad() override;

    void pressRelocate();
    void pressUserPick();
    void pressConfirm();

    // The description's look: font 12, centred, line spacing 8.
    static ui::AttributedString attrStringFromString(const std::string& text);

  private:
    void buildTitleView();
    void onDCLocationManagerStateChanged();
    void getNearestPoi();
    void refreshUI();
    void pickedByHand(const ZOPPoi& poi);

    Result result_;
    std::int64_t state_ = kStateLocating;
    std::optional<ZOPPoi> pickedPoi_;
    std::shared_ptr<ui::ImageView> stateImageView_;
    std::shared_ptr<ui::Label> stateLabel_;
    std::shared_ptr<ui::Label> descLabel_;
    std::shared_ptr<ui::Button> reLocateBtn_;
    std::shared_ptr<ui::Button> userPickBtn_;
    std::shared_ptr<ui::View> locatingView_;
};
