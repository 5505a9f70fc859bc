/*
 * Runs the request form from layout to sending. viewDidLoad builds a one-row table, lays a panel
 * with the remark, photo strip and submit button over it, and ties them together with callbacks. A
 * picked photo goes to both the strip and the photo store, and one index must mean the same photo
 * in both; a failed upload comes back from the store and takes its image out of the strip.
 * pressSubmit checks the reason, then the remark's length, then running uploads before it sends.
 * The order must be set before submitting, and the view accessors work only after viewDidLoad.
 */
#include "app/Orders/ZOPAfterSaleViewController.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Widgets/ZOPItemPickerView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPEvidenceFormViewController.h"
#include "app/Orders/ZOPEvidencePhotoChooser.h"
#include "app/Orders/ZOPOrderFormReply.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Screen.h"

namespace {
const ui::Color kYellow = theme::yellow();
constexpr double kSide = 20;
}  // namespace

// The position matters beyond display: the request carries the index plus one, so reordering the
// list changes what a choice sends.
const std::vector<std::string>& ZOPAfterSaleViewController::reasons() {
    static const std::vector<std::string> list = {"商品质量问题", "没有收到商品", texts::otherReason};
    return list;
}

ZOPAfterSaleViewController::ZOPAfterSaleViewController() : photos_(std::make_shared<ZOPEvidencePhotos>()) {}

ZOPAfterSaleViewController::~ZOPAfterSaleViewController() = default;

void ZOPAfterSaleViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(texts::askAfterSale);
    rq_addNavBarBackButton(*this);
    addEndEditingGesture(*this);
    // The gesture that ends editing starts switched off; the two keyboard observers at the end of
    // this method switch it on and off again.
    cancelEndGesure(*this);

    const double w = ui::Screen::bounds().width();
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);

    // The panel is placed by hand, not by the table. Header 10, row 44 and footer 0.01 end at
    // about 54, so kPanelTop leaves some 10 points of background above it. As a subview of the
    // table it scrolls with the row.
    auto panel = std::make_shared<ui::View>(ui::Rect(0, kPanelTop, w, 1000));
    panel->setBackgroundColor(ui::Color::white());
    textView_ = std::make_shared<ui::PlaceholderTextView>(ui::Rect(kSide, 10, w - 2 * kSide, 90));
    textView_->setPlaceholder(texts::remarks);
    textView_->setFont(theme::font(14));
    textView_->setPlaceholderTextColor(theme::greyText());
    textView_->layer().setBorderWidth(1);
    textView_->layer().setBorderColor(kYellow);
    textView_->layer().setCornerRadius(2);
    panel->addSubview(textView_);

    pickImageView_ = std::make_shared<ZOPAfterSalePickImageView>(
        ui::Rect(kSide, bottom(*textView_) + 10, w - 2 * kSide, ZOPAfterSalePickImageView::kHeight));
    // The guard gets a weak pointer. A shared one would close a circle from the form to its view,
    // to the callback and back to the form, and nothing in it would be freed.
    pickImageView_->takePhotoBtn().addTarget(
        this, ui::TouchUpInside, core::guard(weak_from_this(), [this](ui::Control&) { pickPhoto(); }));
    pickImageView_->setDelegate(this);
    panel->addSubview(pickImageView_);

    // The text view ends at 100 and the strip runs from 110 to 170, so the button starts at 180,
    // 10 points below the strip.
    submitBtn_ = std::make_shared<ui::Button>(ui::Rect(kSide, bottom(*textView_) + 80, w - 2 * kSide, 44));
    submitBtn_->setTitle(std::string(texts::submit));
    submitBtn_->setTitleColor(ui::Color::white());
    submitBtn_->setBackgroundColor(kYellow);
    submitBtn_->layer().setCornerRadius(3);
    submitBtn_->addTarget(this, ui::TouchUpInside,
                          core::guard(weak_from_this(), [this](ui::Control&) { pressSubmit(); }));
    panel->addSubview(submitBtn_);
    tableView_->addSubview(panel);

    // The two parts are independent: an empty message shows no error, and without an image the
    // strip stays as it is. removeImage does not call the delegate, so this path does not ask the
    // store to drop the photo a second time.
    photos_->setFailed(core::guard(
        weak_from_this(), [this](const std::string& message, const std::optional<ui::Image>& removed) {
            if (!message.empty()) hudPostError(*view(), message);
            if (removed) pickImageView_->removeImage(*removed);
        }));
    auto& centre = core::NotificationCenter::defaultCenter();
    bag().add(centre.addObserver(
        ui::Keyboard::kWillShowNotification,
        core::guard(weak_from_this(), [this](const core::Notification&) { startEndGesure(*this); })));
    bag().add(centre.addObserver(
        ui::Keyboard::kWillHideNotification,
        core::guard(weak_from_this(), [this](const core::Notification&) { cancelEndGesure(*this); })));
}

