#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"
#include "app/Foundation/Widgets/SCNavTabBarController.h"
#include "app/Foundation/ZOPBaseViewController.h"

// "我的红包": the resident's coupons in two tabs, the usable ones ("可用红包") and the used and expired ones
// ("历史红包"). Both lists load at once.
class ZOPRedEnvelopeViewController : public ZOPBaseViewController {
  public:
    static constexpr const char* kClassName = "ZOPRedEnvelopeViewController";
    static constexpr const char* kAvailableTitle = "可用红包";
    static constexpr const char* kHistoryTitle = "历史红包";
    static constexpr const char* kEvent = "kUMMyRedPackage";

    ZOPRedEnvelopeViewController();

    void viewDidLoad() override;
    void update();
    // Hands the status-bar tap to the chosen tab's list.
    void updateScrollToTopWithIndex(std::int64_t index);

    SCNavTabBarController& navTabBarController() const { return *navTabBarController_; }
    const std::vector<std::shared_ptr<ZOPRedEnvelopeTableViewController>>& lists() const { return lists_; }
    std::int64_t currentIndex() const { return currentIndex_; }

  private:
    std::shared_ptr<SCNavTabBarController> navTabBarController_;
    std::vector<std::shared_ptr<ZOPRedEnvelopeTableViewController>> lists_;
    std::int64_t currentIndex_ = -1;
};
