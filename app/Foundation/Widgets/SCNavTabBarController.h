#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/SCNavTabBar.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/ScrollViewDelegate.h"

// A container screen that shows its child screens side by side in a paging area under a 44-point title bar
// with one title per child (the child's title). Tapping a title pages to its child; swiping the pages moves
// the selection in the title bar; the owner hears the chosen index through itemSelectBlock(). It is built
// inside an owner's screen: attaching it to its parent loads it, so the colours, the arrow image and
// scrollAnimation only count when set before that.
class SCNavTabBarController : public ui::ViewController,
                              public ui::ScrollViewDelegate,
                              public SCNavTabBarDelegate {
  public:
    using ItemSelectBlock = std::function<void(std::int64_t index)>;

    static constexpr double kTabBarWidth = 216.0;
    // The status bar, navigation bar and tab bar that the page area leaves room for.
    static constexpr double kStatusBarHeight = 20.0;
    static constexpr double kNavigationBarHeight = 44.0;
    static constexpr double kTabBarHeight = 49.0;
    static constexpr double kMenuDuration = 0.5;

    explicit SCNavTabBarController(std::vector<std::shared_ptr<ui::ViewController>> subViewControllers = {});
    ~SCNavTabBarController() override;
    // The form owners use: the children, then the arrow flag, then attached to `parent` (and so built).
    static std::shared_ptr<SCNavTabBarController> initWithSubViewControllers(
        std::vector<std::shared_ptr<ui::ViewController>> subViewControllers, ui::ViewController& parent,
        bool showArrowButton);

    // Adds the container as a child of `parent` and its view to the parent's view; the parent's view no
    // longer extends under the bars and the page area stops bouncing.
    void addParentController(ui::ViewController& parent);

    const std::vector<std::shared_ptr<ui::ViewController>>& subViewControllers() const {
        return subViewControllers_;
    }
    void setSubViewControllers(std::vector<std::shared_ptr<ui::ViewController>> controllers) {
        subViewControllers_ = std::move(controllers);
    }
    bool showArrowButton() const { return showArrowButton_; }
    void setShowArrowButton(bool show) { showArrowButton_ = show; }
    bool scrollAnimation() const { return scrollAnimation_; }
    void setScrollAnimation(bool animated) { scrollAnimation_ = animated; }
    bool mainViewBounces() const { return mainViewBounces_; }
    void setMainViewBounces(bool bounces) { mainViewBounces_ = bounces; }
    const std::optional<ui::Color>& navTabBarColor() const { return navTabBarColor_; }
    // A colour with all four components 0 is stored as clear.
    void setNavTabbarColor(const ui::Color& color);
    const std::optional<ui::Color>& navTabBarLineColor() const { return navTabBarLineColor_; }
    void setNavTabBarLineColor(const ui::Color& color) { navTabBarLineColor_ = color; }
    const ui::Image& navTabBarArrowImage() const { return navTabBarArrowImage_; }
    void setNavTabBarArrowImage(const ui::Image& image) { navTabBarArrowImage_ = image; }
    const ItemSelectBlock& itemSelectBlock() const { return itemSelectBlock_; }
    void setItemSelectBlock(ItemSelectBlock block) { itemSelectBlock_ = std::move(block); }

    SCNavTabBar& navTabBar() const { return *navTabBar_; }
    ui::ScrollView& mainView() const { return *mainView_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    const std::vector<std::string>& titles() const { return titles_; }

    // Only the page at `index` scrolls to its top on a status-bar tap (pages whose view is a scroll view).
    void setScrollsToTopIndex(std::int64_t index);

    void viewDidLoad() override;

    // Paging by swipe.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    // From the title bar.
    void itemDidSelectedWithIndex(std::int64_t index) override;
    void shouldPopNavgationItemMenu(bool pop, double height) override;

  private:
    void initConfig();
    void viewInit();
    void viewConfig();
    void waitForEdgeSwipe();

    std::vector<std::shared_ptr<ui::ViewController>> subViewControllers_;
    bool showArrowButton_ = false;
    bool scrollAnimation_ = false;
    bool mainViewBounces_ = false;
    std::optional<ui::Color> navTabBarColor_;
    std::optional<ui::Color> navTabBarLineColor_;
    ui::Image navTabBarArrowImage_;
    ItemSelectBlock itemSelectBlock_;
    std::vector<std::string> titles_;
    std::shared_ptr<SCNavTabBar> navTabBar_;
    std::shared_ptr<ui::ScrollView> mainView_;
    std::int64_t currentIndex_ = 0;
};
