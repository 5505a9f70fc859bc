/*
 * Runs the booking form for one parcel: a four-section table above a fixed confirm button. The
 * cells are built from post_, express_ and expecttime_ whenever the table asks for them, so a
 * change to the address or time is followed by a reload. The address comes through setExpress,
 * from loadData or the address screens, and the time through pickerViewDone. yuyue checks both
 * before it sends the booking, and on success marks the shared parcel and leaves the screen.
 */
#include "app/Location/ZOPPackagesAppointViewController.h"

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/Widgets/ZOPPickerView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPTwoLabelCell.h"
#include "app/Location/ZOPPostCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/core/MainQueue.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

const ui::Color kYellow = theme::yellow();

// The values are the table's section indexes, so they must stay contiguous from 0 and match the 4
// returned by numberOfSections. The switches on them send any section they do not name to a
// default branch.
enum Section : std::int64_t { kAddressSection = 0, kTimeSection = 1, kParcelSection = 2, kFeeSection = 3 };

// Makes a fresh cell on each call. The callers add their labels and icons as subviews, so a
// recycled cell would pile new ones on top of the old.
std::shared_ptr<ui::TableViewCell> plainCell() {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(ui::Color::white());
    return cell;
}

std::shared_ptr<ui::ImageView> image(const char* name, const ui::Rect& frame) {
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setImage(ui::Image::named(name));
    return view;
}

// The arrow on the right edge, centred at `centerY`.
void addArrow(ui::TableViewCell& cell, double centerY) {
    const ui::Image arrow = ui::Image::named("icon_right_more");
    const double width = ui::Screen::bounds().width();
    auto view = std::make_shared<ui::ImageView>(
        ui::Rect(width - 10 - arrow.size().width, 0, arrow.size().width, arrow.size().height));
    view->setImage(arrow);
    setCenterY(*view, centerY);
    cell.contentView().addSubview(view);
}

// The x of the arrow's left edge, used to end texts before it. It repeats the margin of 10 and the
// icon width from addArrow, so the two must change together. On a screen 375 wide with an icon 8
// wide it gives 357.
double arrowLeft() {
    return ui::Screen::bounds().width() - 10 - ui::Image::named("icon_right_more").size().width;
}

}  // namespace

ZOPPackagesAppointViewController::ZOPPackagesAppointViewController() = default;

ZOPPackagesAppointViewController::~ZOPPackagesAppointViewController() = default;

// Reads the parameter on each call, so a changed value shows the next time the fee row is built.
std::string ZOPPackagesAppointViewController::feeText() {
    std::string score = services::Analytics::shared().configParams(kFeeParameter);
    if (score.empty()) score = "1";
    return "配送费用: " + score + texts::coinsSuffix;
}

// Passing nullopt clears the address. The whole table reloads because the address row changes
// height as well as content. Before viewDidLoad there is no table yet, and the value is simply
// kept for the first build.
void ZOPPackagesAppointViewController::setExpress(std::optional<ZOPExpress> express) {
    express_ = std::move(express);
    if (tableView_) tableView_->reloadData();
}

void ZOPPackagesAppointViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(texts::bookVisit);
    rq_addNavBarBackButton(*this);
    view()->setBackgroundColor(theme::background());

    // This frame and the button's below are provisional; viewDidLayoutSubviews sets the final ones
    // from the laid-out bounds.
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(ui::Color::clear());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);

    bottomBtn_ = std::make_shared<ui::Button>(ui::Rect(0, 0, ui::Screen::bounds().width(), 49));
    bottomBtn_->setBackgroundImage(createImageWithColor(kYellow));
    bottomBtn_->setTitle(texts::confirm);
    bottomBtn_->titleLabel().setFont(theme::boldFont(14));
    // The screen owns the button, so the action is bound to a weak reference; a strong one would
    // keep the screen alive through its own button.
    bottomBtn_->addTarget(this, ui::TouchUpInside,
                          core::guard(weak_from_this(), [this](ui::Control&) { yuyue(); }));
    view()->addSubview(bottomBtn_);
    loadData();
}

void ZOPPackagesAppointViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    // The table stops where the button starts, so its last rows are not covered. In a view 667
    // high the table is 618 high and the button begins at 618.
    tableView_->setFrame(ui::Rect(0, 0, bounds.width(), bounds.height() - 49));
    bottomBtn_->setFrame(ui::Rect(0, bounds.height() - 49, bounds.width(), 49));
}

// Asks the server for the parcel's address entries and keeps the first. An empty or absent list
// clears the address, while an error leaves the present one untouched. The request goes into the
// screen's bag, which ties it to the screen, unlike the booking sent by yuyue.
void ZOPPackagesAppointViewController::loadData() {
    hudPostLoading(*view(), texts::loading);
    request_ = bag().add(ZOPNetAPIManager::sharedManager().packagesExpressWithPackgeId(
        post_ ? post_->id : 0, 0, 1,
        core::guard(weak_from_this(), [this](const std::optional<std::vector<ZOPExpress>>& list,
                                             const ZOPNetAPIManager::Error& error) {
            // The HUD goes before the error check, so a failed request does not leave it on the
            // form.
            hudCleanUp(*view());
            if (error) return;
            if (list && !list->empty()) {
                setExpress(list->front());
            } else {
                setExpress(std::nullopt);
            }
        })));
}

// Takes one of two routes to an address. With an entry already held, it opens the address list
// with that entry as the current one; with none, it opens the parcel's own address screen. Both
// routes end in setExpress, which redraws the form. Nothing happens without a navigation
// controller or a parcel.
void ZOPPackagesAppointViewController::chooseAddress() {
    auto* navigation = navigationController();
    if (!navigation || !post_) return;
    if (express_) {
        ZOPExpressPicker::Options options;
        options.currentExpress = express_;
        options.package = *post_;
        options.isFromPlaceOrder = true;
        ZOPExpressPicker::pushExpressList(
            *navigation, std::move(options),
            core::guard(weak_from_this(), [this](const ZOPExpress& express) { setExpress(express); }));
        return;
    }
    ZOPExpressPicker::pushPackageExpress(*navigation, *post_,
                                         core::guard(weak_from_this(), [this](const ZOPExpress& express) {
                                             setExpress(express);
                                             // This route closes the pushed screen itself, after
                                             // the address is stored. The navigation controller is
                                             // looked up again because the callback runs later,
                                             // when the screen may no longer be in a stack.
                                             if (auto* stack = navigationController())
                                                 stack->popViewController(true);
                                         }));
}

void ZOPPackagesAppointViewController::chooseTime() {
    // Stops a quick second tap from opening another sheet. The flag is cleared by the timer below
    // after kPickerGuardSeconds, not by the sheet closing, so it covers only the first half
    // second.
    if (isShowing_) return;
    isShowing_ = true;
    auto picker = std::make_shared<ZOPPickerView>();
    // The delegate interface is a second base of this class. The pointer therefore goes from the
    // shared base down to this class and across to the interface, sharing the same ownership count
    // throughout.
    picker->setDelegete(std::dynamic_pointer_cast<ZOPPickerViewDelegate>(
        std::static_pointer_cast<ZOPPackagesAppointViewController>(shared_from_this())));
    picker->show();
    bag().addDelayed(core::MainQueue::after(kPickerGuardSeconds,
                                            core::guard(weak_from_this(), [this] { isShowing_ = false; })));
}

// Drops any fraction of a second, so 1700000000.9 is kept as 1700000000. The value 0 stands for no
// time chosen in both timeCell and yuyue. One section is enough to reload, since the time row's
// height is fixed.
void ZOPPackagesAppointViewController::pickerViewDone(double date) {
    expecttime_ = static_cast<std::int64_t>(date);
    tableView_->reloadSections({kTimeSection}, ui::TableView::RowAnimation::Automatic);
}

