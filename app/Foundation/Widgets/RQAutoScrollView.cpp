/*
 * Shows pictures as a looping paged strip with page dots, turned by a timer. The list is repeated
 * over kSectionCount sections and each timed turn starts by jumping back to the same picture in
 * the home section, so the strip does not run out of pages. setImageItems has to come before
 * setAutoScrolling(true), because setupTimer schedules nothing for an empty list. Scrolling
 * reaches scrollViewDidScroll, which keeps currentIndex_ and the dots in step. Keyboard focus on
 * the strip holds back timed turns, and focus that arrives during a turn brings its page back.
 */
#include "app/Foundation/Widgets/RQAutoScrollView.h"

#include <algorithm>

#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/Url.h"
#include "platform/net/ImagePrefetcher.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/views/Accessibility.h"

RQAutoScrollView::RQAutoScrollView(const ui::Rect& frame) : RQAutoScrollView(frame, frame.size, 0) {}

RQAutoScrollView::RQAutoScrollView(const ui::Rect& frame, ui::Size itemSize, double minimumLineSpacing)
    : RQAutoScrollView(frame, itemSize, minimumLineSpacing, nullptr, "") {}

RQAutoScrollView::RQAutoScrollView(const ui::Rect& frame, CellFactory cellFactory,
                                   const std::string& cellIdentifier)
    : RQAutoScrollView(frame, frame.size, 0, std::move(cellFactory), cellIdentifier) {}

// The other constructors end here. Without a factory the strip registers its own cell class and
// ignores the identifier passed in. A factory's cells have to derive from RQAutoScrollViewCell,
// because cellForItem casts to it.
RQAutoScrollView::RQAutoScrollView(const ui::Rect& frame, ui::Size itemSize, double minimumLineSpacing,
                                   CellFactory cellFactory, const std::string& cellIdentifier)
    : ui::View(frame) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(minimumLineSpacing);
    layout->setItemSize(itemSize);
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    collectionView_ = std::make_shared<ui::CollectionView>(bounds(), layout);
    if (!cellFactory) {
        cellFactory = [] { return std::make_shared<RQAutoScrollViewCell>(); };
        cellIdentifier_ = RQIdentifier<RQAutoScrollViewCell>();
    } else {
        cellIdentifier_ = cellIdentifier;
    }
    collectionView_->registerCell(cellIdentifier_, [cellFactory] { return cellFactory(); });
    collectionView_->setScrollsToTop(false);
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setPagingEnabled(true);
    addSubview(collectionView_);
    pageControl_ = std::make_shared<ui::PageControl>(
        ui::Rect(0, frame.size.height - kPageControlHeight, frame.size.width, kPageControlHeight));
    pageControl_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { pageControlTapped(); });
    pageControl_->setPageIndicatorTintColor(theme::carouselDot());
    pageControl_->setCurrentPageIndicatorTintColor(ui::Color::white());
    // Which page shows, of how many: the keyboard stops at it after the page, so a screen reader reads it.
    ui::setAccessibilityTraits(*pageControl_, ui::AccessibilityTraitSummaryElement);
    addSubview(pageControl_);
}

// The timer must not outlive the strip it moves, and the strip must not be asked about after it is gone.
RQAutoScrollView::~RQAutoScrollView() {
    stopTimer();
}

namespace {

// Whether two lists name the same pictures in the same order (a screen's data come again unchanged: from its
// cache, then from the server).
bool sameEntries(const RQAutoScrollView::Items& a, const RQAutoScrollView::Items& b) {
    // An empty list, a null entry or an entry without a url never counts as the same, so such a
    // list is loaded again.
    return !a.empty() && std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x && y && !x->url.empty() && x->url == y->url && x->title == y->title;
    });
}

}  // namespace

