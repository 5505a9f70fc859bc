#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Orders/ZOPStarRatingView.h"
#include "platform/core/Notification.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextViewDelegate.h"

// The appraisal of one received order: a rating for the delivery, one for the goods, an optional remark of
// at most 140 characters, and "提交", usable once both rows are rated. The screen never changes the order:
// its opener does, in `successBlock`, which runs after every accepted appraisal, even one accepted after the
// resident left the screen.
class ZOPStarRatingViewController : public ZOPBaseViewController, public ui::TextViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPStarRatingViewController";
    static constexpr const char* kTitle = "评价订单";
    static constexpr const char* kDeliverTitle = "您对配送服务的评价";
    static constexpr const char* kProductTitle = "您对商品质量的评价";
    static constexpr const char* kPlaceholder = "其他意见或建议";
    static constexpr const char* kSuccessText = "评价成功";
    static constexpr const char* kSubmitEvent = "kUMEstimateOrderSubmit";
    static constexpr std::size_t kRemarkLimit = 140;
    // The least room kept between the keyboard and the submit button.
    static constexpr double kKeyboardGap = 8;

    ZOPStarRatingViewController();

    std::int64_t order_id() const { return order_id_; }
    void setOrder_id(std::int64_t orderId) { order_id_ = orderId; }
    void setSuccessBlock(std::function<void()> block) { *successBlock_ = std::move(block); }

    void viewDidLoad() override;

    // Enables "提交" when both rows carry a rating.
    void ratingChange();
    // Sends the appraisal.
    void rightButton();

    bool textViewShouldChangeTextInRange(ui::TextView& textView, ui::TextRange range,
                                         const std::string& text) override;

    ui::View& backView() const { return *backView_; }
    ZOPStarRatingView& deliverView() const { return *deliverView_; }
    ZOPStarRatingView& productView() const { return *productView_; }
    ui::PlaceholderTextView& textView() const { return *textView_; }
    ui::Button& button() const { return *button_; }
    std::shared_ptr<net::HttpTask> request() const { return request_.lock(); }

  private:
    void createView();
    void keyboardWillShow(const core::Notification& notification);
    void keyboardWillHide(const core::Notification& notification);
    void moveBackView(double top, const core::Notification& notification);

    std::int64_t order_id_ = 0;
    // Shared with a running submission, which runs it even when the screen has gone.
    std::shared_ptr<std::function<void()>> successBlock_ = std::make_shared<std::function<void()>>();
    std::shared_ptr<ui::View> backView_;
    std::shared_ptr<ZOPStarRatingView> deliverView_;
    std::shared_ptr<ZOPStarRatingView> productView_;
    std::shared_ptr<ui::PlaceholderTextView> textView_;
    std::shared_ptr<ui::Button> button_;
    // Not cancelled when the screen goes: the appraisal still counts.
    std::weak_ptr<net::HttpTask> request_;
};
