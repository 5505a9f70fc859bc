/*
 * Fetches one server action's coupons page by page, shows them in a table and, when a result block
 * is set, hands the tapped one back and closes. viewDidLoad requests page 0 at once, so the
 * action, cart and block have to be set before the view loads. The answer to loadData fills rows_
 * and sumCount_, and the cell, height and header methods draw from these two. Whether result_ is
 * set decides what a tap does, how a row is read aloud and whether can_use is taken from the
 * server. A coupon with an empty typeStr() gets a ZOPUnusualCell, whose tap opens the store page.
 */
#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"

#include <cmath>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "app/Shared/ZOPRedEnvelopeCell.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "app/Shared/ZOPWebPageURL.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

const ui::Color kOrange = theme::priceOrange();

// The key window, where the lists' loading HUD shows; the view itself when it is in no window.
ui::View& keyView(ui::ViewController& screen) {
    if (ui::Window* window = ui::Window::keyWindow()) return *window;
    return *screen.view();
}

// Joins three runs in one font, with only the number in orange: a count of 3 gives "您有3个红包即将过期".
ui::AttributedString expiringText(std::int64_t count) {
    ui::TextAttributes grey;
    grey.font = theme::font(13);
    grey.color = theme::greyText();
    ui::TextAttributes orange = grey;
    orange.color = kOrange;
    ui::AttributedString text("您有", grey);
    text.append(ui::AttributedString(std::to_string(count), orange));
    text.append(ui::AttributedString("个红包即将过期", grey));
    return text;
}

}  // namespace

ZOPRedEnvelopeTableViewController::ZOPRedEnvelopeTableViewController()
    : ZOPPagedTableViewController(kRQEmptyRedEnvelopes, texts::noRedEnvelopes,
                                  ui::TableView::Style::Grouped) {}

std::string ZOPRedEnvelopeTableViewController::ruleURL() {
    // The path is looked up on each call and not stored, so a tap on the rule link uses the
    // parameter as it stands then.
    std::string path = services::Analytics::shared().configParams(kRuleParameter);
    if (path.empty()) path = kDefaultRulePath;
    return ZOPWebPageURL(path).value_or("");
}

void ZOPRedEnvelopeTableViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    setTitle(texts::myRedEnvelopes);
    rq_addRightBarButtonItemWithTitle(*this, std::string(kNoneTitle),
                                      core::guard(weak_from_this(), [this] { rightButtonAction(); }));
    // The cell classes are registered before the load, because cellForRow dequeues by these
    // identifiers as soon as there are rows.
    setupTableView();
    // The request takes action_ and cart_ as they are now; setting either one later changes
    // nothing on screen until loadData runs again.
    loadData(0);
}

void ZOPRedEnvelopeTableViewController::setupTableView() {
    auto& table = tableView();
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.setBackgroundColor(theme::background());
    table.registerCell(RQIdentifier<ZOPRedEnvelopeCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPRedEnvelopeCell>(identifier);
    });
    table.registerCell(RQIdentifier<ZOPUnusualCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPUnusualCell>(ui::TableViewCell::Style::Default, identifier);
    });
    addRefreshControls();
}

void ZOPRedEnvelopeTableViewController::loadData(std::int64_t page) {
    // When startLoading() refuses, the call ends here, before a HUD is shown or a request is made.
    if (!rows_.startLoading()) return;
    // The key window can be a different one by the time the answer comes, so the view that got the
    // HUD is remembered and cleaned up. The weak pointer keeps it from being held alive, and a
    // host that is gone is skipped.
    std::weak_ptr<ui::View> hudHost = keyView(*this).sharedFromThis();
    hudPostLoading(keyView(*this), texts::loading);
    auto request = ZOPNetAPIManager::sharedManager().v130HongbaoWithAction(
        action_, cart_.value_or(""), page,
        core::guard(weak_from_this(),
                    [this, page, hudHost](const std::optional<std::vector<ZOPHongBao>>& list,
                                          std::int64_t total, const ZOPNetAPIManager::Error& error) {
                        // Only page 0 sets the header's count; later pages leave it alone, and a
                        // failed page 0 resets it to 0. It is set before rows_.answered receives
                        // the table, so a header built from then on shows the new number.
                        if (page == 0) sumCount_ = error ? 0 : total;
                        if (auto host = hudHost.lock()) hudCleanUp(*host);
                        rows_.answered(tableView(), page, list, error, [this](ZOPHongBao hongbao) {
                            // The resident's own lists show every coupon as applicable.
                            if (!isOrderMode()) hongbao.can_use = 1;
                            return hongbao;
                        });
                    }));
    request_ = request;
    bag().add(request);
}

