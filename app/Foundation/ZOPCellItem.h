#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One row of a menu (the account tab, profile and settings): title, detail, icon name, accessory and the
// screen's action, which may need a signed-in user.
class ZOPCellItem : public std::enable_shared_from_this<ZOPCellItem> {
  public:
    using Action = std::function<void(ZOPCellItem&)>;
    // Opens the login screen and runs `onSuccess` after a successful sign-in.
    using LoginPresenter = std::function<void(std::function<void()> onSuccess)>;

    // The platform's accessory values: 0 none, 1 disclosure indicator, 2 detail disclosure button,
    // 3 checkmark, 4 detail button.
    static constexpr std::int64_t kAccessoryDisclosureIndicator = 1;

    // An accessory type of 0 becomes a disclosure indicator: an item made here always has an accessory.
    static std::shared_ptr<ZOPCellItem> itemWithTitle(std::string title, std::string image,
                                                      std::int64_t accessoryType, Action action);
    static std::shared_ptr<ZOPCellItem> itemWithTitle(std::string title, std::string image, Action action);
    static std::shared_ptr<ZOPCellItem> itemWithTitle(std::string title, Action action);
    static std::shared_ptr<ZOPCellItem> itemWithTitleDetail(std::string title, std::string detail,
                                                            Action action);
    static std::shared_ptr<ZOPCellItem> itemWithTitleDisabel(std::string title, bool disabel, Action action);

    // Marks the action as needing a signed-in user; returns this item, for chaining on a factory's result.
    std::shared_ptr<ZOPCellItem> actionNeedLogin();

    // What a menu does on a tap: nothing without an action; when the action needs a user and none is signed
    // in, the login screen opens and the action runs after a successful sign-in; otherwise it runs at once.
    static void performTap(ZOPCellItem& item, bool userSignedIn, const LoginPresenter& presentLogin);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& detail() const { return detail_; }
    void setDetail(std::string detail) { detail_ = std::move(detail); }
    const std::string& image() const { return image_; }
    void setImage(std::string image) { image_ = std::move(image); }
    std::int64_t accessoryType() const { return accessoryType_; }
    void setAccessoryType(std::int64_t type) { accessoryType_ = type; }
    const Action& action() const { return action_; }
    void setAction(Action action) { action_ = std::move(action); }
    bool needLogin() const { return needLogin_; }
    void setNeedLogin(bool need) { needLogin_ = need; }
    // A mark for a disabled row; the menus do not read it.
    bool disabel() const { return disabel_; }
    void setDisabel(bool disabel) { disabel_ = disabel; }

  private:
    std::string title_;
    std::string detail_;
    std::string image_;
    std::int64_t accessoryType_ = 0;
    Action action_;
    bool needLogin_ = false;
    bool disabel_ = false;
};
