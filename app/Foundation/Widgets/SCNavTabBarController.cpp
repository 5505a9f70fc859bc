/*
 * Puts the child screens side by side in a paging scroll view and keeps it in step with the title
 * bar above. Loading the view does all the building: defaults and titles first, then the bar and
 * the paging area, then the children. A tapped title sets the paging area's offset, and
 * scrollViewDidScroll() turns the offset back into an index for the bar, so swipes and taps move
 * the underline by the same path. The arrow's tap comes through shouldPopNavgationItemMenu(),
 * which resizes the bar before it lets the bar animate.
 */
#include "app/Foundation/Widgets/SCNavTabBarController.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/views/Screen.h"

SCNavTabBarController::SCNavTabBarController(
    std::vector<std::shared_ptr<ui::ViewController>> subViewControllers)
    : subViewControllers_(std::move(subViewControllers)) {}

SCNavTabBarController::~SCNavTabBarController() = default;

std::shared_ptr<SCNavTabBarController> SCNavTabBarController::initWithSubViewControllers(
    std::vector<std::shared_ptr<ui::ViewController>> subViewControllers, ui::ViewController& parent,
    bool showArrowButton) {
    auto controller = std::make_shared<SCNavTabBarController>(std::move(subViewControllers));
    // The flag has to be set before attaching, because that loads the view and the bar takes the
    // flag only in its constructor.
    controller->setShowArrowButton(showArrowButton);
    controller->addParentController(parent);
    return controller;
}

void SCNavTabBarController::addParentController(ui::ViewController& parent) {
    // Set before view() is called below, since viewInit() reads it while loading; a value given
    // earlier is overwritten.
    mainViewBounces_ = false;
    parent.setEdgesForExtendedLayout(ui::kRectEdgeNone);
    parent.addChildViewController(shared_from_this());
    parent.view()->addSubview(view());
}

void SCNavTabBarController::setNavTabbarColor(const ui::Color& color) {
    const bool allZero = color.r() == 0 && color.g() == 0 && color.b() == 0 && color.alpha() == 0;
    navTabBarColor_ = allZero ? ui::Color::clear() : color;
}

void SCNavTabBarController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    initConfig();
    viewConfig();
}

void SCNavTabBarController::initConfig() {
    // The defaults must be in place before viewInit(), which dereferences the bar colour. Titles
    // are copied from the children now, so a title changed later does not reach the bar.
    if (!navTabBarColor_) navTabBarColor_ = ui::Color::clear();
    if (!navTabBarLineColor_) navTabBarLineColor_ = theme::barYellow();
    titles_.clear();
    for (const auto& child : subViewControllers_) titles_.push_back(child->title());
}

void SCNavTabBarController::viewInit() {
    navTabBar_ = std::make_shared<SCNavTabBar>(ui::Rect(0, 0, kTabBarWidth, SCNavTabBar::kBarHeight),
                                               showArrowButton_);
    navTabBar_->setDelegate(this);
    navTabBar_->setBackgroundColor(*navTabBarColor_);
    navTabBar_->setLineColor(navTabBarLineColor_);
    navTabBar_->setItemTitles(titles_);
    navTabBar_->setArrowImage(navTabBarArrowImage_);
    // Comes after the setters because it builds the buttons from the titles and line colour they
    // store.
    navTabBar_->updateData();

    const ui::Rect screen = ui::Screen::bounds();
    const double pageHeight = screen.height() - kStatusBarHeight - SCNavTabBar::kBarHeight - kTabBarHeight;
    mainView_ =
        std::make_shared<ui::ScrollView>(ui::Rect(0, SCNavTabBar::kBarHeight, screen.width(), pageHeight));
    mainView_->setDelegate(this);
    mainView_->setPagingEnabled(true);
    mainView_->setScrollsToTop(false);
    mainView_->setBounces(mainViewBounces_);
    mainView_->setShowsHorizontalScrollIndicator(false);
    // One screen width per child, so three children on a 320-point screen make 960; a height of 0
    // keeps the paging horizontal.
    mainView_->setContentSize(ui::Size(screen.width() * static_cast<double>(subViewControllers_.size()), 0));
    view()->addSubview(mainView_);
    // The bar is added last so that it lies over the pages when its grid unfolds across them.
    view()->addSubview(navTabBar_);
}

void SCNavTabBarController::viewConfig() {
    viewInit();
    // Needs the paging area's pan recognizer, so it follows viewInit().
    waitForEdgeSwipe();
    const double width = ui::Screen::bounds().width();
    const double pageHeight = mainView_->frame().height();
    for (std::size_t i = 0; i < subViewControllers_.size(); ++i) {
        const auto& child = subViewControllers_[i];
        // Child i starts at i screen widths, the same rule that the tap and scroll handlers use to
        // convert between index and offset. Asking for each view here loads all the children at
        // once.
        child->view()->setFrame(ui::Rect(static_cast<double>(i) * width, 0, width, pageHeight));
        mainView_->addSubview(child->view());
        addChildViewController(child);
    }
}

// A swipe from the screen's left edge goes back in the navigation stack rather than paging.
void SCNavTabBarController::waitForEdgeSwipe() {
    ui::NavigationController* navigation = navigationController();
    if (navigation == nullptr) return;
    for (const auto& recognizer : navigation->view()->gestureRecognizers()) {
        if (std::dynamic_pointer_cast<ui::ScreenEdgePanGestureRecognizer>(recognizer)) {
            mainView_->panGestureRecognizer().requireGestureRecognizerToFail(recognizer);
            return;
        }
    }
}

void SCNavTabBarController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The fraction is cut off: on a 320-point screen an offset of 319 is still page 0 and 320 is
    // page 1. Going forward the selection changes on arrival, going back as soon as the page
    // starts to leave. The block is called for each scroll report, so it can hear the same index
    // many times.
    currentIndex_ = static_cast<std::int64_t>(scrollView.contentOffset().x / ui::Screen::bounds().width());
    navTabBar_->setCurrentItemIndex(currentIndex_);
    if (itemSelectBlock_) itemSelectBlock_(currentIndex_);
}

// The bar is not told directly; its underline follows from the scroll reports that the new offset
// causes.
void SCNavTabBarController::itemDidSelectedWithIndex(std::int64_t index) {
    if (itemSelectBlock_) itemSelectBlock_(index);
    mainView_->setContentOffset(ui::Point(static_cast<double>(index) * ui::Screen::bounds().width(), 0),
                                scrollAnimation_);
}

void SCNavTabBarController::shouldPopNavgationItemMenu(bool pop, double height) {
    auto bar = navTabBar_;
    ui::ViewAnimation::animate(kMenuDuration, [bar, pop, height] {
        ui::Rect frame = bar->frame();
        frame.size.height = pop ? height + SCNavTabBar::kBarHeight : SCNavTabBar::kBarHeight;
        bar->setFrame(frame);
    });
    // The frame is changed first because the grid, when first made, takes its height from it: a
    // menu of 88 points gives a bar of 132.
    navTabBar_->refresh();
}

// An index that matches no child, such as -1, turns the behaviour off for every page whose view is
// a scroll view; other pages are skipped.
void SCNavTabBarController::setScrollsToTopIndex(std::int64_t index) {
    for (std::size_t i = 0; i < subViewControllers_.size(); ++i) {
        if (auto* scroll = dynamic_cast<ui::ScrollView*>(subViewControllers_[i]->view().get())) {
            scroll->setScrollsToTop(static_cast<std::int64_t>(i) == index);
        }
    }
}
