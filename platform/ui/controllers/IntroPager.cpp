/*
 * Builds a sideways paging scroll view with one image view per page, a dot row over it and, when a
 * title was given, an invisible button on the last page. loadView creates the views without frames
 * for the pages; viewDidLayoutSubviews then places them from the current width, so a resize only
 * needs another layout. The scroll offset is the single source for the current page: the dots, the
 * spoken name and the tap check all derive from it. Background taps and the button both end in
 * tapped(), which hands control to the callback.
 */
#include "platform/ui/controllers/IntroPager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"

namespace ui {

namespace {
constexpr double kPageControlHeight = 37.0;
constexpr double kPageControlBottom = 20.0;
const Color kPageDotColor = Color::rgb255(73, 77, 80, 0.3);
const Color kCurrentDotColor = Color::rgb255(255, 120, 0);
}  // namespace

bool IntroPager::shouldShow() {
    auto& defaults = core::UserDefaults::standard();
    const std::string& build = core::Bundle::main().buildNumber();
    if (defaults.string(kShownVersionKey) == build) {
        return false;
    }
    defaults.set(kShownVersionKey, build);
    return true;
}

IntroPager::IntroPager(std::vector<Image> pages, std::function<void()> enter)
    : pages_(std::move(pages)), enter_(std::move(enter)) {}

IntroPager::~IntroPager() = default;

void IntroPager::setEnterButton(std::string title, const Rect& area) {
    enterTitle_ = std::move(title);
    enterArea_ = area;
}

void IntroPager::loadView() {
    ViewController::loadView();
    const std::shared_ptr<View>& root = view();
    root->setBackgroundColor(Color::white());
    scrollView_ = std::make_shared<ScrollView>(root->bounds());
    scrollView_->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setScrollsToTop(false);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        auto imageView = std::make_shared<ImageView>(pages_[i]);
        imageView->setContentMode(ContentMode::ScaleAspectFill);
        imageView->setClipsToBounds(true);
        // The texts may be fewer than the pages; a page without one gets no label.
        if (i < pageTexts_.size()) setAccessibilityLabel(*imageView, pageTexts_[i]);
        scrollView_->addSubview(imageView);
    }
    if (!enterTitle_.empty() && !pages_.empty()) {
        // Drawn by the picture: the button itself shows nothing.
        enterButton_ = std::make_shared<Button>();
        setAccessibilityLabel(*enterButton_, enterTitle_);
        enterButton_->addAction(TouchUpInside, [this](Control&) { tapped(); });
        scrollView_->addSubview(enterButton_);
    }
    scrollView_->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { tapped(); }));
    // Scroll events can arrive before the dots exist, since pageControl_ is created further down,
    // hence the null check.
    scrollView_->addScrollObserver([this](ScrollView&, ScrollView::ScrollEvent) {
        if (pageControl_) {
            pageControl_->setCurrentPage(currentPage());
        }
        nameAfterCurrentPage();
    });
    // No scroll has happened yet, so the first page is named by hand.
    nameAfterCurrentPage();
    root->addSubview(scrollView_);
    pageControl_ = std::make_shared<PageControl>();
    pageControl_->setNumberOfPages(static_cast<std::int64_t>(pages_.size()));
    pageControl_->setHidesForSinglePage(true);
    // Which page shows, of how many: the keyboard stops at it, so a screen reader reads it.
    setAccessibilityTraits(*pageControl_, AccessibilityTraitSummaryElement);
    // The pages are light: dark dots, the current one in the warm accent, stand out on them.
    pageControl_->setPageIndicatorTintColor(kPageDotColor);
    pageControl_->setCurrentPageIndicatorTintColor(kCurrentDotColor);
    pageControl_->setUserInteractionEnabled(false);
    root->addSubview(pageControl_);
}

void IntroPager::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    const Rect b = view()->bounds();
    scrollView_->setFrame(b);
    const auto& pages = scrollView_->subviews();
    std::size_t index = 0;
    for (const auto& page : pages) {
        // The scroll view also holds the enter button, so only image views count as pages and
        // advance the index.
        if (dynamic_cast<ImageView*>(page.get()) != nullptr) {
            page->setFrame(Rect(b.width() * static_cast<double>(index++), 0, b.width(), b.height()));
        }
    }
    if (enterButton_) {
        // The button exists only when there are pages, so the subtraction cannot wrap. With three
        // pages 375 wide the last one starts at 750, and an area x of 0.2 puts the button at 825.
        const double lastPage = b.width() * static_cast<double>(pages_.size() - 1);
        enterButton_->setFrame(Rect(lastPage + enterArea_.x() * b.width(), enterArea_.y() * b.height(),
                                    enterArea_.width() * b.width(), enterArea_.height() * b.height()));
    }
    scrollView_->setContentSize(Size(b.width() * static_cast<double>(pages_.size()), b.height()));
    pageControl_->setFrame(
        Rect(0, b.height() - kPageControlBottom - kPageControlHeight, b.width(), kPageControlHeight));
}

std::int64_t IntroPager::currentPage() const {
    if (!scrollView_ || scrollView_->bounds().width() <= 0) {
        return 0;
    }
    // Rounds to the nearer page: an offset of 200 at width 375 is 0.53, so page 1 counts as
    // current from just past the middle of the turn.
    return static_cast<std::int64_t>(
        std::lround(scrollView_->contentOffset().x / scrollView_->bounds().width()));
}

void IntroPager::nameAfterCurrentPage() {
    // The pages' view is named by the page it shows, so that a screen reader says where a page turn led.
    const auto page = static_cast<std::size_t>(std::max<std::int64_t>(currentPage(), 0));
    if (page < pageTexts_.size()) setAccessibilityLabel(*scrollView_, pageTexts_[page]);
}

void IntroPager::tapped() {
    if (pages_.empty() || currentPage() != static_cast<std::int64_t>(pages_.size()) - 1 || !enter_) {
        return;
    }
    // The callback moves to a local first: a second tap, or one made from inside the call, finds
    // enter_ empty, and the callable stays alive even if the call destroys this pager.
    auto enter = std::move(enter_);
    enter_ = nullptr;
    enter();
}

}  // namespace ui
