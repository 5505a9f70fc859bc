/*
 * Builds the menu table from one cached list of shared item objects and fills their detail texts
 * from counts kept in this object. Showing the tab builds the list, redraws the table and starts a
 * delayed request; each answer stores its numbers, calls refreshDetails and reloads, so the cells
 * read the new texts from the items. Sign-in, sign-out and cart notifications lead to the same
 * redraw, and sign-out also clears the stored numbers. Table section 0 is the resident's row, so
 * table section n shows datasource()[n - 1]. A tap hands the item's action either straight on or
 * behind the sign-in screen.
 */
#include "app/Account/ZOPMyViewController.h"

#include "app/Account/ZOPExpressesController.h"
#include "app/Account/ZOPInputCodeViewController.h"
#include "app/Account/ZOPLoginViewController.h"
#include "app/Account/ZOPMyTexts.h"
#include "app/Account/ZOPSettingViewController.h"
#include "app/Account/ZOPUserCell.h"
#include "app/Account/ZOPUserInfoIconCell.h"
#include "app/Account/ZOPUserViewController.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UINavigationItem+LW.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/Mapping/JSONValueMapping.h"
#include "app/Shared/ZOPMessageButton.h"
#include "app/Shared/ZOPWebPageURL.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPMyTexts;

namespace {

// A count of the answer, sent as a number or as a text.
std::int64_t integerOf(const nlohmann::json& data, const char* key) {
    // A missing key is passed on as JSON null, not as an error. The data itself must be an object,
    // because value() throws on other JSON types; loadCounts checks that first.
    return jsonmodel::integerOf(data.value(key, nlohmann::json()));
}

bool signedIn() {
    return ZOPSettings::sharedInstance().currentUser().has_value();
}

}  // namespace

// The grouped style gives every section its own footer, which the 12-point gaps between the menu
// blocks rely on.
ZOPMyViewController::ZOPMyViewController() : ZOPBaseTableViewController(ui::TableView::Style::Grouped) {}

ZOPMyViewController::~ZOPMyViewController() = default;

// An empty text leaves the row without a detail, so a resident with nothing pending sees no "0".
std::string ZOPMyViewController::countText(const char* pattern, std::int64_t count) {
    return count == 0 ? std::string() : stringWithCount(pattern, count);
}

// Zero and negative totals both give the empty text, so a total that could not be read, stored as
// 0.0, shows nothing.
std::string ZOPMyViewController::hongbaoText(double totalAmount) {
    return totalAmount > 0 ? moneyMarkFloat(totalAmount) : std::string();
}

// The controller owns the items and the items own their actions, so the action is bound to a weak
// reference to avoid an ownership cycle. weak_from_this() is empty during construction, so items
// can only be made once a shared_ptr owns the controller.
std::shared_ptr<ZOPCellItem> ZOPMyViewController::makeItem(const char* title, const char* icon,
                                                           bool needLogin, ZOPCellItem::Action action) {
    auto item = ZOPCellItem::itemWithTitle(title, icon, ZOPCellItem::kAccessoryDisclosureIndicator,
                                           core::guard(weak_from_this(), std::move(action)));
    item->setNeedLogin(needLogin);
    return item;
}

