/*
 * Runs the order confirmation for one cart entry, from drawing its rows to placing the order.
 * onShopCarChangeNotify is the hub: it reloads the table, asks for the default coupon and has fee,
 * total and button worked out again. Confirming goes through the checks in buy to placeOrder, and
 * the answer reaches onPlaced, which tells the payment and then corrects refused lines or renews
 * refused figures. The fee is kept in a field that the total reads, so it must be recalculated
 * first. Handlers do nothing until viewDidLoad has built the table.
 */
#include "app/Checkout/ZOPPlaceOrderViewController.h"

#include "app/Account/Public/ZOPOrderFormAddress.h"
#include "app/Checkout/ZOPMakeUpOrder.h"
#include "app/Checkout/ZOPOrderTeamCell.h"
#include "app/Checkout/ZOPPlaceOrderFigures.h"
#include "app/Checkout/ZOPPlaceOrderPlacing.h"
#include "app/Checkout/ZOPPlaceOrderRows.h"
#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"
#include "app/Checkout/ZOPToHomePickerView.h"
#include "app/Checkout/ZOPTwoLabelOrderCell.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UITableView+EmptyPlaceholder.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPOrderFormChecks.h"
#include "app/Shared/ZOPOrderFormRows.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kHeaderHeight = 30.0;
constexpr double kGapHeight = 12.0;
// Indexed 0 to 3 by viewForHeader, which relies on this order: use, goods, payment, other costs.
const char* const kSectionTitles[] = {texts::useSection, texts::goodsSection, texts::paySection,
                                      texts::otherCostsSection};

// Made of three runs because only the amount takes the price font; its attributes are copied from
// the text's, so the white colour carries over.
ui::AttributedString shortfallTitle(double amount) {
    ui::TextAttributes text;
    text.font = theme::font(15);
    text.color = ui::Color::white();
    ui::TextAttributes money = text;
    money.font = theme::priceFont(15);
    ui::AttributedString title(texts::shortOf, text);
    title.append(ui::AttributedString(moneyFloat(amount), money));
    title.append(ui::AttributedString(texts::minimumSuffix, text));
    return title;
}

void countEvent(const char* event, const std::string& label = "") {
    services::Analytics::shared().event(event, label);
}

// Posted on the window and not on this screen's view, so the message can stay up when the screen
// is popped right after it, as setExpress does. Without a key window nothing is shown.
void showOnKeyWindow(const std::string& text) {
    if (ui::Window* window = ui::Window::keyWindow()) hudPostMessage(*window, text, 1.0);
}

}  // namespace

ZOPPlaceOrderViewController::ZOPPlaceOrderViewController() = default;

ZOPPlaceOrderViewController::~ZOPPlaceOrderViewController() = default;

bool ZOPPlaceOrderViewController::isFlashSale() const {
    return shopCarPartner_ && shopCarPartner_->partner() && shopCarPartner_->partner()->vuz != 0;
}

// The flash-sale shop asks for addresses under 0, an ordinary shop under its own id. This expects
// an entry with a partner; viewDidLoad supplies an empty one when the screen was given no entry.
std::int64_t ZOPPlaceOrderViewController::addressPartnerId() const {
    return isFlashSale() ? 0 : shopCarPartner_->partner()->id;
}

std::int64_t ZOPPlaceOrderViewController::pointIsExpress() const {
    return express_ ? express_->poiInfo.is_express : 0;
}

// Uses the stored delivery_fee_, so after a change of entry or quantity calculatorDeliveryFee has
// to run before this total is right. The coupon is capped against the goods, not against goods
// plus fee.
double ZOPPlaceOrderViewController::price() const {
    if (!shopCarPartner_) return 0.0;
    const double subtotal = shopCarPartner_->price();
    return ZOPPlaceOrderFigures::total(subtotal, delivery_fee_,
                                       ZOPPlaceOrderFigures::couponAmount(hongbao_, subtotal));
}

void ZOPPlaceOrderViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    // An empty entry with an empty partner stands in, so the code below can use both without
    // testing for null.
    if (!shopCarPartner_)
        shopCarPartner_ = std::make_shared<ZOPShopCarPartner>(std::make_shared<ZOPPartner>());
    rq_addNavBarBackButton(*this);
    setTitle(kTitle);
    view()->setBackgroundColor(theme::background());
    // Done before the observers are added, so a cart change raised here does not come back to this
    // half-built screen; the call at the end of this method takes the new quantities in.
    removeExpiredLines();

    auto& center = core::NotificationCenter::defaultCenter();
    // The cast is unchecked: whoever posts this notification must send a cart line or null as its
    // object. Null is treated as a change that may concern this entry.
    bag().add(center.addObserver(kZOPShopCarChangeNotify,
                                 core::guard(weak_from_this(), [this](const core::Notification& n) {
                                     onShopCarChangeNotify(static_cast<const ZOPShopCarTeam*>(n.object));
                                 })));
    // Only the fee, the button and the table are renewed here; no new coupon is asked for.
    bag().add(center.addObserver(
        kVUZPartnerExpressStatusChangeNotification,
        core::guard(weak_from_this(), [this](const core::Notification&) { calculatorDeliveryFee(); })));

    // Read before the table is built, because the row plan depends on it.
    tohome_ = shopCarPartner_->tohome();
    // The table first: the screen's first scroll view is the one kept clear of the bars.
    buildTable();
    buildBottomBar();
    refreshBottomAmount();
    // shared_from_this requires the screen to be owned by a shared_ptr. The delegate is set before
    // the service is restored, so the payment knows its owner from then on.
    payment_->setDelegate(std::dynamic_pointer_cast<ZOPOrderFormPaymentDelegate>(shared_from_this()));
    payment_->restoreService();

    if (tohome_ != 0) loadDefaultExpress();
    if (isFlashSale()) {
        requestSlots();
        // -1 stands for no slot picked yet and is handed to the slot picker until the resident
        // chooses one.
        index_ = -1;
    }
    // Does the first full calculation: coupon, fee, total and the button's state all come from
    // this call.
    onShopCarChangeNotify(nullptr);
}

// Serves as the retry too: after a failure the address row and the confirm button both lead back
// here. The last used address id is sent as a hint, or 0 when there is none.
void ZOPPlaceOrderViewController::loadDefaultExpress() {
    hudPostLoading(*view(), texts::loading);
    const auto express = ZOPSettings::sharedInstance().express();
    request1_ = bag().add(ZOPNetAPIManager::sharedManager().getDefaultExpress(
        express ? express->id : 0, addressPartnerId(),
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPExpress>& chosen, const ZOPNetAPIManager::Error& error) {
                        hudCleanUp(*view());
                        // A failure is not "no address": the row says so and a tap asks again.
                        addressFailed_ = static_cast<bool>(error);
                        if (!error && chosen) {
                            // The address is not yet taken at this point; setExpress lets the cart
                            // agree first.
                            setExpress(*chosen);
                        } else {
                            tableView_->reloadData();
                        }
                    })));
}

void ZOPPlaceOrderViewController::removeExpiredLines() {
    // Measured by the server's clock, so a wrong time on the device does not throw goods out.
    const std::int64_t now = ZOPResidentState::serverNow();
    bool removed = false;
    // A copy of the map, because setting a quantity to 0 takes the line out of the entry and would
    // upset a loop over the map itself.
    const auto lines = shopCarPartner_->shopCarTeams();
    for (const auto& [id, line] : lines) {
        // Only a time strictly in the past counts: at 1000, a line expiring at 999 goes and one
        // expiring at 1000 stays.
        if (line->team() && line->team()->expire_time < now) {
            line->setQuantity(0);
            removed = true;
        }
    }
    if (removed) showOnKeyWindow(kExpiredRemovedText);
}

void ZOPPlaceOrderViewController::buildBottomBar() {
    const double w = ui::Screen::bounds().width();
    bottomView_ =
        std::make_shared<ui::View>(ui::Rect(0, height(*view()) - kBottomBarHeight, w, kBottomBarHeight));
    bottomView_->setBackgroundColor(ui::Color::white());
    // The button takes the right 40 percent: on a width of 320 it starts at 192 and is 128 wide.
    // The total's label and amount lie to its left and end at 150.
    bottomButton_ = std::make_shared<ui::Button>(ui::Rect(0.6 * w, 0, 0.4 * w, kBottomBarHeight));
    bottomButton_->setBackgroundImage(ui::Image::solid(theme::barYellow()));
    bottomButton_->setBackgroundImage(ui::Image::solid(theme::disabledGrey()), ui::Disabled);
    bottomButton_->setTitle(std::string(texts::confirm));
    bottomButton_->setTitleColor(theme::brown());
    bottomButton_->setTitleColor(ui::Color::white(), ui::Disabled);
    bottomButton_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { buy(); });
    bottomView_->addSubview(bottomButton_);
    auto total = rq_labelWithFrame(ui::Rect(10, 0, 40, kBottomBarHeight), theme::font(15), theme::darkText());
    total->setText(kTotalTitle);
    bottomView_->addSubview(total);
    bottomCoinLabel_ =
        rq_labelWithFrame(ui::Rect(50, 0, 100, kBottomBarHeight), theme::priceFont(17), theme::priceOrange());
    bottomView_->addSubview(bottomCoinLabel_);
    bottomView_->addSubview(lineWithWidth(w, theme::barYellow()));
    view()->addSubview(bottomView_);
}

