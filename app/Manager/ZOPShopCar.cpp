/*
 * Holds the cart as entries by shop id, each with its lines by item id, and decides what may enter
 * it. Adding first runs the refusal rules, shows the text of the one that applies, and otherwise
 * raises the line's quantity by one. Each line in the cart points back to it through cart_, and
 * that pointer has to be cleared or redirected when the line leaves, which removal, clearing,
 * merging and the destructor all do. A line whose quantity has reached 0 is taken out by
 * updateShopCarTeam, and the shop's entry follows its last line. Change notifications go through
 * the main queue.
 */
#include "app/Manager/ZOPShopCar.h"

#include <cstdio>
#include <vector>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarPrompts.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

namespace {

const char* const kOfflineText = "您的网络好像不可用";
const char* const kNotCartableText = "该商品不支持购物车";
const char* const kOtherCityFormat = "该商品不支持%s地区购买";
const char* const kDailyLimitFormat = "该商品每天限购%lld份";
const char* const kStockLeftFormat = "该商品仅剩%lld份";
const char* const kNewUserOnlyText = "该商品仅限新用户购买";
const char* const kBuyDirectlyText = "该商品不支持购物车,请直接购买";
const char* const kPresaleText = "预售商品不支持购物车,请直接购买";
const char* const kSwitchAddressTitle = "切换收货地址后购物车中部分商品将丢失,是否确定切换?";
const char* const kCancelTitle = texts::cancel;
const char* const kSwitchTitle = "切换";

// The pattern must take exactly one long long. A text longer than the buffer is cut short, not
// written past its end.
std::string format(const char* pattern, long long number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}

// The pattern must contain %s, since replace throws when find comes back with npos. The text is
// inserted as it is, so a percent sign in a city's name does no harm.
std::string format(const char* pattern, const std::string& text) {
    std::string result(pattern);
    result.replace(result.find("%s"), 2, text);
    return result;
}

}  // namespace

ZOPShopCar::~ZOPShopCar() {
    // Lines are shared and can outlive the cart, for instance in the confirmation of
    // checkVuzExpressWithPoi, so their plain pointer to it has to be cleared.
    for (const auto& [id, entry] : shopCarPartners_) detachLines(*entry);
}

void ZOPShopCar::detachLines(const ZOPShopCarPartner& entry) {
    for (const auto& [id, line] : entry.shopCarTeams()) line->cart_ = nullptr;
}

std::int64_t ZOPShopCar::quantity() const {
    std::int64_t total = 0;
    for (const auto& [id, entry] : shopCarPartners_) total += entry->quantity();
    return total;
}

// Counts lines whatever their quantity: a single line of 5 pieces counts as 1.
std::int64_t ZOPShopCar::teamCount() const {
    std::int64_t total = 0;
    for (const auto& [id, entry] : shopCarPartners_)
        total += static_cast<std::int64_t>(entry->shopCarTeams().size());
    return total;
}

// The first rule that applies decides the text, so the order matters: a sold-out item for new
// users is refused for its stock. Only the offline refusal is marked as an error.
std::optional<ZOPShopCar::Refusal> ZOPShopCar::refusalForAdding(const ZOPTeam& team,
                                                                const ZOPPartner& partner) const {
    if (ZOPAppShell::delegate().currentNetworkStatus() == 0) return Refusal{true, kOfflineText};
    if (team.partner_id != partner.id) return Refusal{false, kNotCartableText};
    // Goods of a shop with vuz set are refused when the current city names another shop. With no
    // city, or a city whose partner_id is 0, they pass this rule.
    if (partner.vuz != 0) {
        const auto city = ZOPSettings::sharedInstance().city();
        if (city && city->partner_id != 0 && partner.id != city->partner_id) {
            return Refusal{false, format(kOtherCityFormat, city->name)};
        }
    }
    std::int64_t inCart = 0;
    if (auto entry = shopCarPartners_.find(partner.id); entry != shopCarPartners_.end()) {
        const auto& lines = entry->second->shopCarTeams();
        if (auto line = lines.find(team.id); line != lines.end()) inCart = line->second->quantity();
    }
    // A tag of 0 means no daily limit. The count is the one before adding: with a tag of 3, the
    // third piece enters at 2 and the fourth is refused at 3.
    if (team.tag != 0 && inCart >= team.tag) return Refusal{false, format(kDailyLimitFormat, team.tag)};
    // With nothing left this refuses even the first piece, as 0 >= 0.
    if (inCart >= team.last_number()) return Refusal{false, format(kStockLeftFormat, team.last_number())};
    if (team.new_user_only != 0) return Refusal{false, kNewUserOnlyText};
    if (team.taggroup != 0) return Refusal{false, kBuyDirectlyText};
    if (team.presale != 0) return Refusal{false, kPresaleText};
    return std::nullopt;
}