void ZOPAfterSaleViewController::chooseReason() {
    auto sheet = std::make_shared<ZOPItemPickerView>();
    ui::setAccessibilityLabel(*sheet, kReasonRowTitle);
    sheet->showWithPickType(reasons(), core::guard(weak_from_this(), [this](std::int64_t index) {
                                // The picker counts from 0 while reason_ keeps 0 for "none
                                // chosen": the second row arrives as index 1 and is stored as 2.
                                // The reload is needed because the row reads reason_ only when its
                                // cell is made.
                                reason_ = index + 1;
                                tableView_->reloadData();
                            }));
}

// The chooser is told how many photos the strip already holds; this form tests no limit of its
// own.
void ZOPAfterSaleViewController::pickPhoto() {
    ZOPEvidencePhotoChooser::choose(
        *this, pickImageView_->images().size(),
        core::guard(weak_from_this(), [this](const ui::Image& image) { uploadImage(image); }));
}

void ZOPAfterSaleViewController::uploadImage(const ui::Image& image) {
    // The strip comes first, so that a failure reported from add, even at once, finds the image
    // there to remove.
    pickImageView_->addNewImage(image);
    photos_->add(image);
}

void ZOPAfterSaleViewController::pickImageViewDidDeleteImageAtIndex(std::int64_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge position. The strip
    // makes this call before erasing its own copy, so the index still fits both lists.
    if (index >= 0) photos_->removeAt(static_cast<std::size_t>(index));
}

void ZOPAfterSaleViewController::pressSubmit() {
    if (reason_ == 0) {
        hudPostError(*view(), kNoReasonText);
        return;
    }
    const std::string desc = textView_->text();
    // The length is counted in UTF-16 units: a common Chinese character is one, an emoji outside
    // the basic plane two. Exactly 140 passes and 141 is refused.
    if (ui::Utf16::length(desc) > kRemarkLimit) {
        hudPostMessage(*view(), std::string(kTooLongText), kHUDMessageDuration);
        return;
    }
    // A photo still on its way would be left out of the request while the form says it was sent.
    if (photos_->isUploading()) {
        hudPostMessage(*view(), std::string(ZOPEvidenceFormViewController::kUploadingText),
                       kHUDMessageDuration);
        return;
    }
    hudPostLoading(*view(), texts::loading);
    // lifetime: not in the bag: the answer moves the order on even when the form has gone
    // (ZOPOrderFormReply).
    ZOPNetAPIManager::sharedManager().orderarbitrateWithOrderId(
        order_->id, reason_, desc, photos_->joinedUrls(),
        ZOPOrderFormReply::block(shared_from_this(), order_,
                                 [](ZOPOrder& order) { order.zop_setState("arbitrating"); }));
}

std::int64_t ZOPAfterSaleViewController::numberOfSections(ui::TableView&) {
    return 1;
}

std::int64_t ZOPAfterSaleViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return 1;
}

std::shared_ptr<ui::TableViewCell> ZOPAfterSaleViewController::cellForRow(ui::TableView&,
                                                                          const ui::IndexPath&) {
    // A new cell is made on each call, with no reuse; with a single row this costs little and
    // leaves no old text to clear.
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Value1);
    cell->setAccessoryType(ui::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->textLabel().setText(kReasonRowTitle);
    cell->textLabel().setFont(theme::font(14));
    cell->textLabel().setTextColor(theme::darkText());
    if (ui::Label* detail = cell->detailTextLabel()) {
        detail->setFont(theme::font(13));
        // The range is tested before subtracting, since a reason_ of 0 would give an index far
        // outside the list. Reason 3 reads entry 2, and 0 shows an empty detail.
        detail->setText(reason_ >= 1 && reason_ <= static_cast<std::int64_t>(reasons().size())
                            ? reasons()[static_cast<std::size_t>(reason_ - 1)]
                            : std::string());
    }
    return cell;
}

// This height and those of the header and footer below add up to the space above the panel; change
// them together with kPanelTop.
std::optional<double> ZOPAfterSaleViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return 44;
}

std::optional<double> ZOPAfterSaleViewController::heightForHeader(ui::TableView&, std::int64_t) {
    return 10;
}

std::optional<double> ZOPAfterSaleViewController::heightForFooter(ui::TableView&, std::int64_t) {
    return 0.01;
}

void ZOPAfterSaleViewController::didSelectRow(ui::TableView&, const ui::IndexPath&) {
    // The table has one row, so the path need not be looked at.
    chooseReason();
}

void ZOPAfterSaleViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
    view()->endEditing(true);
}
