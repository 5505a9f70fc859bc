/*
 * Shows the balance from the stored user at once, then asks for the user again and redraws when
 * the answer arrives. viewDidLoad builds the banner and its label a single time; refreshUI only
 * fills that label, so it must not run before the view has loaded. The table below is fixed text
 * in two sections of one row and does not depend on the balance.
 */
#include "app/Checkout/ZOPCoinViewController.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Screen.h"

ZOPCoinViewController::ZOPCoinViewController() : ZOPBaseTableViewController(ui::TableView::Style::Grouped) {}

ui::AttributedString ZOPCoinViewController::balanceText(const std::string& score) {
    ui::TextAttributes number;
    number.font = theme::font(44);
    number.color = ui::Color::white();
    ui::TextAttributes unit;
    unit.font = theme::boldFont(20);
    unit.color = ui::Color::white();
    // The space belongs to the large run, so the gap before the unit has the width of a 44-point
    // space, not a 20-point one.
    ui::AttributedString text(score + " ", number);
    text.append(ui::AttributedString(texts::coinsSuffix, unit));
    return text;
}

void ZOPCoinViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    services::Analytics::shared().event(kEvent);
    setTitle(texts::myCoins);
    rq_addNavBarBackButton(*this);

    const double width = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 160));
    header->setBackgroundColor(ui::Color::white());
    auto banner = rq_imageViewWithFrame(ui::Rect(0, 0, width, 100));
    banner->setImage(ui::Image::named("icon_coin_bg.jpg"));
    header->addSubview(banner);
    // Created here and nowhere else: coinLabel() and refreshUI() dereference it without a check.
    // Its frame is in the banner's coordinates and covers the banner fully.
    coinLabel_ = rq_labelWithFrame(ui::Rect(0, 0, width, 100), theme::font(20), ui::Color::white(), 1);
    banner->addSubview(coinLabel_);
    auto note = rq_labelWithFrame(ui::Rect(8, 108, width - 16, 34), theme::font(12), theme::greyText());
    note->setNumberOfLines(0);
    note->setBackgroundColor(ui::Color::white());
    note->setText(kNote);
    // Needs the text and the unlimited line count set first, since the fitted height decides the
    // header's. The 160 given at construction is provisional: a note that comes out 30 high ends
    // at 138, which makes the header 146.
    note->sizeToFit();
    header->addSubview(note);
    setHeight(*header, bottom(*note) + 8);
    auto line = lineWithWidth(width, theme::hairline());
    // Placed after the header has its final height, so that the line sits on its lower edge.
    setBottom(*line, height(*header));
    header->addSubview(line);
    tableView().setTableHeaderView(header);
    tableView().setTableFooterView(std::make_shared<ui::View>());
}

void ZOPCoinViewController::viewWillAppear(bool animated) {
    ZOPBaseTableViewController::viewWillAppear(animated);
    refreshUI();
    // Signed out, the page stays at the "0" that refreshUI has just written and sends nothing.
    if (!ZOPSettings::sharedInstance().currentUser()) return;
    userRequest_.send(
        weak_from_this(),
        [](auto done) { return ZOPNetAPIManager::sharedManager().autologinWithBlock(std::move(done)); },
        [this](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error& error) {
            // The user in the answer is not used: refreshUI reads the settings again, so this
            // relies on the manager having stored the new user before it calls back. On an error
            // the balance already shown stays.
            if (!error) refreshUI();
        });
}

void ZOPCoinViewController::refreshUI() {
    const auto user = ZOPSettings::sharedInstance().currentUser();
    coinLabel_->setAttributedText(balanceText(user ? user->score() : std::string("0")));
    tableView().reloadData();
}

// Makes a new cell for each call instead of reusing one, so no accessory or text from another row
// has to be cleared.
std::shared_ptr<ui::TableViewCell> ZOPCoinViewController::cellForRow(ui::TableView&,
                                                                     const ui::IndexPath& path) {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Value1);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->textLabel().setFont(theme::font(14));
    cell->textLabel().setTextColor(theme::darkText());
    if (path.section == 0) {
        cell->textLabel().setText(kRegisterRow);
        cell->setAccessoryType(ui::TableViewCell::AccessoryType::Checkmark);
    } else {
        cell->textLabel().setText(kBuyRow);
    }
    return cell;
}

std::optional<double> ZOPCoinViewController::heightForHeader(ui::TableView&, std::int64_t section) {
    // Section 1 has neither a header height nor a header view; viewForHeader returns null for it.
    return section == 0 ? 40.0 : 0.0;
}

std::optional<double> ZOPCoinViewController::heightForFooter(ui::TableView&, std::int64_t section) {
    return section == 0 ? 1.0 : 0.001;
}

std::shared_ptr<ui::View> ZOPCoinViewController::viewForHeader(ui::TableView&, std::int64_t section) {
    if (section != 0) return nullptr;
    const double width = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 40));
    header->setBackgroundColor(theme::background());
    // The label ends at 35 of the 40 points that heightForHeader reserves; change the two
    // together.
    auto label = rq_labelWithFrame(ui::Rect(8, 15, width - 16, 20), theme::font(14), theme::greyText());
    label->setText(kEarnTitle);
    header->addSubview(label);
    return header;
}
