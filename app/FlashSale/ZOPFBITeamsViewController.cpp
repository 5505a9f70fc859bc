/*
 * Runs a pager of top-category pages under a segment bar. loadData asks for the categories,
 * answered turns them into segments, and updateView rebuilds the bar and one child page per
 * category. Control then goes two ways: a click on the bar scrolls the pager through
 * segmentClicked, and a drag of the pager moves the bar through scrollViewDidScroll, both meeting
 * in updateScrollToTopWithIndex, which keeps currentIndex_. A top category asked for beforehand is
 * used up by the first answer that has categories.
 */
#include "app/FlashSale/ZOPFBITeamsViewController.h"

#include <cmath>

#include "app/FlashSale/ZOPFBIPageRoads.h"
#include "app/FlashSale/ZOPVuzSubCategoryViewController.h"
#include "app/FlashSale/ZOPVuzSubjectViewController.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPPartner.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/gestures/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

ZOPFBITeamsViewController::ZOPFBITeamsViewController() = default;

ZOPFBITeamsViewController::~ZOPFBITeamsViewController() = default;

// Rounds to the nearest page: at a width of 320, offset 159 gives page 0 and 160 gives page 1. A
// width of zero gives page 0 instead of a division by zero.
std::int64_t ZOPFBITeamsViewController::pageOfOffset(double offsetX, double pageWidth) {
    if (pageWidth <= 0) return 0;
    return static_cast<std::int64_t>(std::floor(offsetX / pageWidth + 0.5));
}

// --- View ---

void ZOPFBITeamsViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    currentIndex_ = -1;
    services::Analytics::shared().event(kOpenEvent);
    navigationItem().setTitleView(std::make_shared<ui::ImageView>(ui::Image::named(kTitleImage)));
    rq_addNavBarBackButton(*this);

    const double w = ui::Screen::bounds().width();
    bacStatusView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeadHeight));
    bacStatusView_->setBackgroundColor(ui::Color::white());
    bacStatusView_->setHidden(true);
    view()->addSubview(bacStatusView_);
    headView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeadHeight));
    view()->addSubview(headView_);
    mainView_ = std::make_shared<ui::ScrollView>(
        ui::Rect(0, bottom(*headView_), w, view()->bounds().height() - height(*headView_)));
    mainView_->setPagingEnabled(true);
    mainView_->setBounces(false);
    mainView_->setShowsHorizontalScrollIndicator(false);
    // The pager itself must not claim the scroll-to-top tap; updateScrollToTopWithIndex grants it
    // to the current page's list.
    mainView_->setScrollsToTop(false);
    mainView_->setDelegate(this);
    mainView_->setContentSize(mainView_->frame().size);
    view()->addSubview(mainView_);
    shopCarButton_ = std::make_shared<ZOPShopCarButton>(ui::Point(kCartMargin, 0), false);
    shopCarButton_->addAction(ui::TouchUpInside,
                              core::guard(weak_from_this(), [this](ui::Control&) { goToShopCar(); }));
    view()->addSubview(shopCarButton_);

    loadData();

    // The bag keeps both observers. A city change reloads in any case, while regained network
    // reloads just when there are no categories to show.
    auto& centre = core::NotificationCenter::defaultCenter();
    bag().add(
        centre.addObserver(ZOPSettings::kCityChangeNotify,
                           core::guard(weak_from_this(), [this](const core::Notification&) { loadData(); })));
    bag().add(centre.addObserver(ZOPSettings::kNetworkChangeReachableNotify,
                                 core::guard(weak_from_this(), [this](const core::Notification&) {
                                     if (!hasCategories()) loadData();
                                 })));
}

void ZOPFBITeamsViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    useWhiteNavigationBar();
    if (auto* navigation = navigationController()) {
        // Watched only between appearing and disappearing, so a bar hidden on another screen does
        // not move this page's head.
        barHiddenObservation_ = navigation->observeNavigationBarHidden(
            core::guard(weak_from_this(), [this](bool hidden) { navigationBarHiddenChanged(hidden); }));
    }
    // viewDidLoad has already sent the first request, so the first appearance only sets up
    // gestures. Later ones notify the pages, or ask again if no categories came.
    if (!notFirstTime_) {
        notFirstTime_ = true;
        if (auto edge = screenEdgePanGestureRecognizer()) {
            // The pager's pan waits until the edge swipe has failed; otherwise a swipe back from
            // the screen edge would compete with paging.
            mainView_->panGestureRecognizer().requireGestureRecognizerToFail(edge);
        }
    } else if (hasCategories()) {
        for (const auto& page : vcs_) page->willSelected();
    } else {
        loadData();
    }
}

void ZOPFBITeamsViewController::viewDidAppear(bool animated) {
    ZOPBaseViewController::viewDidAppear(animated);
    useWhiteNavigationBar();
}

