/*
 * Runs a form that gathers a reason, a remark and photos for an order and submits them. setOrder()
 * comes first: it fills the section list that the table callbacks index, where a section's tag
 * picks the row to build and its tap block says what a tap does. Rows are discarded and rebuilt,
 * so what must outlast them sits in reason_, selectReasonString_, desc_ and photos_. A chosen
 * reason reloads the whole table, while an added or removed photo reloads only the explanation's
 * section. Typing goes through applyCounter(), which also switches the submit button, and
 * bottomButtonAction() checks the state before it calls the subclass's send().
 */
#include "app/Orders/ZOPEvidenceFormViewController.h"

#include <algorithm>
#include <cmath>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Widgets/UITapImageView.h"
#include "app/Foundation/Widgets/ZOPPhotoView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPEvidencePhotoChooser.h"
#include "app/Orders/ZOPEvidencePhotoReading.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr double kInset = 10;
constexpr double kCameraSide = 45;
constexpr double kPhotoGap = 8;
// Shared by the submit title and the remark counter, which keeps this colour until applyCounter()
// first runs on it.
const ui::Color kSubmitTitleColor = theme::brown();

// Widths of the table, rows and headers come from the screen, while heights in viewDidLoad() and
// viewDidLayoutSubviews() come from the form's own view.
double screenWidth() {
    return ui::Screen::bounds().width();
}

}  // namespace

// The photo list exists from the start, so the row counts can read it at any time. The sections
// cannot be made here: makeSections() is pure virtual, and weak_from_this() is still empty inside
// a constructor.
ZOPEvidenceFormViewController::ZOPEvidenceFormViewController()
    : photos_(std::make_shared<ZOPEvidencePhotos>()) {}

ZOPEvidenceFormViewController::~ZOPEvidenceFormViewController() = default;

// The form holds the sheet weakly, and a sheet that something else still keeps alive after it left
// its superview counts as not shown.
std::shared_ptr<ZOPItemPickerView> ZOPEvidenceFormViewController::selectBackView() const {
    auto sheet = selectBackView_.lock();
    return sheet && sheet->superview() != nullptr ? sheet : nullptr;
}

void ZOPEvidenceFormViewController::setOrder(std::shared_ptr<ZOPOrder> order) {
    // The order is stored before makeSections() runs, so a subclass can read order() while it
    // builds its sections.
    order_ = std::move(order);
    datasource_ = makeSections();
}

std::shared_ptr<ZOPRefundCellModel> ZOPEvidenceFormViewController::reasonSection(const std::string& title) {
    // The tap block ends up in datasource_, which the form owns. It holds the form weakly, so the
    // two do not keep each other alive.
    return ZOPRefundCellModel::cellModelWithTag(
        ZOPRefundCellModel::kReasonTag, title, kReasonRowHeight,
        core::guard(weak_from_this(), [this] { createPickerView(); }));
}

std::shared_ptr<ZOPRefundCellModel> ZOPEvidenceFormViewController::explainSection(const std::string& title) {
    return ZOPRefundCellModel::cellModelWithTag(ZOPRefundCellModel::kExplainTag, title, kExplainRowHeight);
}

void ZOPEvidenceFormViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    rq_addNavBarBackButton(*this);
    addEndEditingGesture(*this);
    // Matches the state without a keyboard: keyboardWillShow() starts the gesture and
    // keyboardWillHide() cancels it again.
    cancelEndGesure(*this);

    const double w = screenWidth();
    const double h = view()->bounds().height();
    tableView_ =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, w, h - kBarSpace), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->setAllowsSelection(true);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);

    bottomButton_ = std::make_shared<ui::Button>(ui::Rect(0, h - kBarSpace, w, kButtonHeight));
    bottomButton_->setBackgroundImage(createImageWithColor(theme::barYellow()));
    // The disabled look belongs to a remark over the limit; applyCounter() is what disables and
    // enables the button.
    bottomButton_->setBackgroundImage(createImageWithColor(theme::disabledButtonGrey()), ui::Disabled);
    bottomButton_->setTitle(std::string(kSubmitTitle));
    bottomButton_->setTitleColor(kSubmitTitleColor);
    bottomButton_->setTitleColor(ui::Color::white(), ui::Disabled);
    bottomButton_->addTarget(this, ui::TouchUpInside,
                             core::guard(weak_from_this(), [this](ui::Control&) { bottomButtonAction(); }));
    view()->addSubview(bottomButton_);

    // Set once the table exists, because a failure that took a photo out reloads a table section.
    // Only whether a photo was removed is passed on, not the photo itself.
    photos_->setFailed(core::guard(
        weak_from_this(), [this](const std::string& message, const std::optional<ui::Image>& removed) {
            uploadFailed(message, removed.has_value());
        }));
    auto& centre = core::NotificationCenter::defaultCenter();
    bag().add(centre.addObserver(
        ui::Keyboard::kWillShowNotification,
        core::guard(weak_from_this(), [this](const core::Notification& note) { keyboardWillShow(note); })));
    bag().add(centre.addObserver(
        ui::Keyboard::kWillHideNotification,
        core::guard(weak_from_this(), [this](const core::Notification& note) { keyboardWillHide(note); })));
}

void ZOPEvidenceFormViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    // The button is created after the table, so once it exists the table does too, and a layout
    // pass before viewDidLoad() has built them is skipped.
    if (!bottomButton_) return;
    const double h = view()->bounds().height();
    setBottom(*bottomButton_, h);
    // The table takes all the height above the button. In a view 600 high, the button's top is at
    // 551 and the table is 551 high, one more than the 550 it was created with.
    setHeight(*tableView_, h - height(*bottomButton_));
}

// --- Sections ---

std::int64_t ZOPEvidenceFormViewController::numberOfSections(ui::TableView&) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::int64_t ZOPEvidenceFormViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    // Without an explanation section photoSection() is -1, which matches no section, so each
    // section then has one row.
    return section == photoSection() ? photoSectionRows() : 1;
}

std::shared_ptr<ui::TableViewCell> ZOPEvidenceFormViewController::cellForRow(ui::TableView&,
                                                                             const ui::IndexPath& path) {
    // at() throws for a section outside the list, so the table must be reloaded whenever
    // datasource_ is replaced after it has been shown.
    switch (const std::int64_t tag = datasource_.at(static_cast<std::size_t>(path.section))->tag) {
        case ZOPRefundCellModel::kReasonTag:
            return reasonCell();
        case ZOPRefundCellModel::kExplainTag:
            // The explanation's section is the only one with a second row: row 0 holds the remark
            // and camera button, row 1 the thumbnails.
            return path.row == 0 ? explainCell() : photoCell();
        default:
            return formCell(tag);
    }
}

// Gives an empty row; a form that lists sections with further tags overrides this to fill them.
std::shared_ptr<ui::TableViewCell> ZOPEvidenceFormViewController::formCell(std::int64_t) {
    return plainCell();
}

std::optional<double> ZOPEvidenceFormViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    // The model's cellHeight covers only the remark row; the photo row's height depends on the
    // screen's width and is worked out here.
    if (path.section == photoSection() && path.row == 1) return photoRowHeight();
    return datasource_.at(static_cast<std::size_t>(path.section))->cellHeight;
}

std::shared_ptr<ui::View> ZOPEvidenceFormViewController::viewForHeader(ui::TableView&, std::int64_t section) {
    return sectionHeader(datasource_.at(static_cast<std::size_t>(section))->sectionTitle);
}

std::optional<ui::IndexPath> ZOPEvidenceFormViewController::willSelectRow(ui::TableView&,
                                                                          const ui::IndexPath& path) {
    if (!datasource_.at(static_cast<std::size_t>(path.section))->tapBlock) return std::nullopt;
    return path;
}