void ZOPPlaceOrderViewController::buildTable() {
    const double w = ui::Screen::bounds().width();
    // A first height only; viewDidLayoutSubviews fits the table to the bottom bar once the view
    // has its final size.
    tableView_ = std::make_shared<ui::TableView>(ui::Rect(0, 0, w, height(*view()) - 50),
                                                 ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    // Only the goods row is registered for reuse; the other rows are made anew for each request.
    tableView_->registerCell(RQIdentifier<ZOPOrderTeamCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPOrderTeamCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

void ZOPPlaceOrderViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    if (!tableView_) return;
    const double h = height(*view());
    // Frames are written only when they differ, so repeated layout passes at the same height
    // change nothing.
    if (top(*bottomView_) != h - kBottomBarHeight) setTop(*bottomView_, h - kBottomBarHeight);
    if (height(*tableView_) != h - kBottomBarHeight) setHeight(*tableView_, h - kBottomBarHeight);
}

void ZOPPlaceOrderViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    // Goes on only when this entry has run empty. The cart may by then hold another entry for the
    // same shop, for instance after goods were added on a later screen, and that one is taken
    // over. If the cart has none, the empty entry stays.
    if (!shopCarPartner_ || shopCarPartner_->quantity() != 0 || !shopCarPartner_->partner()) return;
    const auto& entries = ZOPSettings::sharedInstance().shopCar()->shopCarPartners();
    const auto found = entries.find(shopCarPartner_->partner()->id);
    if (found == entries.end()) return;
    shopCarPartner_ = found->second;
    onShopCarChangeNotify(nullptr);
}

void ZOPPlaceOrderViewController::onShopCarChangeNotify(const ZOPShopCarTeam* line) {
    // Changes that arrive before the table exists are dropped, as viewDidLoad ends with a call of
    // its own.
    if (!tableView_) return;
    // A line of another shop skips the reload and the empty check just below; coupon and fee are
    // still worked out again.
    const bool otherShop = line != nullptr && line->team() && shopCarPartner_->partner() &&
                           line->team()->partner_id != shopCarPartner_->partner()->id;
    if (!otherShop) {
        tableView_->reloadData();
        showWhetherNothingToConfirm();
    }
    if (shopCarPartner_->quantity() != 0) {
        requestDefaultCoupon();
    } else {
        // Without units there is nothing to ask a coupon for, and one kept from before would still
        // enter price().
        hongbao_.reset();
        hasHongbao_ = false;
    }
    calculatorDeliveryFee();
}

bool ZOPPlaceOrderViewController::nothingToConfirm() const {
    return !shopCarPartner_ || shopCarPartner_->quantity() == 0;
}

void ZOPPlaceOrderViewController::showWhetherNothingToConfirm() {
    const bool nothing = nothingToConfirm();
    // The bar's hidden state remembers what is on show, so the empty notice is added or removed
    // only on a real change and not stacked up by repeated calls.
    if (nothing == bottomView_->isHidden()) return;
    bottomView_->setHidden(nothing);
    if (nothing) {
        rq_checkEmptyWithType(*tableView_, kRQEmptyError, kCartEmptyText);
    } else {
        rq_removeEmptyView(*tableView_);
    }
}

void ZOPPlaceOrderViewController::requestDefaultCoupon() {
    hudPostLoading(*view(), texts::loading);
    request4_.send(
        weak_from_this(),
        [this](auto done) {
            return ZOPNetAPIManager::sharedManager().v130DefaultHongbaoWithCart(shopCarPartner_->cart(),
                                                                                std::move(done));
        },
        [this](const std::optional<ZOPHongBao>& answer, const ZOPNetAPIManager::Error& error) {
            hudCleanUp(*view());
            // Once an order id exists the coupon is left alone, since that order was placed with
            // its own figures. After an error the earlier coupon stays; a good answer replaces
            // even one the resident picked.
            if (!error && payment_->orderId() == 0) {
                hongbao_ = answer;
                hasHongbao_ = answer.has_value();
                tableView_->reloadData();
                refreshBottomAmount();
            }
            // Runs on an error as well, because otherwise renewing_ would stay set and a later,
            // unrelated coupon answer would announce new figures. It comes after the update, so
            // the total it names is the new one.
            if (renewing_) figuresRenewed();
        });
}

void ZOPPlaceOrderViewController::requestSlots() {
    request1_ = bag().add(slots_->load());
}

void ZOPPlaceOrderViewController::refreshBottomAmount() {
    ZOPOrderFormRows::showTotal(*bottomCoinLabel_, moneyMarkFloat(price()));
}

void ZOPPlaceOrderViewController::calculatorDeliveryFee() {
    if (!tableView_) return;
    // The fee goes first, as refreshBottomAmount reads it through price().
    delivery_fee_ = ZOPPlaceOrderFigures::deliveryFee(tohome_, *shopCarPartner_);
    refreshBottomAmount();
    const bool hasUnits = shopCarPartner_->quantity() > 0;
    if (tohome_ != 0 && !shopCarPartner_->canDelivery()) {
        const auto shortfall = shortfallTitle(ZOPPlaceOrderFigures::shortOfMinimum(*shopCarPartner_));
        // The title is set for the disabled state too, because the button is switched off here and
        // that is the state it is drawn in. With a minimum of 20 and goods for 15 it names 5 as
        // missing.
        bottomButton_->setAttributedTitle(shortfall);
        bottomButton_->setAttributedTitle(shortfall, ui::Disabled);
        bottomButton_->setEnabled(false);
    } else {
        // The shortfall title must be cleared in both states before the plain one returns, or the
        // old amount could stay on the button.
        bottomButton_->setAttributedTitle(std::nullopt);
        bottomButton_->setAttributedTitle(std::nullopt, ui::Disabled);
        bottomButton_->setTitle(std::string(texts::confirm));
        // An entry that needs no minimum can still be empty, so units are required as well.
        bottomButton_->setEnabled(hasUnits);
    }
    tableView_->reloadData();
}

// The cart has to agree to the address first; if it does not, the former address stays. The
// address is captured by value because the answer may come after the caller's reference has ended.
void ZOPPlaceOrderViewController::setExpress(const ZOPExpress& express) {
    ZOPSettings::sharedInstance().shopCar()->checkVuzExpressWithPoi(
        express.poiInfo, core::guard(weak_from_this(), [this, express](bool agreed) {
            if (!agreed) return;
            express_ = express;
            // The check may have emptied the entry. With goods left the screen goes on with the
            // new address; without, it says so and closes.
            if (shopCarPartner_->quantity() > 0) {
                refreshBottomAmount();
                tableView_->reloadData();
                return;
            }
            showOnKeyWindow(kCartEmptyText);
            rq_popBack(*this);
        }));
}

void ZOPPlaceOrderViewController::chooseExpectTime() {
    // Blocks a second picker from a quick double tap. The flag is cleared by the timer and not by
    // the picker closing, so it only covers the time of kDoubleTapGuard.
    if (isShowing_) return;
    isShowing_ = true;
    bag().addDelayed(core::MainQueue::after(kDoubleTapGuard,
                                            core::guard(weak_from_this(), [this] { isShowing_ = false; })));
    const auto delegate = std::dynamic_pointer_cast<ZOPPickerViewDelegate>(shared_from_this());
    if (isFlashSale()) {
        // The delivery day is the first line's.
        const auto& lines = shopCarPartner_->shopCarTeams();
        const std::int64_t day =
            lines.empty() || !lines.begin()->second->team() ? 0 : lines.begin()->second->team()->end_time;
        // When show returns false the slots are requested again and nothing opens on this tap; the
        // resident taps once more after they arrive. A day of 0 is passed if there is no first
        // line.
        if (!slots_->show(day, index_, delegate)) requestSlots();
        return;
    }
    // An ordinary shop's slots follow from its own days and sale hours, so no request is needed
    // before the picker opens.
    const ZOPPartner& partner = *shopCarPartner_->partner();
    auto picker = std::make_shared<ZOPToHomePickerView>();
    picker->setDelivery_days(partner.delivery_days());
    picker->setSale_time_begin(partner.sale_time_begin);
    picker->setSale_time_end(partner.sale_time_end);
    picker->setDelivery_hours(partner.delivery_hours);
    // An interval of 0 counts as not set and is replaced by the picker's default.
    picker->setInterval_time(partner.interval_time != 0 ? partner.interval_time
                                                        : ZOPToHomePickerView::kDefaultInterval);
    picker->setDelegete(delegate);
    picker->show();
}

void ZOPPlaceOrderViewController::chooseHongbao(const std::optional<ZOPHongBao>& hongbao) {
    hongbao_ = hongbao;
    // An empty choice means the resident declined, and hasHongbao_ is left as it was: the row then
    // says that no coupon is used, not that none exists.
    if (hongbao) hasHongbao_ = true;
    tableView_->reloadData();
    refreshBottomAmount();
}

void ZOPPlaceOrderViewController::setSoldOutArray(std::vector<std::shared_ptr<ZOPPlaceOrderError>> refused) {
    soldOutArray_ = std::move(refused);
    // The refused lines may be set before the view is loaded; the table then reads them when it is
    // built.
    if (tableView_) tableView_->reloadData();
}

// The checks run from sign-in through address, time and message to the order itself, and each one
// ends the tap with its own prompt. The confirm event is counted after sign-in, so a visitor's tap
// does not count.
void ZOPPlaceOrderViewController::buy() {
    if (!ZOPOrderFormChecks::signedIn(*this)) return;
    countEvent(kConfirmEvent);
    if (!checkAddressAndTime()) return;
    if (!ZOPPlaceOrderPlacing::messageFits(*shopCarPartner_, msg_)) {
        showOnKeyWindow(kMessageTooLongText);
        return;
    }
    // An order id means this screen has already placed its order, so a further tap leads to that
    // order instead of placing a second one.
    if (payment_->orderId() != 0) {
        payFailed();
        return;
    }
    if (shopCarPartner_->quantity() == 0) {
        hudPostError(*view(), kNothingText, 1.5);
        return;
    }
    placeOrder();
}

bool ZOPPlaceOrderViewController::checkAddressAndTime() {
    if (tohome_ == 0) return true;
    if (!express_) {
        // Without an address, a failed request is repeated, while a resident who has none is asked
        // to enter one. Either way this tap does not place the order.
        if (addressFailed_) {
            loadDefaultExpress();
        } else {
            askForAddress();
        }
        return false;
    }
    // The window is worked out at the moment of confirming, as the partner store's is counted from
    // now, and written back because placeOrder sends these fields. A slot chosen by the resident
    // passes through unchanged.
    const auto window = ZOPPlaceOrderPlacing::expectWindow(
        *shopCarPartner_, express_, expecttime_, expect_end_time_, core::RunLoop::main().epochSeconds());
    expecttime_ = window.start;
    expect_end_time_ = window.end;
    // The callback lets the failed check open the time picker right away.
    return ZOPOrderFormChecks::visitHolds(expecttime_, [this] { chooseExpectTime(); });
}

void ZOPPlaceOrderViewController::askForAddress() {
    ZOPOrderFormAddress::askForNew(
        weak_from_this(), addressPartnerId(), true,
        core::guard(weak_from_this(), [this](const ZOPExpress& saved) { takeNewExpress(saved); }));
}

// For a newly saved address, whose form is still on the stack and is popped here. An address
// picked from the list goes straight to setExpress and pops nothing.
void ZOPPlaceOrderViewController::takeNewExpress(const ZOPExpress& saved) {
    setExpress(saved);
    if (auto* stack = navigationController()) stack->popViewController(true);
}

void ZOPPlaceOrderViewController::placeOrder() {
    payment_->willPlace();
    const double subtotal = shopCarPartner_->price();
    const auto& partner = shopCarPartner_->partner();
    // The total is frozen as sent, since the wallet is later charged from it while the live price
    // can change, for example with a new coupon.
    placedTotal_ = price();
    // Designated initialisers must follow the order in which the struct declares its fields. A
    // missing partner, address or coupon is sent as 0.
    const ZOPPlaceOrderRequest request{
        .cart = shopCarPartner_->cart(),
        .service = payment_->service(),
        .tohome = tohome_,
        .price = placedTotal_,
        .deliveryFee = delivery_fee_,
        .vuz = partner ? partner->vuz : 0,
        .expressId = express_ ? express_->id : 0,
        .expectTime = expecttime_,
        .expectEndTime = expect_end_time_,
        .hongbaoId = hongbao_ ? hongbao_->id : 0,
        .hongbaoAmount = ZOPPlaceOrderFigures::couponAmount(hongbao_, subtotal),
        .orderMessage = msg_,
        .yihaodian = partner ? partner->partner_type : 0};
    request3_ = bag().add(ZOPNetAPIManager::sharedManager().placeorderWithCart(
        request, core::guard(weak_from_this(),
                             [this](const nlohmann::json& answer, const ZOPNetAPIManager::Error& error) {
                                 onPlaced(answer, error);
                             })));
}

void ZOPPlaceOrderViewController::onPlaced(const nlohmann::json& answer,
                                           const ZOPNetAPIManager::Error& error) {
    // The payment sees each answer first, failed ones included, and reports whether an order now
    // exists.
    const bool placed = payment_->placed(answer, error);
    if (error && error->code() == kRefusedCode) {
        onRefused(error->userInfo());
    } else if (error && ZOPPlaceOrderPlacing::figuresChanged(error->userInfo())) {
        renewFigures();
    }
    // Only an entry that belongs to the real cart is taken out of it, and only after an order was
    // placed; a refused order keeps its goods for another try.
    if (placed && shopCarPartner_->isRealShopCar())
        ZOPSettings::sharedInstance().shopCar()->removeShopCarPartner(*shopCarPartner_);
}

void ZOPPlaceOrderViewController::onRefused(const nlohmann::json& answer) {
    // Cleared first because applyRefusals appends, and lines from an earlier refusal would stay
    // grey.
    soldOutArray_.clear();
    // Each level is tested before it is read, since operator[] on a const JSON object needs the
    // key to exist. Without an error list the result is an empty array: no alert, but the figures
    // are still worked out again.
    const nlohmann::json errors = answer.is_object() && answer.contains("data") &&
                                          answer["data"].is_object() && answer["data"].contains("errors")
                                      ? answer["data"]["errors"]
                                      : nlohmann::json::array();
    const std::string text = ZOPPlaceOrderPlacing::applyRefusals(*shopCarPartner_, errors, soldOutArray_);
    if (!text.empty()) {
        auto alert = std::make_shared<ui::AlertView>(ZOPPlaceOrderPlacing::kRefusedTitle, text, texts::ok,
                                                     std::vector<std::string>{});
        alert->show();
    }
    tableView_->reloadData();
    // The refusals changed quantities, so coupon, fee, button and the empty notice all have to
    // follow.
    onShopCarChangeNotify(nullptr);
}

// Signs in again first, because the user's has_pay decides the new-user free delivery and may be
// out of date. Next come the fee and the coupon request, and its answer ends in figuresRenewed.
// The order is not sent again by itself.
void ZOPPlaceOrderViewController::renewFigures() {
    renewing_ = true;
    // Keeps the refused figures from being sent again while the request runs;
    // calculatorDeliveryFee sets the button's state afresh.
    bottomButton_->setEnabled(false);
    hudPostLoading(*view(), texts::loading);
    bag().add(ZOPNetAPIManager::sharedManager().autologinWithBlock(
        core::guard(weak_from_this(), [this](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error&) {
            hudCleanUp(*view());
            // Whatever the answer, the figures are worked out from what is known now; the coupon's answer
            // ends the renewal, or at once when there is nothing to ask a coupon for.
            onShopCarChangeNotify(nullptr);
            // An empty entry asks for no coupon, so no answer would come to end the renewal.
            if (shopCarPartner_->quantity() == 0) figuresRenewed();
        })));
}

void ZOPPlaceOrderViewController::figuresRenewed() {
    // Reset before the alert, so the next ordinary coupon answer does not announce the total
    // again.
    renewing_ = false;
    auto alert = std::make_shared<ui::AlertView>(
        ZOPPlaceOrderPlacing::kRenewedTitle,
        ZOPPlaceOrderFigures::filled(ZOPPlaceOrderPlacing::kRenewedText, {moneyMarkFloat(price())}),
        texts::ok, std::vector<std::string>{});
    alert->show();
}

std::string ZOPPlaceOrderViewController::walletAmount() const {
    // Takes the total stored when the order was sent, not price(), which may have moved on since.
    return moneyFloat(placedTotal_);
}

void ZOPPlaceOrderViewController::paySuccess() {
    push(ZOPScreenRegistry::shared().makeScreen("ZOPPaySuccessViewController", {{"orderId", orderId()}}));
}

// Also used by buy for an order that already exists. The order id is copied into the callback,
// which uses nothing else of this screen.
void ZOPPlaceOrderViewController::payFailed() {
    // The screen may be gone by then: the order detail opens on the tabs regardless.
    ZOPOrderFormPayment::leaveThen(navigationController(), [orderId = orderId()] {
        auto& shell = ZOPAppShell::delegate();
        // The tab is switched before the stack is fetched, so the order detail is pushed onto the
        // first tab's stack.
        shell.setSelectedIndex(0);
        auto stack = shell.selectedNavigationController();
        if (!stack) return;
        stack->pushViewController(
            ZOPScreenRegistry::shared().makeScreen("ZOPOrderViewController", {{"orderId", orderId}}), true);
    });
}

void ZOPPlaceOrderViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto* stack = navigationController()) stack->pushViewController(screen, true);
}

