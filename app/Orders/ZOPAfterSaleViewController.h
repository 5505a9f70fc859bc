#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Orders/ZOPAfterSalePickImageView.h"
#include "app/Orders/ZOPEvidencePhotos.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/PlaceholderTextView.h"

class ZOPOrder;

// The after-sale request "申请售后": a reason row, then a panel with the explanation, the photo strip and the
// submit button. The request asks the platform to step in; on success the order becomes "arbitrating", which
// is announced to every screen showing it, and the form leaves.
class ZOPAfterSaleViewController : public ZOPBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ZOPAfterSalePickImageViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPAfterSaleViewController";
    static constexpr const char* kReasonRowTitle = "选择售后原因";
    static constexpr const char* kNoReasonText = "请选择售后原因";
    static constexpr const char* kTooLongText = "补充说明最多140个字";
    static constexpr std::size_t kRemarkLimit = 140;
    static constexpr double kPanelTop = 64;

    static const std::vector<std::string>& reasons();

    ZOPAfterSaleViewController();
    ~ZOPAfterSaleViewController() override;

    const std::shared_ptr<ZOPOrder>& order() const { return order_; }
    void setOrder(std::shared_ptr<ZOPOrder> order) { order_ = std::move(order); }
    // 1 to 3, 0 while none is chosen.
    std::int64_t reason() const { return reason_; }
    ZOPEvidencePhotos& photos() const { return *photos_; }
    // One slot per photo of the strip: its address, or "" while it uploads.
    const std::vector<std::string>& imageUrls() const { return photos_->slots(); }

    ui::TableView& tableView() const { return *tableView_; }
    ui::PlaceholderTextView& textView() const { return *textView_; }
    ZOPAfterSalePickImageView& pickImageView() const { return *pickImageView_; }
    ui::Button& submitBtn() const { return *submitBtn_; }

    void viewDidLoad() override;
    // The reason row: the item picker sheet with the three reasons.
    void chooseReason();
    // The strip's camera button.
    void pickPhoto();
    void uploadImage(const ui::Image& image);
    void pressSubmit();

    void pickImageViewDidDeleteImageAtIndex(std::int64_t index) override;

    std::int64_t numberOfSections(ui::TableView& tableView) override;
    std::int64_t numberOfRows(ui::TableView& tableView, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView& tableView, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView& tableView, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView& tableView, std::int64_t section) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  private:
    std::shared_ptr<ZOPOrder> order_;
    std::int64_t reason_ = 0;
    std::shared_ptr<ZOPEvidencePhotos> photos_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::PlaceholderTextView> textView_;
    std::shared_ptr<ZOPAfterSalePickImageView> pickImageView_;
    std::shared_ptr<ui::Button> submitBtn_;
};