void ZOPEvidenceFormViewController::didSelectRow(ui::TableView&, const ui::IndexPath& path) {
    const auto& model = datasource_.at(static_cast<std::size_t>(path.section));
    if (model->tapBlock) model->tapBlock();
}

std::int64_t ZOPEvidenceFormViewController::photoSection() const {
    // Searched by tag on each call, since each form decides where the explanation stands among its
    // sections. The first match wins, and -1 means there is none.
    for (std::size_t i = 0; i < datasource_.size(); ++i) {
        if (datasource_[i]->tag == ZOPRefundCellModel::kExplainTag) return static_cast<std::int64_t>(i);
    }
    return -1;
}

// --- Rows ---

std::shared_ptr<ui::TableViewCell> ZOPEvidenceFormViewController::plainCell() const {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

std::shared_ptr<ui::View> ZOPEvidenceFormViewController::sectionHeader(const std::string& title) const {
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, screenWidth(), kHeaderHeight));
    header->setBackgroundColor(ui::Color::clear());
    auto label = std::make_shared<ui::Label>(ui::Rect(kInset, 0, 200, kHeaderHeight));
    label->setFont(theme::font(13));
    label->setTextColor(theme::greyText());
    label->setText(title);
    // The keyboard stops at each section's name: what the field after it is for is read before it.
    ui::setAccessibilityTraits(*label, ui::AccessibilityTraitHeader);
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> ZOPEvidenceFormViewController::reasonCell() {
    auto cell = plainCell();
    const double w = screenWidth();
    reasonLabel_ = std::make_shared<ui::Label>(ui::Rect(kInset, 0, w - 40, kReasonRowHeight));
    reasonLabel_->setFont(theme::font(14));
    reasonLabel_->setTextColor(theme::darkText());
    // The text comes from the form's state and not from the old label, so the choice survives a
    // rebuild. Code 0 shows the prompt.
    reasonLabel_->setText(reason_ == 0 ? reasonPrompt() : selectReasonString_);
    cell->contentView().addSubview(reasonLabel_);
    // On a screen 375 wide the label spans 10 to 345 and the arrow 355 to 365, which leaves the
    // same inset of 10 on both sides.
    auto arrow = std::make_shared<ui::ImageView>(ui::Rect(right(*reasonLabel_) + kInset, 12, 10, 15));
    arrow->setImage(ui::Image::named("icon_right_more"));
    cell->contentView().addSubview(arrow);
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPEvidenceFormViewController::explainCell() {
    auto cell = plainCell();
    cell->contentView().addSubview(createExplainView());
    return cell;
}

std::shared_ptr<ui::TableViewCell> ZOPEvidenceFormViewController::photoCell() {
    auto cell = plainCell();
    cell->contentView().addSubview(createPhotoView());
    return cell;
}

std::shared_ptr<ui::View> ZOPEvidenceFormViewController::createExplainView() {
    const double w = screenWidth();
    auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, w, kExplainRowHeight));
    panel->setBackgroundColor(ui::Color::white());

    auto camera = std::make_shared<ui::Button>(ui::Rect(w - 57, kInset, kCameraSide, kCameraSide));
    camera->setBackgroundImage(ui::Image::named("icon_camer"));
    ui::setAccessibilityLabel(*camera, texts::uploadEvidence);
    camera->setBackgroundColor(ui::Color::gray());
    camera->layer().setCornerRadius(5);
    camera->setClipsToBounds(true);
    camera->addTarget(this, ui::TouchUpInside,
                      core::guard(weak_from_this(), [this](ui::Control&) { upLoadPhoto(); }));
    panel->addSubview(camera);

    auto caption = std::make_shared<ui::Label>(ui::Rect(left(*camera), bottom(*camera) + 5, kCameraSide, 45));
    caption->setNumberOfLines(2);
    caption->setTextAlignment(ui::TextAlignment::Center);
    ui::AttributedString text(kPhotoCaption, {.font = theme::font(11), .color = theme::darkText()});
    text.append(
        ui::AttributedString(kPhotoCaptionLimit, {.font = theme::font(10), .color = theme::lightGreyText()}));
    caption->setAttributedText(text);
    caption->sizeToFit();
    // The camera button above already says 上传凭证: the row reads on with what the caption adds.
    ui::setAccessibilityLabel(*caption, kPhotoCaptionLimit);
    panel->addSubview(caption);

    // On a screen 375 wide the field spans 10 to 301 and the camera button 318 to 363. Downwards
    // the field ends at 82 and the counter below it takes 18 more, which fills the row's 100
    // exactly.
    explainText_ = std::make_shared<ui::PlaceholderTextView>(ui::Rect(kInset, kInset, w - 84, 72));
    explainText_->setBackgroundColor(theme::hairline());
    explainText_->layer().setCornerRadius(5);
    explainText_->setClipsToBounds(true);
    explainText_->setFont(theme::font(12));
    // A rebuilt field starts from the remark saved by keyboardWillHide(); text typed since then is
    // not in desc_ yet.
    explainText_->setText(desc_);
    explainText_->setDelegate(this);
    // It shows no placeholder: it is read by its section's name.
    ui::setAccessibilityLabel(*explainText_, texts::remarks);
    panel->addSubview(explainText_);

    numbeWordsLabel_ = std::make_shared<ui::Label>(ui::Rect(0, bottom(*explainText_), 30, 18));
    // The label is created at the left edge and then moved so that its right side lines up with
    // the field's.
    setRight(*numbeWordsLabel_, right(*explainText_));
    numbeWordsLabel_->setFont(theme::font(10));
    numbeWordsLabel_->setTextAlignment(ui::TextAlignment::Center);
    numbeWordsLabel_->setTextColor(kSubmitTitleColor);
    numbeWordsLabel_->setText(std::to_string(kRemarkLimit));
    // applyCounter() writes to numbeWordsLabel_, so the new label must be assigned before this
    // call. An empty remark keeps the full 140 set above.
    if (!desc_.empty()) applyCounter(desc_);
    panel->addSubview(numbeWordsLabel_);
    return panel;
}