void ZOPPlaceOrderViewController::openAddress() {
    auto* stack = navigationController();
    if (stack == nullptr) return;
    // An address without an id is as good as none here: the resident makes a new one.
    ZOPOrderFormAddress::open(
        *stack, express_ && express_->id != 0 ? express_ : std::nullopt, addressPartnerId(),
        core::guard(weak_from_this(), [this](const ZOPExpress& saved) { takeNewExpress(saved); }),
        core::guard(weak_from_this(), [this](const ZOPExpress& chosen) { setExpress(chosen); }));
}

void ZOPPlaceOrderViewController::openCoupons() {
    countEvent(kCouponEvent);
    auto list = std::make_shared<ZOPRedEnvelopeTableViewController>();
    list->setAction(ZOPNetAPIManager::kHongbaoOrderAvailable);
    list->setCart(shopCarPartner_->cart());
    list->setCurrent(hongbao_);
    // An empty result means no coupon is to be used; chooseHongbao keeps that apart from having
    // none.
    list->setResult(core::guard(weak_from_this(),
                                [this](const std::optional<ZOPHongBao>& chosen) { chooseHongbao(chosen); }));
    push(list);
}

// Names the same two cases in which deliveryTimeText sets `fixed`; if they drifted apart, a row
// drawn as fixed would open a picker or the other way round.
bool ZOPPlaceOrderViewController::deliveryTimeIsFixed() const {
    const auto& partner = shopCarPartner_->partner();
    return (partner && partner->partner_type == 1) ||
           ZOPPlaceOrderFigures::courierDelivers(*shopCarPartner_, express_);
}

