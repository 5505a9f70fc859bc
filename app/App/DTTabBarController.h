#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/App/DTTabBarDelegate.h"
#include "platform/ui/controllers/TabBarController.h"

class DTTabBar;

// The main screen's tab bar controller: the platform's selection and containment under a custom bar of
// DTTabBarItems (each taken from its screen's dt_tabBarItem). It tells the selected tab's root of a second
// tap and of a double tap (DTTabBarTouchProtocol), and asks its delegate before every tap selects.
class DTTabBarController : public ui::TabBarController, public DTTabBarDelegate {
  public:
    static constexpr const char* kShadowImage = "icon_tabbar_line";

    DTTabBarController();
    ~DTTabBarController() override;

    // The custom bar, inside the system bar and always as large as it; made with the view.
    const std::shared_ptr<DTTabBar>& customTabBar() const { return customTabBar_; }

    void setViewControllers(std::vector<std::shared_ptr<ui::ViewController>> controllers) override;
    // The platform's selection, then the custom bar's. Asks no delegate.
    void setSelectedIndex(std::size_t index) override;
    void setSelectedViewController(const ui::ViewController* controller) override;

    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;

    void tabBarDidSelectAtIndex(DTTabBar& bar, int index) override;
    void tabBarDidDoubleSelectAtIndex(DTTabBar& bar, int index) override;

  private:
    // Keeps only the custom bar in the system bar, at its bounds.
    void cleanTabBar();
    bool mayTapSelect(std::size_t index);
    void didTapSelect(std::size_t index);

    std::shared_ptr<DTTabBar> customTabBar_;
};
