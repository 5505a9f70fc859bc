/*
 * Lays banner entries out in a paged scroll view and sizes the table row to match. The height
 * comes from the entry count alone, without a cell, so its cases must agree with the pager, dots
 * and bottom line that show positions. A new list makes show rebuild the entry views with the
 * current delegate, while setDelegate passes a later delegate on to views already made, so either
 * call can come first.
 */
#include "app/Home/ZOPHomeNavigationCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kRowHeight = 85.0;
constexpr double kPageControlHeight = 20.0;

std::size_t countOf(const ZOPBannerList& list) {
    return list ? list->size() : 0;
}

}  // namespace

ZOPHomeNavigationCell::ZOPHomeNavigationCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    const double width = ui::Screen::bounds().width();
    setSelectionStyle(SelectionStyle::None);
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, width, 2 * kRowHeight));
    scrollView_->setBackgroundColor(ui::Color::white());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(this);
    contentView().addSubview(scrollView_);
    pageControl_ = std::make_shared<ui::PageControl>(ui::Rect(0, 2 * kRowHeight, width, kPageControlHeight));
    pageControl_->setCurrentPageIndicatorTintColor(theme::yellow());
    pageControl_->setPageIndicatorTintColor(theme::disabledGrey());
    pageControl_->setHidden(true);
    contentView().addSubview(pageControl_);
    line_ = lineWithWidth(width, theme::hairline());
    contentView().addSubview(line_);
}

double ZOPHomeNavigationCell::heightForCount(std::size_t count) {
    // An empty list still gets the one-row height, 85 + 5 = 90. The results 90 and 180 equal the
    // pager heights in show, so change them together.
    if (count > kEntriesPerPage) return 2 * kRowHeight + kPageControlHeight;
    return count > kEntriesPerRow ? 2 * kRowHeight + 10 : kRowHeight + 5;
}

double ZOPHomeNavigationCell::RQCellHeightWithModel(const std::any& model) {
    // The pointer form of any_cast gives null for a model of another type instead of throwing, so
    // such a model is measured as an empty list.
    const auto* list = std::any_cast<ZOPBannerList>(&model);
    return heightForCount(list ? countOf(*list) : 0);
}

void ZOPHomeNavigationCell::setDelegate(ZOPHomeBaseCellDelegate* delegate) {
    ZOPHomeBaseCell::setDelegate(delegate);
    for (const auto& view : categoryViews_) view->setDelegate(delegate);
}

void ZOPHomeNavigationCell::show(const ZOPBannerList& list) {
    // The same list again keeps the entries as they are.
    if (homeNavs_ && homeNavs_ == list) return;
    homeNavs_ = list;
    for (const auto& view : categoryViews_) view->removeFromSuperview();
    categoryViews_.clear();

    const std::size_t count = countOf(list);
    const double width = ui::Screen::bounds().width();
    const double pagerHeight = count > kEntriesPerRow ? 180.0 : 90.0;
    setHeight(*scrollView_, pagerHeight);
    // Signed arithmetic keeps an empty list at one page, (0 - 1) / 8 + 1 = 1, where an unsigned 0
    // - 1 would wrap to a huge number. Eight entries give 7 / 8 + 1 = 1 page, nine give 8 / 8 + 1
    // = 2.
    const std::int64_t pages =
        (static_cast<std::int64_t>(count) - 1) / static_cast<std::int64_t>(kEntriesPerPage) + 1;
    if (count > kEntriesPerPage) {
        pageControl_->setHidden(false);
        pageControl_->setNumberOfPages(pages);
        pageControl_->setCurrentPage(0);
        // The pager ends at 180 here, and 10 more brings the line to 190, below the dots that
        // cover 170 to 190.
        setNoneCeilfBottom(*line_, bottom(*scrollView_) + 10);
    } else {
        pageControl_->setHidden(true);
        setNoneCeilfBottom(*line_, bottom(*scrollView_));
    }
    scrollView_->setContentSize(ui::Size(static_cast<double>(pages) * width, pagerHeight));
    scrollView_->setPagingEnabled(true);

    const double columnWidth = (width - 30) / 4;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t page = i / kEntriesPerPage;
        const std::size_t slot = i % kEntriesPerPage;
        // On a 375-point screen a column is 86.25 wide, so entry 13 (page 1, slot 5) lands at x =
        // 86.25 + 15 + 375 = 476.25, y = 85.
        const double x =
            static_cast<double>(slot % kEntriesPerRow) * columnWidth + 15 + static_cast<double>(page) * width;
        const double y = static_cast<double>(slot / kEntriesPerRow) * kRowHeight;
        auto view = std::make_shared<ZOPCategoryView>(ui::Rect(x, y, columnWidth, kRowHeight));
        view->setDelegate(delegate());
        view->setTag(static_cast<std::int64_t>(i));
        view->setHomeNav((*list)[i]);
        scrollView_->addSubview(view);
        categoryViews_.push_back(std::move(view));
    }
}

void ZOPHomeNavigationCell::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const double pageWidth = scrollView.bounds().width();
    if (pageWidth <= 0) return;
    // The cast drops the fraction, so going forward the dot changes only once the next page is
    // fully reached. The width check above avoids a division by zero.
    pageControl_->setCurrentPage(static_cast<std::int64_t>(scrollView.contentOffset().x / pageWidth));
}

void ZOPHomeNavigationCell::layoutSubviews() {
    ZOPHomeBaseCell::layoutSubviews();
    setCenterX(*pageControl_, ui::Screen::bounds().width() / 2);
}