void ZOPFBITeamsViewController::viewWillDisappear(bool animated) {
    ZOPBaseViewController::viewWillDisappear(animated);
    auto* navigation = navigationController();
    // The bar is shown again while the observation still stands, so the head can follow it; the
    // standard background then returns for the next screen.
    if (navigation) navigation->setNavigationBarHidden(false, true);
    barHiddenObservation_.reset();
    if (navigation) navigation->navigationBar().setBackgroundImage(navBackGroundImage());
}

void ZOPFBITeamsViewController::useWhiteNavigationBar() {
    auto* navigation = navigationController();
    // The swap is made only over the standard background, so a second call changes nothing and
    // another background is left alone.
    if (navigation && navigation->navigationBar().backgroundImage() == navBackGroundImage()) {
        navigation->navigationBar().setBackgroundImage(createImageWithColor(ui::Color::white()));
    }
}

std::shared_ptr<ui::GestureRecognizer> ZOPFBITeamsViewController::screenEdgePanGestureRecognizer() const {
    auto* navigation = navigationController();
    if (!navigation) return nullptr;
    for (const auto& recognizer : navigation->view()->gestureRecognizers()) {
        if (std::dynamic_pointer_cast<ui::ScreenEdgePanGestureRecognizer>(recognizer)) return recognizer;
    }
    return nullptr;
}

void ZOPFBITeamsViewController::navigationBarHiddenChanged(bool hidden) {
    setTop(*headView_, hidden ? ui::NavigationController::kStatusBarHeight : 0.0);
    // Running the layout at once moves the pager and its pages together with the head, whose
    // bottom edge they hang from.
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

void ZOPFBITeamsViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    bacStatusView_->setHidden(!hasCategories());
    const double top = bottom(*headView_);
    // The pager takes what the head leaves: with a view 568 high and the head at 20, it starts at
    // 64 and is 504 high.
    const double pageHeight = view()->bounds().height() - top;
    const double w = width(*mainView_);
    mainView_->setFrame(ui::Rect(0, top, width(*view()), pageHeight));
    // The content width belongs to updateView, which sets it by the number of pages; only the
    // height is renewed here.
    mainView_->setContentSize(ui::Size(mainView_->contentSize().width, pageHeight));
    for (std::size_t i = 0; i < vcs_.size(); ++i) {
        vcs_[i]->view()->setFrame(ui::Rect(static_cast<double>(i) * w, 0, w, pageHeight));
    }
    setBottom(*shopCarButton_, bottom(*mainView_) - kCartMargin);
}

// --- Loading ---

void ZOPFBITeamsViewController::loadData() {
    request_.send(
        weak_from_this(),
        [&](auto done) {
            return ZOPNetAPIManager::sharedManager().vuzTopCategoriesWithPreview(preview_, std::move(done));
        },
        [this](const std::optional<ZOPFBICategory>& answer, const ZOPNetAPIManager::Error&) {
            answered(answer);
        });
}

// An answer replaces the former one entirely: a failed one empties data_ and removes the bar. The
// asked category survives an empty answer, so the next load can still look for it.
void ZOPFBITeamsViewController::answered(const std::optional<ZOPFBICategory>& answer) {
    hudCleanUp(*view());
    data_ = answer;
    segments_.clear();
    std::int64_t selected = 0;
    if (data_) {
        const auto& categories = data_->categories;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            const auto& category = categories[i];
            // A null category still gets a blank entry, because segment, page and category share
            // one index.
            segments_.push_back(category ? ZKSegmentItem::itemWithTitle(category->name, category->icon)
                                         : ZKSegmentItem::itemWithTitle(std::string()));
            // Asked for 7 among 3, 7 and 9, the loop leaves selected at 1; without a match it
            // stays at 0.
            if (category_id_ >= 1 && category && category->id == category_id_) {
                selected = static_cast<std::int64_t>(i);
            }
        }
    }
    updateView();
    if (!segments_.empty() && category_id_ != 0) {
        // The asked top category is not among them: the first page shows, without the asked sub-category.
        category_id_ = 0;
        subCategory_id_ = 0;
    }
    // Selecting comes after updateView has built the pages, since the click block scrolls to them.
    if (segment_) segment_->zk_itemClickByIndex(selected, true);
}

