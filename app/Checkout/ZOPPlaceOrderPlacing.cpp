/*
 * Holds the rules applied right before an order is sent and right after it is refused. Beforehand
 * they settle the delivery window and whether the buyer message fits; afterwards they read the
 * server's JSON to see whether figures or single lines were refused. The functions keep no state,
 * and applyRefusals alone changes its arguments, writing new quantities into the entry and
 * appending to the caller's list. JSON of another shape is taken as carrying no refusal.
 */
#include "app/Checkout/ZOPPlaceOrderPlacing.h"

#include <cmath>

#include "app/Checkout/ZOPPlaceOrderFigures.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPCourierWindow.h"
#include "platform/ui/text/AttributedString.h"

namespace {

constexpr std::int64_t kDay = 86400;

bool isPartnerStore(const ZOPShopCarPartner& entry) {
    return entry.partner() && entry.partner()->partner_type == 1;
}

}  // namespace

ZOPPlaceOrderPlacing::Window ZOPPlaceOrderPlacing::expectWindow(const ZOPShopCarPartner& entry,
                                                                const std::optional<ZOPExpress>& express,
                                                                std::int64_t chosenStart,
                                                                std::int64_t chosenEnd, double deviceNow) {
    if (isPartnerStore(entry)) {
        // The fraction of the second is dropped before the day is added: 1000.7 gives a start of
        // 87400 and an end of 173800. A slot chosen by the resident is ignored here.
        const auto start = static_cast<std::int64_t>(std::floor(deviceNow)) + kDay;
        return {start, start + kDay};
    }
    if (ZOPPlaceOrderFigures::courierDelivers(entry, express)) {
        const auto& lines = entry.shopCarTeams();
        const std::int64_t ends =
            lines.empty() || !lines.begin()->second->team() ? 0 : lines.begin()->second->team()->end_time;
        const auto window = ZOPCourierWindow::ofEndTime(ends);
        return {window.start, window.end};
    }
    return {chosenStart, chosenEnd};
}

bool ZOPPlaceOrderPlacing::messageFits(const ZOPShopCarPartner& entry, const std::string& message) {
    if (isPartnerStore(entry) && entry.partner()->vuz != 0) return true;
    // Counted through AttributedString because message.size() would count UTF-8 bytes: 140 Chinese
    // characters of three bytes each would come to 420 and be turned down.
    return ui::AttributedString(message).length() <= kMessageLimit;
}

bool ZOPPlaceOrderPlacing::figuresChanged(const nlohmann::json& answer) {
    if (!answer.is_object()) return false;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) return false;
    // Only the presence of all three keys counts; their values are not read, as the caller works
    // the figures out again itself.
    for (const char* key : {"delivery_fee", "hongbaoAmount", "price"}) {
        if (!data->contains(key)) return false;
    }
    return true;
}

std::string ZOPPlaceOrderPlacing::applyRefusals(ZOPShopCarPartner& entry, const nlohmann::json& errors,
                                                std::vector<std::shared_ptr<ZOPPlaceOrderError>>& refused) {
    std::string text;
    if (!errors.is_array()) return text;
    for (const auto& item : errors) {
        auto error = ZOPPlaceOrderError::sharedFromJSON(item);
        if (!error) continue;
        std::string title;
        auto& lines = entry.shopCarTeams();
        const auto found = lines.find(error->teamId);
        if (found != lines.end() && found->second->team()) {
            // Held as a pointer of its own, because setting the quantity to 0 takes the line out
            // of the entry and with it the element `found` points at.
            const auto line = found->second;
            title = line->team()->title;
            error->orderDetail = std::make_shared<ZOPOrderDetail>(line->team(), error->canbuynumber);
            line->setQuantity(error->canbuynumber);
        }
        // Appends without clearing, so the caller empties the list first. An item the entry does
        // not hold is listed as well, with an empty title.
        refused.push_back(error);
        // The names go in first and the count last, since the capped pattern mixes "%@" and "%zd":
        // title A, reason B and 2 units give "A由于B仅能买2份".
        text += error->canbuynumber >= 1
                    ? stringWithCount(ZOPPlaceOrderFigures::filled(kCappedLine, {title, error->errMsg}),
                                      error->canbuynumber)
                    : ZOPPlaceOrderFigures::filled(kRemovedLine, {title, error->errMsg});
    }
    // Both patterns end in a line break, so one character is cut; the test is needed because
    // pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}
