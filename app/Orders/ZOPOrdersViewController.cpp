/*
 * Builds the tabbed order hub. viewDidLoad hands over to updateTohome, which reads the mode from
 * tohome_, makes one paged list per tab and puts the lists into the tab bar controller, so the
 * mode has to be set before the view loads. Each list gets its filter, mode and delegate before
 * that container exists, and its row actions come back to this screen through the delegate.
 * Choosing a tab moves the status-bar scroll to that tab's list.
 */
#include "app/Orders/ZOPOrdersViewController.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"

namespace {

struct TabSpec {
    const char* title;
    const char* state;  // null: no filter
};

const std::vector<TabSpec>& codeTabs() {
    static const std::vector<TabSpec> tabs = {{texts::unconsumed, "pay"}, {texts::consumed, "consume"}};
    return tabs;
}

const std::vector<TabSpec>& orderTabs() {
    // The order here is the tab order, so index 0 is "进行中". A state is a comma-separated filter;
    // the null one leaves its list's state unset.
    static const std::vector<TabSpec> tabs = {
        {"进行中",
         "unpay,pay,delivering,delivering2,refundreq,refunddeny,refunding,arbitrating,replenishing"},
        {"最近订单", nullptr},
        {"待评价", "delivered"},
    };
    return tabs;
}

}  // namespace

ZOPOrdersViewController::ZOPOrdersViewController() = default;

// The running requests end with the screen's bag.
ZOPOrdersViewController::~ZOPOrdersViewController() = default;

void ZOPOrdersViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    // -1 matches no tab, so the call for index 0 in updateTohome gets past the equality check;
    // starting at 0 would leave the first list without the status-bar tap.
    currentIndex_ = -1;
    rq_addNavBarBackButton(*this);
    updateTohome();
}

void ZOPOrdersViewController::updateTohome() {
    // An unset tohome_ never equals "N", so without a mode the screen shows orders.
    const bool codes = tohome_ == kCodesMode;
    setTitle(codes ? texts::myCodes : texts::myOrders);
    services::Analytics::shared().event(codes ? kCodesEvent : kOrdersEvent);
    if (!codes) {
        rq_addRightBarButtonItemWithTitle(*this, std::string(kRefundTitle),
                                          core::guard(weak_from_this(), [this] { refound(); }));
    }
    lists_.clear();
    std::vector<std::shared_ptr<ui::ViewController>> children;
    for (const auto& tab : codes ? codeTabs() : orderTabs()) {
        auto list = std::make_shared<ZOPOrderTableViewController>();
        list->setTitle(tab.title);
        if (tab.state != nullptr) list->setState(std::string(tab.state));
        // Before the container: it loads every list's view, and each list asks for its first page then.
        setupParam(*list);
        lists_.push_back(list);
        children.push_back(list);
    }
    navTabBarController_ = SCNavTabBarController::initWithSubViewControllers(children, *this, false);
    auto line = lineWithWidth(ui::Screen::bounds().width(), theme::hairline());
    setBottom(*line, height(navTabBarController_->navTabBar()));
    navTabBarController_->navTabBar().addSubview(line);
    // Comes after the container is stored, because the call dereferences navTabBarController_.
    updateScrollToTopWithIndex(0);
    navTabBarController_->setItemSelectBlock(
        core::guard(weak_from_this(), [this](std::int64_t index) { updateScrollToTopWithIndex(index); }));
}

void ZOPOrdersViewController::setupParam(ZOPOrderTableViewController& list) {
    list.setTohome(tohome_);
    list.setDelegate(std::dynamic_pointer_cast<ZOPOrderCellDelegate>(shared_from_this()));
}

void ZOPOrdersViewController::updateScrollToTopWithIndex(std::int64_t index) {
    // Choosing the current tab again changes nothing.
    if (index == currentIndex_) return;
    currentIndex_ = index;
    navTabBarController_->setScrollsToTopIndex(index);
}

void ZOPOrdersViewController::refound() {
    // This list is pushed on its own and not added to lists_, so it is set up by hand here, before
    // the push.
    auto list = std::make_shared<ZOPOrderTableViewController>();
    list->setTitle(kRefundTitle);
    list->setState(std::string(kRefundStates));
    list->setTohome(tohome_.value_or(""));
    list->setDelegate(std::dynamic_pointer_cast<ZOPOrderCellDelegate>(shared_from_this()));
    push(list);
}

void ZOPOrdersViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    // Does nothing without a navigation controller or with a null screen.
    if (auto* navigation = navigationController(); navigation && screen)
        navigation->pushViewController(screen, true);
}
