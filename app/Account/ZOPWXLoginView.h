#pragma once

#include <memory>

#include "app/Foundation/Widgets/ZOPBottomSheet.h"
#include "platform/ui/controls/Button.h"

namespace ui {
class NavigationController;
}

// The bottom sheet "微信登录": one green button that asks WeChat to sign the resident in, with the note that
// the neighbour group buy depends on the WeChat account. A touch outside the button slides it away; the
// button takes it away at once. The key window holds it while it shows.
class ZOPWXLoginView : public ZOPBottomSheet {
  public:
    static constexpr const char* kButtonTitle = "微信登录";
    static constexpr const char* kNote = "邻里团功能依赖于您的微信账号";
    static constexpr double kPanelHeight = 100;

    // A new sheet (there is no shared one).
    static std::shared_ptr<ZOPWXLoginView> shareLoginView();
    ZOPWXLoginView();

    void setPresentViewController(std::shared_ptr<ui::NavigationController> controller) {
        presentViewController_ = std::move(controller);
    }
    // Builds the panel below the bottom edge, puts the sheet on the key window and slides the panel up.
    void show();
    // The button: sends the authorisation request and takes the sheet away.
    void wxLogin();

    ui::Button* loginButton() const { return loginButton_.get(); }

  private:
    std::shared_ptr<ui::NavigationController> presentViewController_;
    std::shared_ptr<ui::Button> loginButton_;
};