void RQAutoScrollView::setImageItems(Items items) {
    // The same pictures again leave the strip as it is; with the focus on one of its pages, new pictures
    // keep the page it shows where the new list reaches it, so that the focus is not turned away.
    const bool same = sameEntries(imageItems_, items);
    // The comparison comes first, since this replaces the old list. The new objects are kept even
    // when they match, so a tap reports the current ones.
    imageItems_ = std::move(items);
    if (same) return;
    // With focus on index 4 and a new list of three, the strip shows index 2; an empty list gives
    // -1, which is raised to 0 below.
    const std::int64_t shown = holdsKeyboardFocus() ? std::min(currentIndex_, count() - 1) : 0;
    std::vector<std::string> urls;
    for (const auto& item : imageItems_) {
        if (item && !item->url.empty() && core::Url::parse(item->url)) urls.push_back(item->url);
    }
    if (!urls.empty()) net::ImagePrefetcher::shared().prefetch(urls);
    pageControl_->setNumberOfPages(count());
    currentIndex_ = std::max<std::int64_t>(shown, 0);
    pageControl_->setCurrentPage(currentIndex_);
    pageControl_->setHidden(count() < 2);
    collectionView_->reloadData();
    scrollMid(currentIndex_);
}

void RQAutoScrollView::setAutoScrolling(bool autoScrolling) {
    autoScrolling_ = autoScrolling;
    if (autoScrolling) {
        setupTimer();
    } else {
        stopTimer();
    }
}

void RQAutoScrollView::setupTimer() {
    // Stopping first keeps a single timer, however often this is called.
    stopTimer();
    if (imageItems_.empty()) return;
    // The timer holds the strip weakly: a strip that goes away takes its timer with it.
    std::weak_ptr<ui::View> weak = sharedFromThis();
    timer_ = core::Timer::scheduled(switchTimeInterval_, true, [weak](core::Timer& timer) {
        auto strong = weak.lock();
        if (!strong) {
            timer.invalidate();
            return;
        }
        static_cast<RQAutoScrollView&>(*strong).timerRunAction();
    });
}

void RQAutoScrollView::stopTimer() {
    if (timer_ && timer_->isValid()) timer_->invalidate();
    timer_.reset();
}

void RQAutoScrollView::timerRunAction() {
    if (count() < 2) {
        stopTimer();
        return;
    }
    // A page the keyboard's or a reader's focus is on stays in sight (a reader reads the page that shows);
    // the strip moves on at the first tick after the focus left it.
    if (holdsKeyboardFocus()) return;
    // Jumps home first, then turns one page. With three pictures, row 1 leads to row 2 of the home
    // section, and row 2 to row 0 of the next section, from which the following tick jumps home
    // again.
    const ui::IndexPath r = resetIndexPath();
    ui::IndexPath target(r.section, r.row + 1);
    if (r.row + 1 == count()) target = ui::IndexPath(std::min(r.section + 1, kSectionCount - 1), 0);
    // Set after the jump home and before the animated scroll, so that only focus seen during the
    // turn itself is recorded.
    turning_ = true;
    focusDuringTurn_.reset();
    collectionView_->scrollToItem(target, ui::CollectionView::ScrollPosition::Left, true);
}

void RQAutoScrollView::scrollMid(std::int64_t index) {
    turning_ = false;
    // A single picture has only one section, so the home section may not exist.
    if (count() < 2) return;
    collectionView_->scrollToItem(ui::IndexPath(kHomeSection, index),
                                  ui::CollectionView::ScrollPosition::None, false);
}

ui::IndexPath RQAutoScrollView::resetIndexPath() {
    const auto visible = collectionView_->indexPathsForVisibleItems();
    // The row alone says which picture shows, so moving to the same row in the home section
    // changes nothing in sight.
    const std::int64_t item = visible.empty() ? 0 : visible.back().row;
    const ui::IndexPath path(kHomeSection, item);
    collectionView_->scrollToItem(path, ui::CollectionView::ScrollPosition::Left, false);
    return path;
}

void RQAutoScrollView::pageControlTapped() {
    currentIndex_ = pageControl_->currentPage();
    scrollMid(currentIndex_);
}