std::shared_ptr<ui::TableViewCell> ZOPRedEnvelopeTableViewController::cellForRow(ui::TableView& table,
                                                                                 const ui::IndexPath& path) {
    const auto& hongbao = rows_.rows().at(static_cast<std::size_t>(path.row));
    // This test has to match the one in heightForRow, or a row would get the height of the other
    // cell class.
    if (hongbao.typeStr().empty()) return table.dequeueReusableCell(RQIdentifier<ZOPUnusualCell>(), path);
    auto cell = table.dequeueReusableCell(RQIdentifier<ZOPRedEnvelopeCell>(), path);
    if (auto* row = dynamic_cast<ZOPRedEnvelopeCell*>(cell.get())) {
        row->setHongBao(hongbao);
        // Coupons are compared by id, so the current one is still marked when the list holds a
        // newly loaded copy of it. Without a current coupon no row is marked.
        const bool chosen = current_ && current_->id == hongbao.id;
        row->setCurrent(chosen);
        // Choosing one for an order: each is read as one choice of several; one that cannot be used is
        // read as unavailable. In the resident's own lists a coupon is only shown: read in its turn.
        const bool usable = hongbao.status() == 0 && hongbao.can_use == 1;
        // In order mode a coupon with status 0 and can_use 0 that is not the current one gets
        // Option and NotEnabled; the current, usable one gets Option and Selected.
        ui::setAccessibilityTraits(*row, isOrderMode() ? ui::AccessibilityTraitOption |
                                                             (chosen ? ui::AccessibilityTraitSelected : 0u) |
                                                             (usable ? 0u : ui::AccessibilityTraitNotEnabled)
                                                       : ui::AccessibilityTraitSummaryElement);
    }
    return cell;
}

std::optional<double> ZOPRedEnvelopeTableViewController::heightForRow(ui::TableView&,
                                                                      const ui::IndexPath& path) {
    const auto& hongbao = rows_.rows().at(static_cast<std::size_t>(path.row));
    return hongbao.typeStr().empty() ? ZOPUnusualCell::RQCellHeight() : ZOPRedEnvelopeCell::RQCellHeight();
}

std::shared_ptr<ui::View> ZOPRedEnvelopeTableViewController::viewForHeader(ui::TableView&, std::int64_t) {
    const double width = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(theme::background());
    // Two thirds of the screen, rounded up: 250 on a width of 375. The label keeps this width when
    // the count is 0, as it is then neither filled nor fitted.
    coutLabel_ = std::make_shared<ui::Label>(ui::Rect(20, 0, std::ceil(width * 2 / 3), kHeaderHeight));
    coutLabel_->setFont(theme::font(13));
    coutLabel_->setTextColor(theme::greyText());
    if (sumCount_ != 0) {
        coutLabel_->setAttributedText(expiringText(sumCount_));
        // Fitting changes the label's size, so its position is worked out afterwards: a fitted
        // height of 16 gives a top of (50 - 16) / 2 = 17.
        coutLabel_->sizeToFit();
        setTop(*coutLabel_, (kHeaderHeight - height(*coutLabel_)) / 2);
        setLeft(*coutLabel_, 20);
    }
    header->addSubview(coutLabel_);

    // The local width hides the frame helper of the same name, hence ::width. This frame is
    // provisional: the fitting below replaces its size and setRight its position.
    auto rule = std::make_shared<JTImageLabel>(
        ui::Rect(right(*coutLabel_), 0, width - ::width(*coutLabel_) - 30, kHeaderHeight));
    rule->imageView().setImage(ui::Image::named("use_rule"));
    rule->textLabel().setText(kRuleText);
    rule->textLabel().setTextAlignment(ui::TextAlignment::Right);
    rule->textLabel().setFont(theme::font(13));
    rule->textLabel().setTextColor(kOrange);
    // It opens the rules' page: read as a link, pressed as one.
    ui::setAccessibilityTraits(rule->textLabel(), ui::AccessibilityTraitLink);
    rule->setSpace(5);
    rule->setUserInteractionEnabled(true);
    rule->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::guard(weak_from_this(), [this](auto&&...) { tapAction(); })));
    // The order matters: fitting may shrink the height, which is then put back to the full header
    // so that the whole strip takes the tap, and the right edge is placed last because it depends
    // on the fitted width.
    rule->sizeToFit();
    setHeight(*rule, kHeaderHeight);
    setRight(*rule, width - 23);
    header->addSubview(rule);
    return header;
}

std::optional<ui::IndexPath> ZOPRedEnvelopeTableViewController::willSelectRow(ui::TableView&,
                                                                              const ui::IndexPath& path) {
    // Outside an order a coupon's row does nothing; the unsupported row still leads to the store.
    const ZOPHongBao* hongbao = rowAt(path);
    // A path without a coupon is let through as well; didSelectRow looks it up again and returns.
    if (isOrderMode() || hongbao == nullptr || hongbao->typeStr().empty()) return path;
    return std::nullopt;
}

void ZOPRedEnvelopeTableViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    // Deselecting comes first so that the highlight also clears on the paths that return early.
    table.deselectRow(path, true);
    const ZOPHongBao* row = rowAt(path);
    if (row == nullptr) return;
    // A copy is taken because row points at a coupon kept elsewhere, while result_ runs the
    // caller's code, which could cause that storage to change.
    const ZOPHongBao hongbao = *row;
    if (hongbao.typeStr().empty()) {
        ZOPStorePage::open();
        return;
    }
    // In order mode a coupon that does not apply leaves the list open, so the resident can pick
    // another.
    if (!isOrderMode() || hongbao.can_use != 1) return;
    // The caller may drop its last hold of this list in its block; the list stays until it has closed.
    const auto self = shared_from_this();
    if (hongbao.status() == 0) result_(hongbao);
    rq_popBack(*this);
}

void ZOPRedEnvelopeTableViewController::rightButtonAction() {
    const auto self = shared_from_this();
    // An empty optional tells the caller that no coupon is wanted, unlike the back button, which
    // does not come through here. Without a block the button just goes back.
    if (result_) result_(std::nullopt);
    rq_popBack(*this);
}

void ZOPRedEnvelopeTableViewController::tapAction() {
    ZOPUrlHandle::sharedInstance().handelUrl(ruleURL());
}