double ZOPEvidenceFormViewController::photoSide() {
    // Rounded up in single precision, as the row was laid out first.
    return static_cast<double>(std::ceil(static_cast<float>((screenWidth() - 36) / 3)));
}

double ZOPEvidenceFormViewController::photoRowHeight() {
    return photoSide() + kInset;
}

std::shared_ptr<ui::View> ZOPEvidenceFormViewController::createPhotoView() {
    const double side = photoSide();
    auto panel = std::make_shared<ui::View>(ui::Rect(0, 0, screenWidth(), side + kInset));
    panel->setBackgroundColor(ui::Color::white());
    const auto& images = photos_->images();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // With a side of 113 the photos start at 10, 131 and 252, and the third ends at 365.
        auto thumbnail = std::make_shared<UITapImageView>(
            ui::Rect(kInset + static_cast<double>(i) * (side + kPhotoGap), 0, side, side));
        thumbnail->setContentMode(ui::ContentMode::ScaleAspectFill);
        thumbnail->setClipsToBounds(true);
        thumbnail->setImage(images[i]);
        // The tag is the photo's position when the row was built, and selectPhoto() receives it on
        // a tap. Adding or removing a photo must therefore rebuild this row, or the tags and
        // spoken names no longer match the list.
        thumbnail->setTag(static_cast<std::int64_t>(i));
        ZOPEvidencePhotoReading::nameOpenable(*thumbnail, i, images.size());
        thumbnail->addTapBlock(
            core::guard(weak_from_this(), [this](UITapImageView& tapped) { selectPhoto(tapped.tag()); }));
        panel->addSubview(thumbnail);
    }
    return panel;
}

std::int64_t ZOPEvidenceFormViewController::photoSectionRows() const {
    // Must agree with cellForRow() and heightForRow(), which both take row 1 to be the photo row.
    return photos_->count() > 0 ? 2 : 1;
}