// Matches the cases in which the tip row draws its arrow. The partner is required because
// tapDeliveryTip dereferences it.
bool ZOPPlaceOrderViewController::deliveryTipLeadsOn() const {
    return shopCarPartner_->isRealShopCar() && shopCarPartner_->partner() &&
           !(isFlashSale() && ZOPPlaceOrderFigures::isNewUserFlashSale(*shopCarPartner_));
}

void ZOPPlaceOrderViewController::tapDeliveryTip() {
    if (!deliveryTipLeadsOn()) return;
    ZOPMakeUpOrder::open(*shopCarPartner_->partner(), kMakeupEvent,
                         [this](const std::shared_ptr<ui::ViewController>& screen) { push(screen); });
}

// Built anew from the current fields on each call. A change to one of these facts therefore needs
// a table reload, or the table would hold row counts that no longer fit the plan.
ZOPPlaceOrderRowPlan ZOPPlaceOrderViewController::rowPlan() const {
    const auto* partner = shopCarPartner_ ? shopCarPartner_->partner().get() : nullptr;
    return ZOPPlaceOrderRowPlan::forFacts(
        {.toHome = tohome_ != 0,
         .takesMessage = partner != nullptr && partner->vuz <= 0 && partner->partner_type != 1,
         .showsDeliveryTip = shopCarPartner_ && shopCarPartner_->showDeliveryTip()});
}

