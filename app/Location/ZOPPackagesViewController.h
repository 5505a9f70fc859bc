#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Foundation/Widgets/SCNavTabBarController.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Location/ZOPPackageTableViewController.h"
#include "app/Location/ZOPPostCellDelegate.h"

// The parcel station ("小邮局"): the resident's parcels in two tabs, all of them and those delivered to the
// door. From a row the resident signs for a parcel, books its delivery or calls the steward who carries it.
class ZOPPackagesViewController : public ZOPBaseViewController, public ZOPPostCellDelegate {
  public:
    static constexpr const char* kClassName = "ZOPPackagesViewController";
    static constexpr const char* kAllTitle = "全部包裹";
    static constexpr const char* kToHomeTitle = "配送上门";
    static constexpr const char* kEvent = "kUMMyExpress";
    static constexpr const char* kSignTitle = "确认签收";
    static constexpr const char* kSignMessage = "请先确认是否已收到包裹";

    ZOPPackagesViewController();

    void viewDidLoad() override;
    // Hands the status-bar tap to the chosen tab's list.
    void updateScrollToTopWithIndex(std::int64_t index);

    void contactSteward(const std::shared_ptr<ZOPPackage>& post) override;
    void yuyue(const std::shared_ptr<ZOPPackage>& post) override;
    void signPackage(const std::shared_ptr<ZOPPackage>& post) override;

    SCNavTabBarController& navTabBarController() const { return *navTabBarController_; }
    const std::vector<std::shared_ptr<ZOPPackageTableViewController>>& lists() const { return lists_; }
    std::int64_t currentIndex() const { return currentIndex_; }

  private:
    void sign(const std::shared_ptr<ZOPPackage>& post);

    std::shared_ptr<SCNavTabBarController> navTabBarController_;
    std::vector<std::shared_ptr<ZOPPackageTableViewController>> lists_;
    std::int64_t currentIndex_ = -1;
};
