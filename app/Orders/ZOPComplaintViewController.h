#pragma once

#include <string>
#include <vector>

#include "app/Orders/ZOPEvidenceFormViewController.h"

// The complaint about an order's shop "投诉店铺": one of five reasons (served at the door by a shop, or a
// deal of a flash sale or at a shop), a remark and up to three photos. On success the order records the
// complaint time and is announced again with its own state, so the screens showing it stop offering a
// complaint.
class ZOPComplaintViewController : public ZOPEvidenceFormViewController {
  public:
    static constexpr const char* kClassName = "ZOPComplaintViewController";
    static constexpr const char* kTitle = "投诉店铺";
    static constexpr const char* kReasonTitle = "投诉选项";
    static constexpr const char* kReasonPrompt = "选择投诉原因";
    static constexpr const char* kNoReasonText = "请选择投诉原因";
    // A reason both lists give.
    static constexpr const char* kRudeSeller = "卖家服务态度恶劣";

    // The reasons for an order served at the door by a shop, and for every other order.
    static const std::vector<std::string>& serviceReasons();
    static const std::vector<std::string>& dealReasons();

    void viewDidLoad() override;
    // Chosen from the order on first use; it does not change afterwards.
    std::vector<std::string> reasonArray() override;

    // What a successful complaint does to the order.
    static void applyComplaint(ZOPOrder& order);

  protected:
    std::string reasonPrompt() const override { return kReasonPrompt; }
    std::string noReasonText() const override { return kNoReasonText; }
    // The reason, then the explanation.
    std::vector<std::shared_ptr<ZOPRefundCellModel>> makeSections() override;
    ZOPNetAPIManager::Task send(const std::string& desc, const std::string& image,
                                ZOPNetAPIManager::JSONBlock block) override;
    ZOPOrderFormReply::Change orderChange() const override { return applyComplaint; }

  private:
    std::vector<std::string> reasonArray_;
};