std::int64_t ZOPPlaceOrderViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    return rowPlan().rowCount(section);
}

std::optional<double> ZOPPlaceOrderViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    using Row = ZOPPlaceOrderRowPlan::Row;
    switch (rowPlan().rowAt(path.section, path.row)) {
        case Row::DeliveryMode:
            return 54.0;
        case Row::Address:
            // Must be given the same courier answer as the address cell in cellForRow, or the
            // height would belong to another layout.
            return ZOPOrderFormRows::addressRowHeight(
                express_, ZOPPlaceOrderFigures::courierDelivers(*shopCarPartner_, express_));
        case Row::Goods:
            return ZOPOrderTeamCell::RQCellHeightWithModel(*shopCarPartner_, soldOutArray_, tohome_);
        case Row::Subtotal:
        case Row::DeliveryTip:
            return ZOPTwoLabelOrderCell::RQCellHeight();
        case Row::PayMethod:
            return 50.0;
        default:
            // Covers time, message, fee and coupon. The message row centres its title at 21, so
            // the two numbers go together.
            return 42.0;
    }
}

std::optional<double> ZOPPlaceOrderViewController::heightForHeader(ui::TableView&, std::int64_t section) {
    // Sections 1 and 2 are address and time only when the order is delivered; otherwise section 1
    // is the goods and needs its titled header.
    return tohome_ != 0 && (section == 1 || section == 2) ? kGapHeight : kHeaderHeight;
}

