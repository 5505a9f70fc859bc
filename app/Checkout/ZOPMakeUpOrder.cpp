/*
 * Chooses where topping up an order leads from the shop's vuz value, and counts the event before
 * it navigates. Screens built here go to the caller's push, while a configured address goes to the
 * shared router and push is not called.
 */
#include "app/Checkout/ZOPMakeUpOrder.h"

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Model/ZOPPartner.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/services/Analytics.h"

void ZOPMakeUpOrder::open(const ZOPPartner& partner, const std::string& event, const Push& push) {
    auto& analytics = services::Analytics::shared();
    if (partner.vuz != 0) {
        analytics.event(event, "0");
        // An empty parameter means nothing is configured, so the flash-sale root opens instead.
        const std::string url = analytics.configParams(kCoudanUrlKey);
        if (!url.empty()) {
            ZOPUrlHandle::sharedInstance().handelUrl(url);
        } else {
            push(flashSaleRoot());
        }
        return;
    }
    analytics.event(event, std::to_string(partner.group_id));
    push(partnerPage(partner));
}

std::shared_ptr<ui::ViewController> ZOPMakeUpOrder::partnerPage(const ZOPPartner& partner) {
    // The page gets the whole shop as JSON beside its id.
    return ZOPScreenRegistry::shared().makeScreen("ZOPPartnerViewController",
                                                  {{"partnerId", partner.id}, {"partner", partner.toJSON()}});
}

std::shared_ptr<ui::ViewController> ZOPMakeUpOrder::flashSaleRoot() {
    return ZOPScreenRegistry::shared().makeScreen("ZOPFBITeamsViewController", {{"category_id", 0}});
}
