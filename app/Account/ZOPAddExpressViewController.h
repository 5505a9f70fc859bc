#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Account/ZOPAddAdressViewController.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/PlaceholderTextView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/text/TextViewDelegate.h"
#include "platform/ui/views/ImageView.h"

// The form that creates a delivery address ("新建收货地址") or changes one ("修改收货地址"): receiver, mobile
// (typed or taken from the address book), a served map point, the detail (for a community, the house number
// from the house-number editor) and a label. Saving hands the server's address to the opener's block; the
// form never leaves by itself after a save.
class ZOPAddExpressViewController : public ZOPBaseViewController,
                                    public ui::TextFieldDelegate,
                                    public ui::TextViewDelegate {
  public:
    using Result = std::function<void(const ZOPExpress& express)>;

    const Result& result() const { return result_; }
    void setResult(Result result) { result_ = std::move(result); }
    const std::optional<ZOPExpress>& currentExpress() const { return currentExpress_; }
    void setCurrentExpress(std::optional<ZOPExpress> express) { currentExpress_ = std::move(express); }
    std::int64_t partnerId() const { return partnerId_; }
    void setPartnerId(std::int64_t partnerId) { partnerId_ = partnerId; }
    bool isFromPlaceOrder() const { return isFromPlaceOrder_; }
    void setIsFromPlaceOrder(bool fromPlaceOrder) { isFromPlaceOrder_ = fromPlaceOrder; }
    const std::optional<ZOPPoi>& poi() const { return poi_; }
    // Stores the point and shows its name; the detail's hint follows the kind of point.
    void setPoi(const ZOPPoi& poi);
    std::int64_t expressType() const { return expressType_; }
    void setExpressType(std::int64_t type);

    const ZOPAddAdressViewController::HouseNumber& houseNumber() const { return houseNumber_; }
    bool isSaving() const { return saving_; }

    ui::TextField& nameField() const { return *nameField_; }
    ui::TextField& mobileField() const { return *mobileField_; }
    ui::Button& addMobileButton() const { return *addMobileButton_; }
    ui::Button& communityButton() const { return *communityButton_; }
    ui::Label& communityLabel() const { return *communityLabel_; }
    ui::PlaceholderTextView& textView() const { return *textView_; }
    ui::ImageView& markImage() const { return *markImage_; }
    ui::Button& markButton() const { return *markButton_; }
    ui::Button& saveButton() const { return *saveButton_; }

    void viewDidLoad() override;

    void chooseCommunity();
    // Whether the detail may be edited now: not before a point is chosen ("请选择小区").
    bool chooseHuhao();
    // Whether the detail is the house number of the community chosen, picked in 详细户号 instead of typed.
    bool picksHouseNumber() const;
    void selectRoom();
    void selectMark();
    void addMobile();
    bool checkState();
    void saveExpress();
    // The back button: asks before unsaved entries are lost.
    void rq_popBack();

    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    bool textViewShouldBeginEditing(ui::TextView& view) override;
    bool textViewShouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                         const std::string& replacement) override;

  private:
    void createView();
    void createViewWithCurrentExpress(const ZOPExpress& express);
    // Whether the entries still equal what the form opened with.
    bool isUntouched() const;
    void showAlertView();
    void pickedPoi(const ZOPPoi& poi);
    void pickedNumber(const std::string& number);
    void saved(const std::optional<ZOPExpress>& express);

    Result result_;
    std::optional<ZOPExpress> currentExpress_;
    std::int64_t partnerId_ = 0;
    bool isFromPlaceOrder_ = false;
    std::optional<ZOPPoi> poi_;
    std::int64_t expressType_ = 0;
    ZOPAddAdressViewController::HouseNumber houseNumber_;
    // The detail as the form was filled, to see changes; none when the address text did not start with its
    // point's name, so leaving such an address always asks.
    std::optional<std::string> express_;
    bool saving_ = false;

    std::shared_ptr<ui::TextField> nameField_;
    std::shared_ptr<ui::TextField> mobileField_;
    std::shared_ptr<ui::Button> addMobileButton_;
    std::shared_ptr<ui::Button> communityButton_;
    std::shared_ptr<ui::Label> communityLabel_;
    std::shared_ptr<ui::PlaceholderTextView> textView_;
    std::shared_ptr<ui::ImageView> markImage_;
    std::shared_ptr<ui::Button> markButton_;
    std::shared_ptr<ui::Button> saveButton_;
};