std::shared_ptr<ui::View> ZOPPlaceOrderViewController::viewForHeader(ui::TableView&, std::int64_t section) {
    if (tohome_ != 0 && (section == 1 || section == 2)) return nullptr;
    // Shifts the index so the goods get title 1 wherever they start: from section 3 on, 3, 4 and 5
    // give 1, 2 and 3, and from section 1 on, so do 1, 2 and 3.
    const std::int64_t titled = section == 0 ? 0 : section - itemsSection() + 1;
    if (titled < 0 || titled > 3) return nullptr;
    return ZOPOrderFormRows::sectionHeader(kSectionTitles[titled], kHeaderHeight, theme::background());
}

std::shared_ptr<ui::TableViewCell> ZOPPlaceOrderViewController::cellForRow(ui::TableView& table,
                                                                           const ui::IndexPath& path) {
    using Row = ZOPPlaceOrderRowPlan::Row;
    const ZOPShopCarPartner& entry = *shopCarPartner_;
    switch (rowPlan().rowAt(path.section, path.row)) {
        case Row::DeliveryMode:
            return ZOPPlaceOrderRows::deliveryMode(tohome_, entry, express_);
        case Row::Address:
            // The failure shows only while there is no address at all; one taken earlier stays
            // visible after a later request fails.
            if (addressFailed_ && !express_) return ZOPOrderFormRows::addressFailed();
            return ZOPOrderFormRows::address(express_, ZOPPlaceOrderFigures::courierDelivers(entry, express_),
                                             theme::darkText());
        case Row::DeliveryTime: {
            bool fixed = false;
            const std::string text =
                ZOPPlaceOrderFigures::deliveryTimeText(entry, express_, expecttime_, expect_end_time_, fixed);
            return ZOPOrderFormRows::deliveryTime(text, fixed);
        }
        case Row::Message:
            // Stores the text without reloading, since a reload would build a new field in the
            // middle of typing.
            return ZOPPlaceOrderRows::message(
                msg_, this, core::guard(weak_from_this(), [this](const std::string& text) { msg_ = text; }));
        case Row::Goods: {
            auto cell = std::static_pointer_cast<ZOPOrderTeamCell>(
                table.dequeueReusableCell(RQIdentifier<ZOPOrderTeamCell>(), path));
            // A reused cell still carries its former values, so all four inputs are set each time.
            cell->setToHome(tohome_);
            cell->setDelegate(this);
            cell->setShopCarPartner(shopCarPartner_);
            cell->setSoldOutArray(soldOutArray_);
            return cell;
        }
        case Row::Subtotal:
            return ZOPPlaceOrderRows::subtotal(entry);
        case Row::DeliveryTip:
            return ZOPPlaceOrderRows::deliveryTip(entry);
        case Row::PayMethod:
            return ZOPOrderFormRows::payMethod(path.row, payment_->service());
        case Row::DeliveryFee:
            return ZOPPlaceOrderRows::deliveryFee(delivery_fee_);
        case Row::Coupon:
            return ZOPPlaceOrderRows::coupon(hasHongbao_, hongbao_, entry.price());
        case Row::None:
            break;
    }
    // An index outside the plan still gets a cell, as the table expects one back.
    return std::make_shared<ui::TableViewCell>();
}