std::optional<double> ZOPEvidenceFormViewController::heightForHeader(ui::TableView&, std::int64_t) {
    return kHeaderHeight;
}

std::optional<double> ZOPEvidenceFormViewController::heightForFooter(ui::TableView&, std::int64_t) {
    return kFooterHeight;
}

std::shared_ptr<ui::View> ZOPEvidenceFormViewController::viewForFooter(ui::TableView&, std::int64_t) {
    return std::make_shared<ui::View>(ui::Rect(0, 0, screenWidth(), kFooterHeight));
}

void ZOPEvidenceFormViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
    // Ending the edit makes the keyboard go away, and that is when keyboardWillHide() saves the
    // remark and puts the table back.
    view()->endEditing(true);
}

// --- Reason ---

ZOPItemPickerView::Look ZOPEvidenceFormViewController::reasonSheetLook() {
    return {.panelHeight = ZOPItemPickerView::kButtonStripHeight + ui::PickerView::kDefaultHeight,
            .buttonHeight = 35,
            .slideDuration = 0.5,
            .shadeColor = ui::Color::clear(),
            .shadeAlpha = 1,
            .dropShare = 0.5};
}

void ZOPEvidenceFormViewController::createPickerView() {
    if (auto shown = selectBackView_.lock()) shown->removeFromSuperview();
    const auto reasons = reasonArray();
    auto sheet = std::make_shared<ZOPItemPickerView>(reasonSheetLook(), view()->bounds().size);
    ui::setAccessibilityLabel(*sheet, reasonPrompt());
    selectBackView_ = sheet;
    // The callback keeps its own copy of the reasons, so the row it receives indexes the very list
    // the sheet was given.
    sheet->showIn(*view(), reasons, core::guard(weak_from_this(), [this, reasons](std::int64_t row) {
        // Codes start at 1 because 0 stands for no choice: the first row gives 1, the third gives
        // 3.
        reason_ = row + 1;
        selectReasonString_ = reasons[static_cast<std::size_t>(row)];
        tableView_->reloadData();
    }));
}

// --- Remark ---

void ZOPEvidenceFormViewController::textViewDidChange(ui::TextView& textView) {
    applyCounter(textView.text());
}

void ZOPEvidenceFormViewController::applyCounter(const std::string& text) {
    // Counts UTF-16 units, not bytes or visible characters: a Chinese character such as 图 counts
    // 1, while an emoji outside the basic plane counts 2.
    const auto length = static_cast<std::int64_t>(ui::Utf16::length(text));
    const auto limit = static_cast<std::int64_t>(kRemarkLimit);
    numbeWordsLabel_->setText(std::to_string(limit - length));
    const bool fits = length <= limit;
    // Text over the limit is neither cut nor refused; it blocks submission instead. 150 units show
    // -10 in red with the button disabled, and exactly 140 show 0 and still pass.
    bottomButton_->setEnabled(fits);
    numbeWordsLabel_->setTextColor(fits ? theme::greyText() : ui::Color::red());
}

// --- Photos ---

void ZOPEvidenceFormViewController::upLoadPhoto() {
    // The chooser is told how many photos there already are. The picked photo goes into the list
    // before the section reloads, since the reload reads the list for its row count and
    // thumbnails.
    ZOPEvidencePhotoChooser::choose(*this, photos_->count(),
                                    core::guard(weak_from_this(), [this](const ui::Image& image) {
                                        photos_->add(image);
                                        reloadPhotoSection();
                                    }));
}

void ZOPEvidenceFormViewController::selectPhoto(std::int64_t index) {
    const auto& images = photos_->images();
    // The index comes from a thumbnail's tag, which may be older than the list, so one out of
    // range is ignored.
    if (index < 0 || index >= static_cast<std::int64_t>(images.size())) return;
    // A copy, not a reference into the list, because the list can change while the viewer is open.
    // For the same reason the delete looks the photo up by image and not by position, and the
    // table reloads only if something was removed.
    const ui::Image image = images[static_cast<std::size_t>(index)];
    ZOPPhotoView::showImageWithImage(image, core::guard(weak_from_this(), [this, image] {
                                         if (photos_->remove(image)) reloadPhotoSection();
                                     }));
}