const std::vector<ZOPMyViewController::Items>& ZOPMyViewController::datasource() {
    // An empty list means that the menu has not been built yet. The items kept as members are the
    // same objects as those in the sections, so a later setDetail on a member changes what the
    // table shows.
    if (datasource_.empty()) {
        orderItem_ = makeItem(texts::myOrders, "icon_order", true, [this](ZOPCellItem&) {
            push(kOrdersScreen, {{"tohome", ""}});
        });
        // Opens the same screen as the orders row; only the "tohome" property differs, "N" here
        // and an empty text there.
        youhuiquanItem_ = makeItem(texts::myCodes, "icon_youhuiquan", true, [this](ZOPCellItem&) {
            push(kOrdersScreen, {{"tohome", "N"}});
        });
        shopCarItem_ = makeItem(kShopCar, "icon_my_shopcar", false, [this](ZOPCellItem&) {
            services::Analytics::shared().event(kEventShopCar);
            push(kShopCarScreen);
        });
        kuaidiItem_ = makeItem(kParcels, "icon_kuaidi", true, [this](ZOPCellItem&) { push(kParcelsScreen); });
        auto address = makeItem(kAddresses, "icon_express", true, [this](ZOPCellItem&) {
            services::Analytics::shared().event(kEventAddress);
            push("ZOPExpressesController", {{"title", kAddresses}});
        });
        auto coin = makeItem(texts::myCoins, "icon_coin", true, [this](ZOPCellItem&) {
            push(kCoinScreen, {{"style", 1}});
        });
        hongbaoIteam_ = makeItem(texts::myRedEnvelopes, "icon_hongbao", true,
                                 [this](ZOPCellItem&) { push(kHongbaoScreen); });
        auto promo = makeItem(kPromoCode, "icon_discount_code", true, [this](ZOPCellItem&) {
            navigationController()->pushViewController(std::make_shared<ZOPInputCodeViewController>(), true);
        });
        auto about = makeItem(kAbout, "icon_about", false, [this](ZOPCellItem&) {
            navigationController()->pushViewController(std::make_shared<ZOPSettingViewController>(), true);
        });
        // The order here is the order on screen: five rows, then three, then one. The group row is
        // later placed by position in the first of these sections.
        datasource_ = {{orderItem_, youhuiquanItem_, shopCarItem_, kuaidiItem_, address},
                       {coin, hongbaoIteam_, promo},
                       {about}};
        // The new items start without details, so they take over the numbers already held.
        refreshDetails();
    }
    // The configured address is looked up again on each call until the row exists, since it may
    // get its value after the menu was built. The null check on the item keeps the row from being
    // added twice.
    if (!groupIteam_ && !groupListUrl().empty()) {
        groupIteam_ = makeItem(kGroup, "icon_group", true, [this](ZOPCellItem&) {
            services::Analytics::shared().event(kEventGroup);
            // The address is read again at the tap, not captured when the row was made, and
            // nothing opens if no URL comes of it.
            if (auto url = ZOPWebPageURL(groupListUrl())) push(kWebScreen, {{"url", *url}});
        });
        // Index 1 puts the row directly below the orders, which makes six rows in the first
        // section and moves the codes row from 1 to 2.
        datasource_[0].insert(datasource_[0].begin() + 1, groupIteam_);
    }
    return datasource_;
}

std::string ZOPMyViewController::groupListUrl() const {
    return services::Analytics::shared().configParams(kGroupListParameter);
}

void ZOPMyViewController::refreshDetails() {
    // The items are all created together, so this one stands for the rest. A cart notification can
    // arrive after viewDidLoad but before the menu is built, and then there is nothing to update.
    if (!orderItem_) return;
    // The orders row counts both kinds: with 2 in unsigncount_ and 3 in unconsumecount_ it shows
    // 5, while the codes row below shows 3.
    orderItem_->setDetail(countText(kOrdersPending, unsigncount_ + unconsumecount_));
    youhuiquanItem_->setDetail(countText(kCodesPending, unconsumecount_));
    kuaidiItem_->setDetail(countText(kParcelsPending, undelivercount_));
    hongbaoIteam_->setDetail(hongbaoText(totalAmount_));
    // The cart's quantity is read afresh at each refresh and has no field here, so a sign-out does
    // not reset it in this class.
    shopCarItem_->setDetail(countText(kCartPending, ZOPSettings::sharedInstance().shopCar()->quantity()));
}

void ZOPMyViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    services::Analytics::shared().event(kEventMy);
    setTitle(kMyTitle);
    lw_setRightBarButtonItem(navigationItem(),
                             ui::BarButtonItem::withCustomView(std::make_shared<ZOPMessageButton>()));
    ui::TableView& table = tableView();
    // Both cell classes are registered under the identifiers that cellForRow asks for; its static
    // casts depend on this pairing.
    table.registerCell(RQIdentifier<ZOPUserInfoIconCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPUserInfoIconCell>(identifier);
    });
    table.registerCell(RQIdentifier<ZOPUserCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPUserCell>(identifier);
    });
    table.setSeparatorColor(theme::hairline());
    const double width = ui::Screen::bounds().width();
    // The 12-point blank above the first section matches the gap that viewForFooter leaves below
    // each section.
    table.setTableHeaderView(std::make_shared<ui::View>(ui::Rect(0, 0, width, 12)));
    table.setTableFooterView(std::make_shared<ui::View>());

    auto& center = core::NotificationCenter::defaultCenter();
    bag().add(center.addObserver(ZOPSettings::kSignInNotify, core::guard(weak_from_this(), [this](auto&&...) {
                                     // The reload runs updateUI on the resident's row, which is
                                     // how it changes to the signed-in look.
                                     tableView().reloadData();
                                     // A sign-in that leaves the tab in view (no sign-in screen over it, as
                                     // with WeChat) brings the counts as an appearance would.
                                     if (isVisible()) scheduleCounts();
                                 })));
    bag().add(center.addObserver(ZOPSettings::kSignOutNotify,
                                 core::guard(weak_from_this(), [this](auto&&...) { logoutnotify(); })));
    bag().add(center.addObserver(kZOPShopCarChangeNotify, core::guard(weak_from_this(), [this](auto&&...) {
                                     // The items' texts are renewed before the reload, because the
                                     // cells copy them from the items when they are drawn.
                                     refreshDetails();
                                     tableView().reloadData();
                                 })));
}

void ZOPMyViewController::viewWillAppear(bool animated) {
    ZOPBaseTableViewController::viewWillAppear(animated);
    // The menu has to exist before refreshDetails, which otherwise returns at once. This call also
    // gives the group row a chance to join before the table is reloaded. The counts drawn now are
    // the last known ones, until the delayed answers replace them.
    datasource();
    refreshDetails();
    tableView().reloadData();
    scheduleCounts();
}

// Calls are not merged: two appearances one second apart lead to two requests, each 1.5 seconds
// after its own appearance.
void ZOPMyViewController::scheduleCounts() {
    auto self = std::static_pointer_cast<ZOPMyViewController>(shared_from_this());
    // lifetime: the delayed block keeps the screen until it has run, so leaving at once still asks for the
    // counts.
    core::MainQueue::after(kCountDelay, [self] { self->loadCounts(); });
}

void ZOPMyViewController::loadCounts() {
    // The check is made when the delay has ended, so a sign-out during the wait means that nothing
    // is asked.
    if (!signedIn()) return;
    auto& manager = ZOPNetAPIManager::sharedManager();
    // The two requests are independent. Each answer writes only its own fields and redraws, so the
    // failure of one leaves the other's rows up to date.
    bag().add(manager.mycountWithBlock(core::guard(
        weak_from_this(), [this](const nlohmann::json& answer, const ZOPNetAPIManager::Error& error) {
            // After an error the earlier numbers stay on screen.
            if (error) return;
            // A missing "data" becomes an empty object and is read on, which sets the total to
            // 0.0; a "data" of another type, such as null or a list, leaves the old numbers alone.
            const nlohmann::json data = answer.value("data", nlohmann::json::object());
            if (!data.is_object()) return;
            unconsumecount_ = integerOf(data, "unconsumecount");
            unsigncount_ = integerOf(data, "unsigncount");
            // The total is read as a double: single precision would change the cents of large totals.
            const nlohmann::json total = data.value("totalAmount", nlohmann::json());
            // The total may come as a number or as a text; anything else, a missing key included,
            // counts as 0.0 and empties the coupon row.
            totalAmount_ = total.is_number()   ? total.get<double>()
                           : total.is_string() ? leadingDoubleValue(total.get<std::string>())
                                               : 0.0;
            refreshDetails();
            tableView().reloadData();
        })));
    bag().add(manager.undelivercountWithBlock(core::guard(
        weak_from_this(), [this](std::optional<std::int64_t> number, const ZOPNetAPIManager::Error& error) {
            // An answer without a number is treated like an error: the previous parcel count is
            // kept.
            if (error || !number) return;
            undelivercount_ = *number;
            refreshDetails();
            tableView().reloadData();
        })));
}