// Checks the address first, so when both are missing only the address error shows. Passing
// hasAddress also guarantees that express_ holds a value, which the request below relies on when
// it reads the id.
void ZOPPackagesAppointViewController::yuyue() {
    if (!hasAddress()) {
        hudPostError(*view(), kNoAddressError);
        return;
    }
    if (expecttime_ == 0) {
        hudPostError(*view(), kNoTimeError);
        return;
    }
    hudPostLoading(*view(), texts::loading);
    // The callback keeps its own reference, so the parcel outlives the request and the one marked
    // is the one booked, even if setPost replaces post_ meanwhile.
    const auto post = post_;
    // lifetime: not in the bag: a booking already sent goes through even when the resident leaves the form.
    ZOPNetAPIManager::sharedManager().appointtohomeWithPackage_id(
        post ? post->id : 0, express_->id, expecttime_,
        core::guard(weak_from_this(),
                    [this, post](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
                        hudCleanUp(*view());
                        // Clears the window's HUD too; the window is null while the view is not on
                        // screen.
                        if (ui::View* window = view()->window()) hudCleanUp(*window);
                        if (error) return;
                        // The parcel is shared with whoever called setPost, not copied, so they
                        // see the new state. It changes only after the server has accepted the
                        // booking.
                        if (post) post->zop_setState(ZOPPostCell::kDelivering);
                        rq_popBack(*this);
                    }));
}

std::int64_t ZOPPackagesAppointViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    // The parcel section has a company row and a description row.
    return section == kParcelSection ? 2 : 1;
}

// These heights belong to the fixed layouts in the cell builders: 82 and 58 to the filled and
// empty address rows, 42 to the time row. The address height uses the same hasAddress test as
// addressCell, so row and content switch together.
std::optional<double> ZOPPackagesAppointViewController::heightForRow(ui::TableView&,
                                                                     const ui::IndexPath& path) {
    switch (path.section) {
        case kAddressSection:
            return hasAddress() ? 82.0 : 58.0;
        case kTimeSection:
            return 42.0;
        default:
            return ZOPTwoLabelCell::RQCellHeight();
    }
}

std::optional<double> ZOPPackagesAppointViewController::heightForHeader(ui::TableView&,
                                                                        std::int64_t section) {
    // The 30 must match the header built in viewForHeader; the other sections have no header view,
    // just a gap of 10.
    return section == kParcelSection ? 30.0 : 10.0;
}

std::shared_ptr<ui::View> ZOPPackagesAppointViewController::viewForHeader(ui::TableView& table,
                                                                          std::int64_t section) {
    if (section != kParcelSection) return nullptr;
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, table.bounds().width(), 30));
    auto label = rq_labelWithFrame(ui::Rect(10, 0, table.bounds().width() - 20, 30), theme::font(11),
                                   theme::darkText());
    label->setText("快递信息");
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> ZOPPackagesAppointViewController::cellForRow(ui::TableView&,
                                                                                const ui::IndexPath& path) {
    switch (path.section) {
        case kAddressSection:
            return addressCell();
        case kTimeSection:
            return timeCell();
        case kParcelSection:
            return parcelCell(path.row);
        default:
            return feeCell();
    }
}