bool ZOPShopCar::canAddTeam(const std::shared_ptr<ZOPTeam>& team,
                            const std::shared_ptr<ZOPPartner>& partner) {
    if (!team) return false;
    // A page with no shop for the item (home before its shop is known) asks with none: a shop of no id, whose
    // goods the item is not, refused as another shop's item is rather than in silence.
    static const ZOPPartner noShop;
    auto refusal = refusalForAdding(*team, partner ? *partner : noShop);
    // An item can pass the rules against noShop if their ids happen to agree. It is still refused,
    // because addTeam goes on to read partner->id.
    if (!refusal && !partner) refusal = Refusal{false, kNotCartableText};
    if (!refusal) return true;
    const ZOPShopCarPrompts& prompts = ZOPShopCarPrompts::current();
    if (refusal->isError) {
        prompts.postError(refusal->text);
    } else {
        prompts.postMessage(refusal->text);
    }
    return false;
}

void ZOPShopCar::addTeam(const std::shared_ptr<ZOPTeam>& team, const std::shared_ptr<ZOPPartner>& partner) {
    if (!canAddTeam(team, partner)) return;
    // Indexing makes an empty slot for a new shop, filled just below. A shop already in the cart
    // keeps its own partner object, not the one passed in.
    auto& entry = shopCarPartners_[partner->id];
    if (!entry) {
        entry = std::make_shared<ZOPShopCarPartner>(partner);
        entry->setRealShopCar(true);
    }
    auto& line = entry->shopCarTeams()[team->id];
    if (!line) {
        line = std::make_shared<ZOPShopCarTeam>(team);
        // Set before the quantity changes, so that setQuantity already works on a line that
        // belongs to this cart.
        line->cart_ = this;
    }
    line->setQuantity(line->quantity() + 1);
}

void ZOPShopCar::updateShopCarTeam(const ZOPShopCarTeam& line) {
    if (!line.team() || line.quantity() != 0) return;
    auto entryIt = shopCarPartners_.find(line.team()->partner_id);
    if (entryIt == shopCarPartners_.end()) return;
    // This copy keeps the entry alive while updateShopCarPartner may erase it from the map.
    const std::shared_ptr<ZOPShopCarPartner> entry = entryIt->second;
    auto& lines = entry->shopCarTeams();
    auto stored = lines.find(line.team()->id);
    // A buy-now line of the same item is not the cart's line: it must not take the cart's line with it.
    if (stored == lines.end() || stored->second.get() != &line) return;
    // Cleared before the erase, which may release the last pointer to the line; `line` must not be
    // used after that.
    stored->second->cart_ = nullptr;
    lines.erase(stored);
    updateShopCarPartner(*entry);
}

void ZOPShopCar::updateShopCarPartner(const ZOPShopCarPartner& entry) {
    if (!entry.shopCarTeams().empty() || !entry.partner()) return;
    auto stored = shopCarPartners_.find(entry.partner()->id);
    // Likewise an empty buy-now entry leaves the cart's entry of its shop alone.
    if (stored == shopCarPartners_.end() || stored->second.get() != &entry) return;
    // `entry` may be this very object, so it is held past the erase because its partner is still
    // needed below.
    const std::shared_ptr<ZOPShopCarPartner> held = stored->second;
    shopCarPartners_.erase(stored);
    // The next read of the flash-sale shop's courier state follows the current point again.
    if (held->partner()->vuz != 0) held->partner()->setIs_express(-1);
}

// Finds the entry by shop id alone and takes it out with all its lines, unlike
// updateShopCarPartner, which wants the same object and no lines left. The change is posted even
// if the shop was not in the cart.
void ZOPShopCar::removeShopCarPartner(const ZOPShopCarPartner& entry) {
    if (entry.partner()) {
        if (auto stored = shopCarPartners_.find(entry.partner()->id); stored != shopCarPartners_.end()) {
            detachLines(*stored->second);
            shopCarPartners_.erase(stored);
        }
    }
    postChange(nullptr);
}

