/*
 * Reads the signed-in resident from the gateway again once a payment is known, whether reported
 * directly, found in a list of orders or announced late. The last two routes go through
 * afterPayment, so its sign-in check covers them as well.
 */
#include "app/Manager/ZOPResidentRefresh.h"

#include <algorithm>

#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPUser.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/PaymentNoticeQueue.h"

void ZOPResidentRefresh::afterPayment() {
    if (!ZOPSettings::sharedInstance().currentUser()) return;
    // lifetime: the resident's state belongs to the program, not to the screen that paid.
    ZOPNetAPIManager::sharedManager().autologinWithBlock({});
}

void ZOPResidentRefresh::afterOrdersRead(const std::vector<ZOPOrder>& orders) {
    const auto user = ZOPSettings::sharedInstance().currentUser();
    if (!user || user->has_pay != 0) return;
    // The search stops at the first paid order, so a list with three paid ones starts one request.
    if (std::any_of(orders.begin(), orders.end(), [](const ZOPOrder& order) { return order.pay_time != 0; }))
        afterPayment();
}

// The refresh has only been started when the second notice is posted, so its observers may still
// see the old user.
core::ObserverToken ZOPResidentRefresh::followLatePayments() {
    return core::NotificationCenter::defaultCenter().addObserver(
        services::PaymentNoticeQueue::kTakenLateNotification, [](const core::Notification&) {
            afterPayment();
            core::NotificationCenter::defaultCenter().post(kZOPOrderPaidLateNotify);
        });
}
