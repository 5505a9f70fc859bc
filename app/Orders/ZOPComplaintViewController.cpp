/*
 * Supplies the complaint's own parts of the evidence form: its title, reason list, sections,
 * request and effect on the order. The reason list depends on the order, so the order has to be
 * set before the list is first of use.
 */
#include "app/Orders/ZOPComplaintViewController.h"

#include <cmath>

#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPOrder.h"
#include "platform/core/RunLoop.h"

const std::vector<std::string>& ZOPComplaintViewController::serviceReasons() {
    static const std::vector<std::string> reasons = {
        "卖家未按时提供服务", kRudeSeller, "卖家提供服务品质太差", "商户拒绝提供服务", texts::otherReason};
    return reasons;
}

const std::vector<std::string>& ZOPComplaintViewController::dealReasons() {
    // The first ends with a space, as the server's list of deal complaints has it.
    static const std::vector<std::string> reasons = {"卖家拒绝兑换优惠 ", kRudeSeller, "卖家服务品质太差",
                                                     "虚假优惠信息", texts::otherReason};
    return reasons;
}

void ZOPComplaintViewController::viewDidLoad() {
    ZOPEvidenceFormViewController::viewDidLoad();
    setTitle(kTitle);
}

std::vector<std::string> ZOPComplaintViewController::reasonArray() {
    // Nothing is cached while there is no order: the empty list is returned and the next call
    // tries again.
    if (reasonArray_.empty() && order()) {
        // Only a shop's own door service (not the flash sale's, whose orders also read "Y") has the service
        // list.
        const bool service = order()->tohome() == "Y" && order()->vuz == 0;
        // "Y" with vuz 0 gets the service list; "Y" with vuz 1, or "N" with either, gets the deal
        // list.
        reasonArray_ = service ? serviceReasons() : dealReasons();
    }
    return reasonArray_;
}

std::vector<std::shared_ptr<ZOPRefundCellModel>> ZOPComplaintViewController::makeSections() {
    return {reasonSection(kReasonTitle), explainSection(texts::remarks)};
}

void ZOPComplaintViewController::applyComplaint(ZOPOrder& order) {
    // The time is written first, so that whoever reacts to the announcement on the next line
    // already reads it. Fractions are dropped: 1000.9 becomes 1000.
    order.user_complain_time = static_cast<std::int64_t>(std::floor(core::RunLoop::main().epochSeconds()));
    order.zop_setState(order.state);
}

ZOPNetAPIManager::Task ZOPComplaintViewController::send(const std::string& desc, const std::string& image,
                                                        ZOPNetAPIManager::JSONBlock block) {
    return ZOPNetAPIManager::sharedManager().orderComplainWithOrder_id(order()->id, reason(), desc, image,
                                                                       std::move(block));
}