void ZOPShopCar::dropShopCar() {
    for (const auto& [id, entry] : shopCarPartners_) detachLines(*entry);
    shopCarPartners_.clear();
    postChange(nullptr);
}

void ZOPShopCar::takeEntriesOf(ZOPShopCar& other) {
    for (auto it = other.shopCarPartners_.begin(); it != other.shopCarPartners_.end();) {
        // A shop held by both carts stays behind in `other`; quantities are not added together.
        if (shopCarPartners_.count(it->first) != 0) {
            ++it;
            continue;
        }
        // Without this the moved lines would go on pointing to `other`, which may be destroyed
        // soon after.
        for (const auto& [id, line] : it->second->shopCarTeams()) line->cart_ = this;
        // it++ steps on before extract takes its entry out, as an extracted entry no longer leads
        // to the next one. The entry and its lines stay the same objects.
        shopCarPartners_.insert(other.shopCarPartners_.extract(it++));
    }
}

std::int64_t ZOPShopCar::teamQuantityWithTeam(const ZOPTeam& team) const {
    auto entry = shopCarPartners_.find(team.partner_id);
    if (entry == shopCarPartners_.end()) return 0;
    const auto& lines = entry->second->shopCarTeams();
    auto line = lines.find(team.id);
    return line == lines.end() ? 0 : line->second->quantity();
}

void ZOPShopCar::checkVuzExpressWithPoi(const ZOPPoi& poi, std::function<void(bool)> checkBlock) {
    if (!checkBlock) checkBlock = [](bool) {};
    const std::int64_t pointIsExpress = poi.is_express;
    const auto city = ZOPSettings::sharedInstance().city();
    std::shared_ptr<ZOPShopCarPartner> entry;
    if (auto it = shopCarPartners_.find(city ? city->partner_id : 0); it != shopCarPartners_.end()) {
        entry = it->second;
    }
    // Nothing can be lost when the city's shop has no lines here or the point's flag is 0, so the
    // answer is yes at once. An entry that exists still takes over the point's flag.
    if (!entry || !entry->partner() || entry->shopCarTeams().empty() || pointIsExpress == 0) {
        if (entry && entry->partner()) entry->partner()->setIs_express(pointIsExpress);
        checkBlock(true);
        return;
    }
    std::vector<std::shared_ptr<ZOPShopCarTeam>> undeliverable;
    std::string titles;
    for (const auto& [id, line] : entry->shopCarTeams()) {
        if (!line->team() || line->team()->support_express != 0) continue;
        if (!undeliverable.empty()) titles += "\n";
        titles += line->team()->title;
        undeliverable.push_back(line);
    }
    const std::shared_ptr<ZOPPartner> shop = entry->partner();
    if (undeliverable.empty()) {
        shop->setIs_express(pointIsExpress);
        checkBlock(true);
        return;
    }
    // The answer may come much later, so the lambda holds the lines and the shop by shared
    // pointers. A refusal changes neither the cart nor the shop's flag.
    ZOPShopCarPrompts::current().confirm(kSwitchAddressTitle, titles, kCancelTitle, kSwitchTitle,
                                         [undeliverable, shop, pointIsExpress, checkBlock](bool confirmed) {
                                             if (!confirmed) {
                                                 checkBlock(false);
                                                 return;
                                             }
                                             // Walks the collected list and not the cart's map,
                                             // from which a line at 0 may be erased. The flag is
                                             // set afterwards, because updateShopCarPartner puts
                                             // it back to -1 if the shop's entry goes.
                                             for (const auto& line : undeliverable) line->setQuantity(0);
                                             shop->setIs_express(pointIsExpress);
                                             checkBlock(true);
                                         });
}

void ZOPShopCar::postChange(const ZOPShopCarTeam* line) {
    // By the time the queue runs, the line may have left the cart, so this pointer keeps it alive
    // for the observers. A null line stands for a change that is not about one line.
    std::shared_ptr<const ZOPShopCarTeam> held = line ? line->weak_from_this().lock() : nullptr;
    core::MainQueue::async([held = std::move(held), line] {
        core::NotificationCenter::defaultCenter().post(kZOPShopCarChangeNotify, {}, line);
    });
}