void ZOPMyViewController::logoutnotify() {
    ui::NavigationController* navigation = navigationController();
    ui::TabBarController* tabs = tabBarController();
    // Only the tab in view goes back to its root, and without animation; when another tab is
    // selected, this one's stack is left as it is. Either controller may be null.
    if (navigation && tabs && tabs->selectedViewController() == navigation) {
        navigation->popToRootViewController(false);
    }
    // The numbers belong to the resident who has left, so they are cleared before the texts are
    // rebuilt and the next one does not start with them.
    unconsumecount_ = 0;
    unsigncount_ = 0;
    undelivercount_ = 0;
    totalAmount_ = 0.0;
    refreshDetails();
    tableView().reloadData();
}

std::int64_t ZOPMyViewController::numberOfSections(ui::TableView&) {
    // The extra section is the resident's row: three menu sections make four in the table.
    return 1 + static_cast<std::int64_t>(datasource().size());
}

std::int64_t ZOPMyViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    if (section == 0) return 1;
    // Table section 1 maps to list index 0. A section beyond the menu throws from at() instead of
    // reading past the end.
    return static_cast<std::int64_t>(datasource().at(static_cast<std::size_t>(section - 1)).size());
}

std::shared_ptr<ui::TableViewCell> ZOPMyViewController::cellForRow(ui::TableView& table,
                                                                   const ui::IndexPath& path) {
    if (path.section == 0) {
        auto cell = std::static_pointer_cast<ZOPUserCell>(
            table.dequeueReusableCell(RQIdentifier<ZOPUserCell>(), path));
        // Called at every draw, since the resident may have signed in or out since the cell was
        // last used.
        cell->updateUI();
        return cell;
    }
    auto cell = std::static_pointer_cast<ZOPUserInfoIconCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPUserInfoIconCell>(), path));
    const auto& item =
        *datasource().at(static_cast<std::size_t>(path.section - 1)).at(static_cast<std::size_t>(path.row));
    cell->setTitle(item.title(), item.detail(), item.image(), item.accessoryType());
    return cell;
}

std::optional<double> ZOPMyViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    return path.section == 0 ? ZOPUserCell::RQCellHeight() : ZOPUserInfoIconCell::RQCellHeight();
}

// The width is the screen's, and the height must agree with the 12.0 that heightForFooter returns.
std::shared_ptr<ui::View> ZOPMyViewController::viewForFooter(ui::TableView&, std::int64_t) {
    return std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), 12));
}

void ZOPMyViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    if (path.section == 0) {
        if (signedIn()) {
            navigationController()->pushViewController(std::make_shared<ZOPUserViewController>(), true);
        } else {
            // No follow-up action is passed: after this sign-in the resident stays here, and the
            // sign-in notification redraws the row.
            ZOPLoginViewController::login(shared_from_this(), {});
        }
        return;
    }
    const auto& section = datasource().at(static_cast<std::size_t>(path.section - 1));
    // A row number past the end of the section is ignored.
    if (static_cast<std::size_t>(path.row) >= section.size()) return;
    // The item stays alive while its action runs, even when the menu changes meanwhile.
    const auto item = section[static_cast<std::size_t>(path.row)];
    // The item knows whether it needs a sign-in; the current state and the way to the sign-in
    // screen are supplied from here.
    ZOPCellItem::performTap(*item, signedIn(),
                            [this](std::function<void()> onSuccess) { presentLogin(std::move(onSuccess)); });
}

// The sign-in screen reports an integer that the waiting action has no use for, so the wrapper
// drops it and just continues the interrupted tap.
void ZOPMyViewController::presentLogin(std::function<void()> onSuccess) {
    ZOPLoginViewController::login(shared_from_this(),
                                  [onSuccess = std::move(onSuccess)](std::int64_t) { onSuccess(); });
}

// The screen is made by name through the registry, with its settings as JSON, so this class needs
// no header for it. Without a navigation controller no screen is made.
void ZOPMyViewController::push(const std::string& className, const nlohmann::json& properties) {
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(ZOPScreenRegistry::shared().makeScreen(className, properties), true);
    }
}
