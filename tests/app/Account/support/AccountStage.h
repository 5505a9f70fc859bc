#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Account/ZOPLoginViewController.h"
#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace accounttest {

// A stage whose root screen opens the sign-in screens, the resident signed out, the registration gift and
// the caller's success block recorded. The screens' calls go to `send`, which tests set (scripted answers or
// the stand-in gateway) through the shared API manager.
class AccountStage {
  public:
    AccountStage();
    ~AccountStage();

    // Presents the login screen over the root screen as the sign-in gate does, and lets it settle.
    std::shared_ptr<ZOPLoginViewController> openLogin(bool fromLaunch = false);
    // Pushes a screen on the root navigation stack and lets it settle.
    void push(const std::shared_ptr<ui::ViewController>& screen);
    // The modal navigation controller of the login screen, if shown.
    ui::NavigationController* modal() const;
    // The top screen of the modal stack (or of the root stack when nothing is presented).
    ui::ViewController* top() const;

    // Focuses the field, deletes what it held and types the text, key by key as a resident does.
    void type(ui::TextField& field, const std::string& text);
    // Focuses the field and types the (ASCII) text one key at a time after what it holds, as a resident
    // does; returns the field's text.
    std::string typeKeys(ui::TextField& field, const std::string& text);
    // Taps the first visible view showing `text`; fails the test when there is none.
    void tapText(const std::string& text);
    void tap(ui::View& view);
    // Lets animations, HUDs and transitions finish (one second of the virtual clock).
    void settle(double seconds = 1.0);

    // The alert on screen, if any; its title and message.
    std::shared_ptr<ui::AlertView> alert() const;
    // The text the view's HUD shows, "" when none.
    static std::string hudText(ui::View& view);
    // The HUD text over the key window.
    std::string windowHud() const;
    // The notice the window shows over its status bar (a failed request's text), "" when none.
    std::string notice() const;

    qvtest::Resident resident;
    std::unique_ptr<ZOPNetAPIManager> manager;
    // Where the manager's calls go.
    std::function<RQNetAPIClient::Task(const std::string&, const nlohmann::json&, RQNetAPIClient::Block)>
        send;

    std::vector<std::int64_t> successes;
    int gifts = 0;
    // Whether the login screen was still presented when the success block or the gift came.
    bool blockSawModal = false;
    bool giftSawModal = false;

  private:
    static std::shared_ptr<ui::ViewController> titledRoot();

  public:
    // Last, so that it takes its screens down while the rest still lives.
    qvtest::ScreenStage screens{titledRoot()};
    std::shared_ptr<ui::Window> window =
        std::static_pointer_cast<ui::Window>(screens.window().sharedFromThis());
    std::shared_ptr<ui::ViewController> root = screens.root();
    std::shared_ptr<ui::NavigationController> navigation = screens.sharedNavigation();
};

}  // namespace accounttest
