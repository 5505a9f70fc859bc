#pragma once

#include <memory>
#include <vector>

#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/ViewController.h"

namespace ui {

class TabBarController;

// Asked before a tap on the bar selects a screen, and told afterwards; selection by program asks nothing.
class TabBarControllerDelegate {
  public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelect(TabBarController&, ViewController&) { return true; }
    virtual void tabBarControllerDidSelect(TabBarController&, ViewController&) {}
};

// Screens side by side behind a tab bar: only the selected screen's view is shown, and only it gets the
// appearance calls. The bar hides while the selected stack holds a screen that hides the bottom bar.
class TabBarController : public ViewController {
  public:
    static constexpr double kTabBarHeight = 49.0;

    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
    virtual void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    std::size_t selectedIndex() const { return selected_; }
    virtual void setSelectedIndex(std::size_t index);
    ViewController* selectedViewController() const;
    virtual void setSelectedViewController(const ViewController* controller);

    TabBar& tabBar();
    TabBarControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(TabBarControllerDelegate* delegate) { delegate_ = delegate; }

    // What a tap on the bar's item at `index` does: asks the delegate, selects, tells the delegate.
    void selectByTap(std::size_t index);

    // Whether the bar shows while `child` (one of the screens) is selected.
    bool isTabBarShownFor(const ViewController& child) const;
    // Re-checks whether the bar shows (after a push or pop in the selected stack).
    void updateTabBarVisibility();

    void loadView() override;
    void viewDidLayoutSubviews() override;

  protected:
    std::vector<ViewController*> childrenForAppearance() const override;

  private:
    void showSelected(ViewController* previous);
    void layoutSelected();
    Rect frameFor(const ViewController& child) const;

    std::vector<std::shared_ptr<ViewController>> controllers_;
    std::size_t selected_ = 0;
    TabBarControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<TabBar> bar_;
    std::shared_ptr<View> container_;
};

}  // namespace ui