std::int64_t RQAutoScrollView::numberOfSections(ui::CollectionView&) {
    if (imageItems_.empty()) return 0;
    return count() == 1 ? 1 : kSectionCount;
}

std::int64_t RQAutoScrollView::numberOfItems(ui::CollectionView&, std::int64_t) {
    return count();
}

std::shared_ptr<ui::CollectionViewCell> RQAutoScrollView::cellForItem(ui::CollectionView& view,
                                                                      const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<RQAutoScrollViewCell>(view.dequeueReusableCell(cellIdentifier_, path));
    if (!cell) return std::make_shared<RQAutoScrollViewCell>();
    if (path.row == currentIndex_) cell->setSelected(true);
    const auto& item = imageItems_[static_cast<std::size_t>(path.row)];
    cell->setImageItem(item, placeHolder_);
    return cell;
}

void RQAutoScrollView::didSelectItem(ui::CollectionView&, const ui::IndexPath& path) {
    currentIndex_ = path.row;
    // The section is ignored: each one repeats the same list, so the row is the index in
    // imageItems_.
    if (itemSelectedBlock_) itemSelectedBlock_(imageItems_[static_cast<std::size_t>(path.row)]);
}

void RQAutoScrollView::scrollViewDidScroll(ui::ScrollView& view) {
    if (imageItems_.empty()) return;
    if (turning_) {
        // A scroll step that finds no focused page leaves the one noted earlier in place.
        if (auto page = focusedPage()) focusDuringTurn_ = page;
    }
    const double width = view.bounds().size.width;
    if (width <= 0) return;
    // Adding 0.5 rounds to the nearest page. With a view 320 wide and an offset of 1600 the
    // position is 5.5 and the page 5, which for three pictures is index 2. This relies on pages as
    // wide as the view.
    const double position = view.contentOffset().x / width + 0.5;
    // Pulling past the left end can make the position negative; it counts as page 0, since
    // converting -1 or less to unsigned is undefined.
    const auto page = position > 0 ? static_cast<std::uint64_t>(position) : 0;
    const auto index = static_cast<std::int64_t>(page % static_cast<std::uint64_t>(count()));
    if (index != currentIndex_) {
        currentIndex_ = index;
        pageControl_->setCurrentPage(index);
    }
}

void RQAutoScrollView::scrollViewWillBeginDragging(ui::ScrollView&) {
    // The finger takes over: focus is no longer noted for a turn, and the timer must not move the
    // strip meanwhile.
    turning_ = false;
    stopTimer();
}

void RQAutoScrollView::scrollViewDidEndDragging(ui::ScrollView&, bool) {
    setupTimer();
}

void RQAutoScrollView::scrollViewDidEndDecelerating(ui::ScrollView&) {
    // Replaces a timer already running, so the interval counts from the moment the strip comes to
    // rest.
    if (autoScrolling_) setupTimer();
}

std::optional<ui::IndexPath> RQAutoScrollView::focusedPage() const {
    if (!holdsKeyboardFocus()) return std::nullopt;
    for (const auto& cell : collectionView_->visibleCells()) {
        if (cell->holdsKeyboardFocus()) return collectionView_->indexPathForCell(*cell);
    }
    return std::nullopt;
}

void RQAutoScrollView::scrollViewDidEndScrollingAnimation(ui::ScrollView&) {
    // Copied and cleared before the scroll below, so that its own scroll events are not taken for
    // part of a turn.
    const auto page = focusDuringTurn_;
    turning_ = false;
    focusDuringTurn_.reset();
    if (page && holdsKeyboardFocus())
        collectionView_->scrollToItem(*page, ui::CollectionView::ScrollPosition::Left, false);
}

void RQAutoScrollView::willMoveToSuperview(ui::View* newSuperview) {
    ui::View::willMoveToSuperview(newSuperview);
    // A null superview means the strip is being removed; setAutoScrolling(true) starts the timer
    // again once it is back.
    if (!newSuperview) stopTimer();
}
