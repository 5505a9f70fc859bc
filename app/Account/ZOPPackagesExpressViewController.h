#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Account/ZOPAddAdressViewController.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Model/ZOPCommunity.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPackage.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextFieldDelegate.h"

// The form "新建收货地址" for a parcel waiting at the community's parcel station: the community is the
// parcel's and fixed; the resident gives the receiver, the number and the house number. "保存" creates the
// address and hands it to the opener's block; the form stays until its opener closes it.
class ZOPPackagesExpressViewController : public ZOPBaseViewController, public ui::TextFieldDelegate {
  public:
    using Result = std::function<void(const ZOPExpress& express)>;

    void setPackage(ZOPPackage package) { package_ = std::move(package); }
    const std::optional<ZOPPackage>& package() const { return package_; }
    void setResult(Result result) { result_ = std::move(result); }
    const Result& result() const { return result_; }

    const std::optional<ZOPCommunity>& community() const { return community_; }
    const ZOPAddAdressViewController::HouseNumber& houseNumber() const { return houseNumber_; }
    bool isSaving() const { return saving_; }

    ui::TextField& nameField() const { return *nameField_; }
    ui::TextField& mobileField() const { return *mobileField_; }
    ui::Label& communityLabel() const { return *communityLabel_; }
    ui::Button& huhaoButton() const { return *huhaoButton_; }
    ui::Label& huhaoLabel() const { return *huhaoLabel_; }
    ui::Button& saveButton() const { return *saveButton_; }

    void viewDidLoad() override;

    void chooseHuhao();
    bool checkState();
    void saveExpress();

    bool textFieldShouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

  private:
    void createView();
    void loadCommunity();
    void showCommunity(const ZOPCommunity& community);

    std::optional<ZOPPackage> package_;
    Result result_;
    std::optional<ZOPCommunity> community_;
    ZOPAddAdressViewController::HouseNumber houseNumber_;
    bool saving_ = false;

    std::shared_ptr<ui::TextField> nameField_;
    std::shared_ptr<ui::TextField> mobileField_;
    std::shared_ptr<ui::Label> communityLabel_;
    std::shared_ptr<ui::Button> huhaoButton_;
    std::shared_ptr<ui::Label> huhaoLabel_;
    std::shared_ptr<ui::View> warningView_;
    std::shared_ptr<ui::Button> saveButton_;
};