// Returning nullopt refuses the selection, so rows without an action do not react to a tap. Each
// row let through here needs its case in didSelectRow.
std::optional<ui::IndexPath> ZOPPlaceOrderViewController::willSelectRow(ui::TableView&,
                                                                        const ui::IndexPath& path) {
    using Row = ZOPPlaceOrderRowPlan::Row;
    switch (rowPlan().rowAt(path.section, path.row)) {
        case Row::Address:
        case Row::PayMethod:
        case Row::Coupon:
            return path;
        case Row::DeliveryTime:
            return deliveryTimeIsFixed() ? std::nullopt : std::optional<ui::IndexPath>(path);
        case Row::DeliveryTip:
            return deliveryTipLeadsOn() ? std::optional<ui::IndexPath>(path) : std::nullopt;
        default:
            return std::nullopt;
    }
}

void ZOPPlaceOrderViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // Closes the keyboard first, so it does not stay up over a picker or the next screen.
    view()->endEditing(true);
    table.deselectRow(path, true);
    using Row = ZOPPlaceOrderRowPlan::Row;
    switch (rowPlan().rowAt(path.section, path.row)) {
        case Row::Address:
            if (addressFailed_ && !express_) {
                loadDefaultExpress();
            } else {
                openAddress();
            }
            break;
        case Row::DeliveryTime:
            if (!deliveryTimeIsFixed()) chooseExpectTime();
            break;
        case Row::DeliveryTip:
            tapDeliveryTip();
            break;
        case Row::PayMethod:
            // The row's index is the pay method itself, so the order of these rows must match the
            // payment's numbering. Reloading this one section is enough to move the mark.
            payment_->setService(path.row);
            table.reloadSections({path.section}, ui::TableView::RowAnimation::Automatic);
            break;
        case Row::Coupon:
            openCoupons();
            break;
        default:
            break;
    }
}

bool ZOPPlaceOrderViewController::textFieldShouldReturn(ui::TextField& field) {
    field.endEditing(true);
    return true;
}

void ZOPPlaceOrderViewController::pickerViewDone(double date) {
    expecttime_ = static_cast<std::int64_t>(date);
    // Section 2 is the delivery time of a delivered order, after mode and address. An order used
    // at the shop has no such row, so this must not run for one.
    tableView_->reloadSections({2}, ui::TableView::RowAnimation::Automatic);
}

void ZOPPlaceOrderViewController::pickerViewDoneWithBeginDate(double beginDate, double endDate) {
    expecttime_ = static_cast<std::int64_t>(beginDate);
    expect_end_time_ = static_cast<std::int64_t>(endDate);
    tableView_->reloadSections({2}, ui::TableView::RowAnimation::Automatic);
}

void ZOPPlaceOrderViewController::pickerViewDoneWithBeginDate(double beginDate, double endDate,
                                                              std::int64_t index) {
    // Remembered so that the slot picker can be opened again with the last choice; the rest is
    // left to the version without an index.
    index_ = index;
    pickerViewDoneWithBeginDate(beginDate, endDate);
}

// The entry is not needed here, since leaving the screen is all that giving up the order asks of
// it.
void ZOPPlaceOrderViewController::giveupCurrentOrder(ZOPShopCarPartner&) {
    rq_popBack(*this);
}
