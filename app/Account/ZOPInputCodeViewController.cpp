/*
 * Turns a typed promotion code into a list of coupons and lets a tap on a coupon open another
 * screen. viewDidLoad puts the text field and the button into the table's header view; edits
 * switch the button on and off, and the button calls inputButton. The answer to that request fills
 * datasource_, from which the section count, the rows and the tap handling are all read, so the
 * table is reloaded after each answer. A tap goes through targetOf, which turns the coupon into a
 * screen name and its properties.
 */
#include "app/Account/ZOPInputCodeViewController.h"

#include "app/Account/ZOPMyTexts.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPInputHongBaoCell.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPMyTexts;

namespace {
// Has to hold both controls: the field spans 10 to 54, the button starts 16 lower at 70 and ends
// at 114, which leaves 10 of the 124 below it. A change to kFieldHeight or to either gap needs a
// change here too.
constexpr double kHeaderHeight = 124.0;
constexpr double kFieldHeight = 44.0;
constexpr double kSideInset = 20.0;
const ui::Color kHeadingLine = theme::softLine();
}  // namespace

ZOPInputCodeViewController::~ZOPInputCodeViewController() = default;

// The partner is looked at before the type: a coupon with partner_id 7 and type 2 opens the
// partner's own screen with partnerId 7, not the partner list. With partner_id 0 the type decides,
// and a type other than 1, 2 or 3 gives nullopt, which didSelectRow takes as nothing to open.
std::optional<ZOPInputCodeViewController::Target> ZOPInputCodeViewController::targetOf(
    const ZOPHongBao& hongBao) {
    if (hongBao.partner_id != 0) return Target{kPartnerScreen, {{"partnerId", hongBao.partner_id}}};
    switch (hongBao.type) {
        case 1:
        case 3:
            // The empty object is spelled out because a default-built nlohmann::json is null, not
            // an object.
            return Target{kFlashSaleScreen, nlohmann::json::object()};
        case 2:
            return Target{kPartnersScreen, nlohmann::json::object()};
        default:
            return std::nullopt;
    }
}

void ZOPInputCodeViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    services::Analytics::shared().event(kEventPromoCode);
    setTitle(kPromoCode);
    const double width = ui::Screen::bounds().width();

    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(ui::Color::clear());
    textField_ =
        std::make_shared<ui::TextField>(ui::Rect(kSideInset, 10, width - 2 * kSideInset, kFieldHeight));
    textField_->setBackgroundColor(ui::Color::white());
    textField_->layer().setBorderWidth(1);
    textField_->layer().setBorderColor(theme::barYellow());
    textField_->layer().setCornerRadius(5);
    // An empty view 10 wide at the left end of the field keeps the text off the border.
    textField_->setLeftView(std::make_shared<ui::View>(ui::Rect(0, 0, 10, kFieldHeight)));
    textField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    textField_->setPlaceholder(kCodePlaceholder);
    textField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    textField_->setDelegate(this);
    // The action uses summitBtn_, which is created further down; that works because it runs on an
    // edit, not while it is being registered.
    textField_->addAction(ui::EditingChanged, core::guard(weak_from_this(), [this](ui::Control&) {
                              summitBtn_->setEnabled(!textField_->text().empty());
                          }));
    header->addSubview(textField_);
    summitBtn_ = std::make_shared<ui::Button>(
        ui::Rect(kSideInset, textField_->frame().maxY() + 16, width - 2 * kSideInset, kFieldHeight));
    summitBtn_->setTitle(std::string(kRedeem));
    summitBtn_->setTitleColor(ui::Color::white());
    summitBtn_->setBackgroundImage(createImageWithColor(theme::barYellow()));
    summitBtn_->layer().setCornerRadius(2);
    summitBtn_->setClipsToBounds(true);
    // Starts disabled to match the empty field, since the editing action has not run yet.
    summitBtn_->setEnabled(false);
    summitBtn_->addAction(ui::TouchUpInside,
                          core::guard(weak_from_this(), [this](ui::Control&) { inputButton(); }));
    header->addSubview(summitBtn_);

    // This frame is provisional: viewDidLayoutSubviews sets it again once the view has its real
    // size.
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView_->setTableHeaderView(header);
    // cellForRow dequeues under this same identifier and casts without a check, so the factory
    // must go on building ZOPInputHongBaoCell.
    tableView_->registerCell(RQIdentifier<ZOPInputHongBaoCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPInputHongBaoCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    addEndEditingGesture(*this);
    // The tap that puts the keyboard away must not swallow the tap on a coupon row.
    if (auto tap = singleFingerTap(*this)) tap->setCancelsTouchesInView(false);
}

void ZOPInputCodeViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    tableView_->setFrame(ui::Rect(0, 0, bounds.width(), bounds.height()));
}

// Redeems what the field holds at the moment of the call. An empty code ends in an error HUD and
// no request, a check that also covers callers other than the button, as the method is public.
void ZOPInputCodeViewController::inputButton() {
    const std::string code = textField_->text();
    if (code.empty()) {
        hudPostError(*view(), kEnterCode);
        return;
    }
    summitBtn_->setEnabled(false);
    // The callback holds the screen through a weak reference, so a pending request does not keep
    // it alive.
    bag().add(ZOPNetAPIManager::sharedManager().v130PromoWithCode(
        code, core::guard(weak_from_this(), [this](const std::optional<std::vector<ZOPHongBao>>& coupons,
                                                   const ZOPNetAPIManager::Error& error) {
            // Comes before the error is looked at, so the button works again after a failure as
            // well as a success.
            summitBtn_->setEnabled(true);
            if (!error) {
                hudWithSuccess(true);
                // Replaces the earlier coupons instead of adding to them; a success without a list
                // leaves the table empty. A failure skips this line, so the coupons of the last
                // successful code stay on screen.
                datasource_ = coupons.value_or(std::vector<ZOPHongBao>());
                services::Analytics::shared().event(kEventRedeemed);
            } else {
                hudWithSuccess(false);
            }
            view()->endEditing(true);
            tableView_->reloadData();
        })));
}

// One flag picks both picture and text, so the two cannot disagree; the HUD gets kResultSeconds as
// its duration.
void ZOPInputCodeViewController::hudWithSuccess(bool success) {
    hudPostImage(*view(), ui::Image::named(success ? kRedeemedImage : kRedeemFailedImage),
                 success ? kRedeemed : kRedeemFailed, kResultSeconds);
}

// No section at all while there are no coupons, because a section would bring its "兑换成功" heading
// with it even with no rows.
std::int64_t ZOPInputCodeViewController::numberOfSections(ui::TableView&) {
    return datasource_.empty() ? 0 : 1;
}

std::int64_t ZOPInputCodeViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPInputCodeViewController::cellForRow(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
    auto cell = std::static_pointer_cast<ZOPInputHongBaoCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPInputHongBaoCell>(), path));
    // at() throws on a row outside datasource_, so the list must not change without a reloadData
    // after it.
    cell->setHongBao(datasource_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> ZOPInputCodeViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return ZOPInputHongBaoCell::RQCellHeight();
}

// Builds the heading as a centred label with a line on either side. The label is measured with
// sizeToFit first, since its position and the length of the lines both depend on the text width.
std::shared_ptr<ui::View> ZOPInputCodeViewController::viewForHeader(ui::TableView& table, std::int64_t) {
    const double width = table.bounds().width();
    auto heading = std::make_shared<ui::View>(ui::Rect(0, 0, width, 24));
    heading->setBackgroundColor(ui::Color::clear());
    auto label = std::make_shared<ui::Label>();
    label->setFont(theme::font(13));
    label->setTextColor(theme::lightGreyText());
    label->setText(kRedeemed);
    label->sizeToFit();
    const ui::Size text = label->frame().size;
    label->setFrame(ui::Rect((width - text.width) / 2, 5, text.width, text.height));
    heading->addSubview(label);
    // The 80 is four gaps of kSideInset: outer edge and label side, for each line. At width 320
    // with text 60 wide, the label spans 130 to 190 and each line is 90 long, from 20 to 110 and
    // from 210 to 300.
    const double lineLength = (width - text.width - 80) / 2;
    const double lineY = label->frame().minY() + text.height / 2;
    for (double x : {kSideInset, label->frame().maxX() + kSideInset}) {
        auto line = std::make_shared<ui::View>(ui::Rect(x, lineY, lineLength, theme::kHairline));
        line->setBackgroundColor(kHeadingLine);
        heading->addSubview(line);
    }
    return heading;
}

void ZOPInputCodeViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    // Counted for every tap on a row, including one on a coupon that leads nowhere.
    services::Analytics::shared().event(kEventRedeemUse);
    if (datasource_.empty() || static_cast<std::size_t>(path.row) >= datasource_.size()) return;
    const auto target = targetOf(datasource_[static_cast<std::size_t>(path.row)]);
    if (!target) return;
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(
            ZOPScreenRegistry::shared().makeScreen(target->className, target->properties), true);
    }
}
