#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPItemPickerView.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Orders/ZOPEvidencePhotos.h"
#include "app/Orders/ZOPOrderFormReply.h"
#include "app/Orders/ZOPRefundCellModel.h"
#include "platform/core/Notification.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextViewDelegate.h"

class ZOPOrder;

// What the refund and complaint forms share: a grouped table over a fixed submit button, a reason chosen in a
// sheet that rises from the bottom, a remark of at most 140 characters with its counter, up to three evidence
// photos uploaded as they are picked, a table that moves up so the keyboard does not cover the remark, and
// the checks and request of the submission. Each form lists its sections (the reason's and the explanation's
// among them), names its reasons, texts, request and the change its success makes to the order. Every row is
// built anew on each request, from the form's state.
class ZOPEvidenceFormViewController : public ZOPBaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ui::TextViewDelegate {
  public:
    static constexpr std::size_t kRemarkLimit = 140;
    static constexpr double kButtonHeight = 49;
    static constexpr double kBarSpace = 50;
    static constexpr double kHeaderHeight = 30;
    static constexpr double kFooterHeight = 0.01;
    static constexpr double kReasonRowHeight = 40;
    static constexpr double kExplainRowHeight = 100;
    static constexpr const char* kSubmitTitle = "确认提交";
    static constexpr const char* kUploadingText = "图片正在上传，请稍后";
    static constexpr const char* kPhotoCaption = "上传凭证\n";
    static constexpr const char* kPhotoCaptionLimit = "最多三张";

    ZOPEvidenceFormViewController();
    ~ZOPEvidenceFormViewController() override;

    const std::shared_ptr<ZOPOrder>& order() const { return order_; }
    // Builds the sections; comes before the view loads.
    void setOrder(std::shared_ptr<ZOPOrder> order);
    // The sections, top to bottom.
    const std::vector<std::shared_ptr<ZOPRefundCellModel>>& datasource() const { return datasource_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The chosen reason's code (its position in the reasons plus 1), 0 while none is chosen.
    std::int64_t reason() const { return reason_; }
    const std::string& selectReasonString() const { return selectReasonString_; }
    // The remark as kept when the keyboard last went away.
    const std::string& desc() const { return desc_; }
    ZOPEvidencePhotos& photos() const { return *photos_; }

    ui::TableView& tableView() const { return *tableView_; }
    ui::Button& bottomButton() const { return *bottomButton_; }
    // The views of the rows built last; null before they are built.
    const std::shared_ptr<ui::Label>& reasonLabel() const { return reasonLabel_; }
    const std::shared_ptr<ui::PlaceholderTextView>& explainText() const { return explainText_; }
    const std::shared_ptr<ui::Label>& numbeWordsLabel() const { return numbeWordsLabel_; }
    // The reason sheet while it is shown.
    std::shared_ptr<ZOPItemPickerView> selectBackView() const;
    // The reason sheet's look: a clear area over a panel at the bottom of the form's view, which rises from
    // half the view's height below its place.
    static ZOPItemPickerView::Look reasonSheetLook();

    // The reasons, in the order the sheet lists them.
    virtual std::vector<std::string> reasonArray() = 0;

    // Opens a new reason sheet (a sheet still shown goes first).
    void createPickerView();
    // The camera button: one more photo, uploaded as soon as it is picked.
    void upLoadPhoto();
    // The thumbnail `index`: the full-screen viewer, whose delete takes the photo away.
    void selectPhoto(std::int64_t index);
    // The submit button: the reason, then the uploads, then the request.
    void bottomButtonAction();

    std::int64_t numberOfSections(ui::TableView& tableView) override;
    std::int64_t numberOfRows(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView& tableView, const ui::IndexPath& path) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& tableView, std::int64_t section) override;
    // A row that does nothing on a tap is not selected.
    std::optional<ui::IndexPath> willSelectRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& path) override;
    void textViewDidChange(ui::TextView& textView) override;
    std::optional<double> heightForHeader(ui::TableView& tableView, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& tableView, std::int64_t section) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  protected:
    // Texts of the form.
    virtual std::string reasonPrompt() const = 0;
    virtual std::string noReasonText() const = 0;
    // The form's sections for its order (set by now, if any). The reason's section is reasonSection().
    virtual std::vector<std::shared_ptr<ZOPRefundCellModel>> makeSections() = 0;
    // The row of a section other than the reason's and the explanation's.
    virtual std::shared_ptr<ui::TableViewCell> formCell(std::int64_t tag);
    // Sends the form; `block` ends it.
    virtual ZOPNetAPIManager::Task send(const std::string& desc, const std::string& image,
                                        ZOPNetAPIManager::JSONBlock block) = 0;
    // What a success changes on the order (it must not need the form).
    virtual ZOPOrderFormReply::Change orderChange() const = 0;

    // The reason's section, whose tap opens the reason sheet, and the explanation's: the remark row, then the
    // photo row while photos exist.
    std::shared_ptr<ZOPRefundCellModel> reasonSection(const std::string& title);
    static std::shared_ptr<ZOPRefundCellModel> explainSection(const std::string& title);
    // A row without selection, fresh on every call.
    std::shared_ptr<ui::TableViewCell> plainCell() const;

  private:
    // The position of the explanation's section.
    std::int64_t photoSection() const;
    std::int64_t photoSectionRows() const;
    static double photoSide();
    static double photoRowHeight();
    std::shared_ptr<ui::View> sectionHeader(const std::string& title) const;
    std::shared_ptr<ui::TableViewCell> reasonCell();
    std::shared_ptr<ui::TableViewCell> explainCell();
    std::shared_ptr<ui::TableViewCell> photoCell();
    std::shared_ptr<ui::View> createExplainView();
    std::shared_ptr<ui::View> createPhotoView();
    void applyCounter(const std::string& text);
    void reloadPhotoSection();
    void uploadFailed(const std::string& message, bool removed);
    void keyboardWillShow(const core::Notification& notification);
    void keyboardWillHide(const core::Notification& notification);

    std::shared_ptr<ZOPOrder> order_;
    std::vector<std::shared_ptr<ZOPRefundCellModel>> datasource_;
    std::int64_t reason_ = 0;
    std::string selectReasonString_;
    std::string desc_;
    std::shared_ptr<ZOPEvidencePhotos> photos_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> bottomButton_;
    std::shared_ptr<ui::Label> reasonLabel_;
    std::shared_ptr<ui::PlaceholderTextView> explainText_;
    std::shared_ptr<ui::Label> numbeWordsLabel_;
    std::weak_ptr<ZOPItemPickerView> selectBackView_;
};