void ZOPEvidenceFormViewController::reloadPhotoSection() {
    // Reloads the whole section and not just a row, because the first photo adds the second row
    // and the last one removed takes it away. The remark row is rebuilt with it, from desc_.
    tableView_->reloadSections({photoSection()}, ui::TableView::RowAnimation::None);
}

void ZOPEvidenceFormViewController::uploadFailed(const std::string& message, bool removed) {
    // An empty message shows nothing, but the row is still refreshed if a photo was taken out.
    if (!message.empty()) hudPostError(*view(), message);
    if (removed) reloadPhotoSection();
}

// --- Keyboard ---

void ZOPEvidenceFormViewController::keyboardWillShow(const core::Notification& notification) {
    startEndGesure(*this);
    const ui::IndexPath explainRow{photoSection(), 0};
    // Scrolled before measuring, and without animation, so that the rectangle read below is the
    // row's final place.
    tableView_->scrollToRow(explainRow, ui::TableView::ScrollPosition::Bottom, false);
    ui::Window* window = ui::Window::keyWindow();
    if (window == nullptr) return;
    const double keyboardHeight = ui::Keyboard::frameEnd(notification).height();
    const ui::Rect row = tableView_->convertRectTo(tableView_->rectForRow(explainRow), window);
    // How far the keyboard would cover the row, in window coordinates. A row ending at 520 with a
    // keyboard of 260 in a window of 667 gives 113, so the table moves up by 113. A row already
    // clear of it gives 0, so the table never moves down.
    const double overlap = std::max(0.0, row.maxY() + keyboardHeight - window->bounds().height());
    // The keyboard's curve goes into the options from bit 16 up, so the table moves with the same
    // curve and duration as the keyboard.
    const auto options = (static_cast<unsigned>(ui::Keyboard::animationCurve(notification)) << 16) |
                         ui::AnimationBeginFromCurrentState;
    ui::ViewAnimation::animate(ui::Keyboard::animationDuration(notification), 0, options,
                               [this, overlap] { setTop(*tableView_, top(*tableView_) - overlap); });
}

void ZOPEvidenceFormViewController::keyboardWillHide(const core::Notification& notification) {
    // Saves the remark for the next rebuild of its row. The field is null if that row was never
    // built.
    if (explainText_) desc_ = explainText_->text();
    cancelEndGesure(*this);
    const auto options = static_cast<unsigned>(ui::Keyboard::animationCurve(notification)) << 16;
    // Returns to the absolute top of 0, which undoes all earlier shifts however many there were.
    ui::ViewAnimation::animate(ui::Keyboard::animationDuration(notification), 0, options,
                               [this] { setTop(*tableView_, 0); });
}

// --- Submission ---

void ZOPEvidenceFormViewController::bottomButtonAction() {
    if (reason_ == 0) {
        hudPostError(*view(), noReasonText());
        return;
    }
    // joinedUrls() is read below, so the form waits for running uploads; otherwise their photos
    // could be missing from the request.
    if (photos_->isUploading()) {
        hudPostMessage(*view(), std::string(kUploadingText), kHUDMessageDuration);
        return;
    }
    hudPostLoading(*view(), texts::loading);
    // Read from the field and not from desc_, which lags behind while the keyboard is up. Without
    // a field the remark is sent empty.
    const std::string text = explainText_ ? explainText_->text() : std::string();
    // lifetime: not in the bag: the answer moves the order on even when the form has gone
    // (ZOPOrderFormReply).
    send(text, photos_->joinedUrls(),
         ZOPOrderFormReply::block(std::static_pointer_cast<ui::ViewController>(shared_from_this()), order_,
                                  orderChange()));
}
