#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPCellItem.h"
#include "app/Manager/RQNetAPIClient.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

// The signed-in resident's profile "账户信息": avatar (camera or album, square-cropped, uploaded), name and
// gender (each saved at once with "zop.u.updateUinfo"), mobile, the WeChat binding, the password change and
// "切换账号" (sign-out).
class ZOPUserViewController : public ZOPBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
  public:
    using Items = std::vector<std::shared_ptr<ZOPCellItem>>;
    // Uploads a picture; the answer's "data" is its stored address.
    using Upload = std::function<RQNetAPIClient::Task(const ui::Image& image, RQNetAPIClient::Block block)>;

    ~ZOPUserViewController() override;

    // Tests: where pictures go (empty: the gateway client again).
    static void setUploadForTesting(Upload upload);
    // "男" for "M", "女" for "F", empty otherwise.
    static std::string genderText(const std::string& gender);

    const std::vector<Items>& datasource() const { return datasource_; }
    const ui::Image& userImage() const { return userImage_; }
    ui::TableView& tableView() const { return *tableView_; }
    ui::Button& bottomButton() const { return *bottomButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void setAvatar();
    void setName();
    void setMale();
    void wxchart();
    void changePassword();
    void logout();

    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    // A row without an action (the mobile number, a bound WeChat) is not selected: a tap on it does nothing.
    std::optional<ui::IndexPath> willSelectRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 30.0; }
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void reloadRows();
    void pickAvatar(bool camera);
    void pickedAvatar(const ui::Image& image);
    void uploaded(const ui::Image& image, const nlohmann::json& answer, const std::optional<ZOPError>& error);
    // Saves the profile with one piece changed; `done` runs when the server answered, either way.
    void updateUser(const std::string& realname, const std::string& avatar, const std::string& gender,
                    std::function<void(bool saved)> done);
    std::shared_ptr<ZOPCellItem> item(const char* title, std::string detail, std::function<void()> action);

    std::vector<Items> datasource_;
    ui::Image userImage_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> bottomButton_;
};