void ZOPFBITeamsViewController::updateView() {
    removeAllSubviews(*headView_);
    if (segments_.empty()) {
        segment_ = nullptr;  // gone from the bar; the pages built before stay
        view()->setNeedsLayout();
        return;
    }
    const double w = ui::Screen::bounds().width();
    segment_ = ZKSegment::zk_segmentWithFrame(headView_->bounds(), ZKSegmentStyleUnderline);
    segment_->setZk_itemFont(theme::font(14));
    segment_->zk_setItems(segments_);
    segment_->setZk_itemClickBlock(
        core::guard(weak_from_this(), [this](std::int64_t index) { segmentClicked(index); }));
    headView_->addSubview(segment_);
    auto hairline = lineWithWidth(w, theme::hairline());
    setTop(*hairline, height(*headView_) - theme::kHairline);
    headView_->addSubview(hairline);

    // Old pages leave their parent before the vector lets go of them, or the controller would keep
    // them as children.
    for (const auto& page : vcs_) page->removeFromParentViewController();
    vcs_.clear();
    removeAllSubviews(*mainView_);
    const double pageHeight = height(*mainView_);
    mainView_->setContentSize(ui::Size(w * static_cast<double>(data_->categories.size()), pageHeight));
    // Pages get a weak delegate, so parent and children do not hold each other in a cycle.
    auto self = std::static_pointer_cast<ZOPFBITeamsViewController>(shared_from_this());
    for (std::size_t i = 0; i < data_->categories.size(); ++i) {
        const auto& category = data_->categories[i];
        auto page = std::make_shared<ZOPFBIGroupTeamsViewController>();
        page->setDelegate(std::weak_ptr<ZOPFBIGroupTeamsViewControllerDelegate>(self));
        page->setCategory(category);
        // One page receives the asked sub-category, and both ids are cleared so that a later
        // reload does not jump there again.
        if (category && category_id_ != 0 && category->id == category_id_) {
            page->setCategory_id(subCategory_id_);
            category_id_ = 0;
            subCategory_id_ = 0;
        }
        // Everything the page's first load depends on has to be set before its view is asked for.
        page->setPreview(preview_);
        // Creating the page's view starts its first load.
        page->view()->setFrame(ui::Rect(static_cast<double>(i) * w, 0, w, pageHeight));
        mainView_->addSubview(page->view());
        addChildViewController(page);
        vcs_.push_back(page);
    }
    view()->setNeedsLayout();
}

// --- Bar and pages ---

void ZOPFBITeamsViewController::segmentClicked(std::int64_t index) {
    services::Analytics::shared().event(kCategoryEvent);
    updateScrollToTopWithIndex(index);
    mainView_->setContentOffset(ui::Point(static_cast<double>(index) * width(*mainView_), 0), true);
}

void ZOPFBITeamsViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // Other views' events and scrolls started by code are ignored: the animated scroll begun by a
    // bar click would otherwise select the entries it passes.
    if (&scrollView != mainView_.get() || !scrollView.isDragging()) return;
    const std::int64_t index = pageOfOffset(scrollView.contentOffset().x, width(*mainView_));
    if (segment_) segment_->zk_itemClickByIndex(index, false);
    updateScrollToTopWithIndex(index);
}

void ZOPFBITeamsViewController::updateScrollToTopWithIndex(std::int64_t index) {
    // A drag reports many offsets on the same page; only a change of page goes on.
    if (index == currentIndex_) return;
    auto* navigation = navigationController();
    // The page just left may have hidden the navigation bar; the new one starts with it shown.
    if (navigation && navigation->isNavigationBarHidden()) navigation->setNavigationBarHidden(false, true);
    for (std::size_t j = 0; j < vcs_.size(); ++j) {
        const bool current = static_cast<std::int64_t>(j) == index;
        if (current) currentIndex_ = index;
        vcs_[j]->collectionView().setScrollsToTop(current);
    }
}

// --- Roads ---

void ZOPFBITeamsViewController::showTeam(const std::shared_ptr<ZOPTeam>& team) {
    ZOPFBIPageRoads::openTeam(navigationController(), team, std::string(kFromPage));
}

void ZOPFBITeamsViewController::showTopic(const std::shared_ptr<ZOPBanner>& topic) {
    if (!topic) return;
    // A link wins over the topic's id and needs no navigation controller here.
    if (!topic->url.empty()) {
        ZOPUrlHandle::sharedInstance().handelUrl(topic->url);
        return;
    }
    auto* navigation = navigationController();
    if (!navigation) return;
    auto page = std::make_shared<ZOPVuzSubjectViewController>();
    page->setTopicId(topic->id);
    page->setTitle(topic->title);
    navigation->pushViewController(page, true);
}

void ZOPFBITeamsViewController::selecetCategoryWithTopCategory(
    const std::shared_ptr<ZOPCategory>& topCategory, const std::shared_ptr<ZOPCategory>& category,
    const std::shared_ptr<ZOPCategory>& subCategory) {
    auto* navigation = navigationController();
    if (!navigation || !category) return;
    auto page = std::make_shared<ZOPVuzSubCategoryViewController>();
    // With the top category handed over, the new page need not load it for its picker; a
    // sub-category id of 0 asks for none in particular.
    page->setTopCategory(topCategory);
    page->setCategoryId(category->id);
    page->setSubCategoryId(subCategory ? subCategory->id : 0);
    navigation->pushViewController(page, true);
}

void ZOPFBITeamsViewController::goToShopCar() {
    services::Analytics::shared().event(kCartEvent);
    // The partner comes from the last answer; without one the cart is opened with id 0.
    ZOPFBIPageRoads::openShopCar(navigationController(), data_ && data_->partner ? data_->partner->id : 0);
}
