#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Orders/ZOPEvidenceFormViewController.h"
#include "app/Orders/ZOPRefundCellModel.h"

// The refund request "申请退款": the order's item lines, the reason, the amount and an explanation with up to
// three photos. On success a paid order becomes "refunding" with its consumption code cleared, any other
// "refundreq"; the change is announced to every screen showing the order, and the form leaves.
class ZOPRefundViewController : public ZOPEvidenceFormViewController {
  public:
    static constexpr const char* kClassName = "ZOPRefundViewController";
    static constexpr const char* kItemsTitle = "退款宝贝";
    static constexpr const char* kReasonTitle = "退款原因";
    static constexpr const char* kReasonPrompt = "选择退款原因";
    static constexpr const char* kNoReasonText = "请选择退款原因";
    static constexpr const char* kMoneyFormat = "¥ ";
    static constexpr const char* kRedEnvelopeWarning = "提示:退款后红包不予退还!";
    static constexpr double kWarningHeight = 42;

    const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }

    void viewDidLoad() override;
    std::vector<std::string> reasonArray() override;

    // What a successful refund request does to the order.
    static void applyRefund(ZOPOrder& order);

  protected:
    std::string reasonPrompt() const override { return kReasonPrompt; }
    std::string noReasonText() const override { return kNoReasonText; }
    // The items, the reason, the amount and the explanation; none without an order.
    std::vector<std::shared_ptr<ZOPRefundCellModel>> makeSections() override;
    std::shared_ptr<ui::TableViewCell> formCell(std::int64_t tag) override;
    ZOPNetAPIManager::Task send(const std::string& desc, const std::string& image,
                                ZOPNetAPIManager::JSONBlock block) override;
    ZOPOrderFormReply::Change orderChange() const override { return applyRefund; }

  private:
    std::shared_ptr<ui::View> tableFooter() const;
    std::shared_ptr<ui::TableViewCell> itemsCell();
    std::shared_ptr<ui::TableViewCell> amountCell();

    std::shared_ptr<ui::Label> moneyLabel_;
};