// Draws either the receiver, phone and address, or an invitation to add one. Labels have fixed
// frames, so a change here may need a new height in heightForRow.
std::shared_ptr<ui::TableViewCell> ZOPPackagesAppointViewController::addressCell() const {
    auto cell = plainCell();
    auto& content = cell->contentView();
    const double width = ui::Screen::bounds().width();
    if (hasAddress()) {
        content.addSubview(image("icon_email_head", ui::Rect(0, 0, width, 3)));
        auto receiver = rq_labelWithFrame(ui::Rect(10, 22, 60, 18), theme::font(14), theme::darkText());
        receiver->setText(texts::receiverLead);
        content.addSubview(receiver);
        auto name =
            rq_labelWithFrame(ui::Rect(right(*receiver), 22, 100, 18), theme::font(14), theme::darkText());
        name->setText(express_->name);
        content.addSubview(name);
        // Ends 10 before the arrow. With the arrow's left edge at 357, the label runs from 247 to
        // 347.
        auto mobile = rq_labelWithFrame(ui::Rect(arrowLeft() - 10 - 100, 22, 100, 18), theme::font(14),
                                        theme::greyText(), 2);
        mobile->setText(express_->mobile);
        content.addSubview(mobile);
        auto address =
            rq_labelWithFrame(ui::Rect(10, 50, width - 20, 16), theme::font(14), theme::greyText());
        // The address text is held in the entry's express member.
        address->setText(express_->express);
        content.addSubview(address);
        addArrow(*cell, 44);
    } else {
        auto icon = image("icon_new_address", ui::Rect(10, 0, 20, 20));
        // 29 is half the empty row's height of 58, so icon, text and arrow share a centre line.
        setCenterY(*icon, 29);
        content.addSubview(icon);
        auto text = rq_labelWithFrame(ui::Rect(right(*icon) + 10, 0, 200, 58), theme::font(14), kYellow);
        text->setText(texts::addAddress);
        content.addSubview(text);
        addArrow(*cell, 29);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPPackagesAppointViewController::timeCell() const {
    auto cell = plainCell();
    auto& content = cell->contentView();
    auto icon = image("icon_appoint_time", ui::Rect(10, 10, 20, 20));
    content.addSubview(icon);
    auto text = rq_labelWithFrame(ui::Rect(right(*icon) + 10, 0, 120, 42), theme::font(14), kYellow);
    text->setText(texts::chooseVisitTime);
    content.addSubview(text);
    // Fills what is left between the caption and the arrow. The caption spans 40 to 160, so with
    // the arrow at 357 this label is 187 wide.
    auto time = rq_labelWithFrame(ui::Rect(right(*text), 0, arrowLeft() - 10 - right(*text), 42),
                                  theme::font(14), theme::greyText(), 2);
    // Without a chosen time the label stays empty instead of showing the epoch as a date.
    if (expecttime_ != 0) time->setText(LWDateUtil::dateStringMDHMWithSeconds(expecttime_));
    content.addSubview(time);
    addArrow(*cell, 21);
    return cell;
}

// Uses the two-label cell as a single line: the right label is hidden and the left one widened.
// Both rows cope with a missing parcel, the first through an empty ZOPPackage because companyText
// takes a reference, the second through an empty string.
std::shared_ptr<ui::TableViewCell> ZOPPackagesAppointViewController::parcelCell(std::int64_t row) const {
    auto cell = std::make_shared<ZOPTwoLabelCell>();
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->rightLabel().setHidden(true);
    setWidth(cell->leftLabel(), ui::Screen::bounds().width() - 30);
    if (row == 0) {
        ZOPPackage none;
        cell->leftLabel().setAttributedText(ZOPPostCell::companyText(post_ ? *post_ : none));
    } else {
        cell->leftLabel().setText(texts::parcelDescriptionLead + (post_ ? post_->intro : std::string()));
    }
    return cell;
}

// Has the same single-line layout as parcelCell, so the two should stay alike.
std::shared_ptr<ui::TableViewCell> ZOPPackagesAppointViewController::feeCell() const {
    auto cell = std::make_shared<ZOPTwoLabelCell>();
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->rightLabel().setHidden(true);
    setWidth(cell->leftLabel(), ui::Screen::bounds().width() - 30);
    cell->leftLabel().setText(feeText());
    return cell;
}

// Only the address and time rows act on a tap; the parcel and fee rows just show data.
void ZOPPackagesAppointViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    if (path.section == kAddressSection) {
        chooseAddress();
    } else if (path.section == kTimeSection) {
        chooseTime();
    }
}
