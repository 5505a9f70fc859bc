/*
 * Rebuilds a grid of banner tiles and separator lines whenever a list is shown. An odd list gives
 * its first entry a full-width tile, so what createViewBanners receives from show is even and
 * fills complete rows. Every tile and line goes in through add, which records it so that the next
 * show can remove it. The row height is computed separately from the count and must follow the
 * same layout.
 */
#include "app/Home/ZOPHomeToHomeCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPHomeOperateBannerView.h"
#include "app/Home/ZOPHomeOperateView.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Screen.h"

ZOPHomeToHomeCell::ZOPHomeToHomeCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
}

double ZOPHomeToHomeCell::heightForCount(std::size_t count) {
    const double n = static_cast<double>(count);
    // Three entries give 100 + 80 * 2 / 2 = 180 and four give (320 + 1) / 2 = 160.5; the count is
    // a double so that the half point survives.
    if (count % 2 == 1)
        return ZOPHomeOperateBannerView::RQCellHeight() + ZOPHomeOperateView::RQCellHeight() * (n - 1) / 2;
    return (ZOPHomeOperateView::RQCellHeight() * n + 1) / 2;
}

double ZOPHomeToHomeCell::RQCellHeightWithModel(const std::any& model) {
    const auto* list = std::any_cast<ZOPBannerList>(&model);
    return heightForCount(list && *list ? (*list)->size() : 0);
}

void ZOPHomeToHomeCell::setDelegate(ZOPHomeBaseCellDelegate* delegate) {
    ZOPHomeBaseCell::setDelegate(delegate);
    for (const auto& view : subOpViews_) {
        // The list holds separator lines as well as tiles, and the cast passes over the lines.
        if (auto* tile = dynamic_cast<ZOPBaseBannerView*>(view.get())) tile->setDelegate(delegate);
    }
}

void ZOPHomeToHomeCell::add(std::shared_ptr<ui::View> view) {
    contentView().addSubview(view);
    // A view added to the content without being recorded here would stay behind at the next show.
    subOpViews_.push_back(std::move(view));
}

void ZOPHomeToHomeCell::show(const ZOPBannerList& banners) {
    banners_ = banners;
    // Half-width tiles go back to the pool as they leave.
    for (const auto& view : subOpViews_) view->removeFromSuperview();
    subOpViews_.clear();
    // A copy, so that removing the first entry below leaves the caller's list unchanged.
    std::vector<std::shared_ptr<ZOPBanner>> rest =
        banners ? *banners : std::vector<std::shared_ptr<ZOPBanner>>();
    double top = 0;
    if (rest.size() % 2 == 1) {
        auto tile = std::make_shared<ZOPHomeOperateBannerView>(ui::Point(0, 0));
        if (delegate()) tile->setDelegate(delegate());
        tile->setBanner(rest.front());
        add(tile);
        top = ZOPHomeOperateBannerView::RQCellHeight();
        // A single entry has no row beneath it and needs no line.
        if (rest.size() >= 3) {
            auto line = lineWithWidth(ui::Screen::bounds().width(), theme::hairline());
            setBottom(*line, top);
            add(line);
        }
        rest.erase(rest.begin());
    }
    if (!rest.empty()) createViewBanners(rest, top);
}

void ZOPHomeToHomeCell::createViewBanners(const std::vector<std::shared_ptr<ZOPBanner>>& banners,
                                          double top) {
    const double w = ui::Screen::bounds().width();
    const double tileHeight = ZOPHomeOperateView::RQCellHeight();
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const std::size_t column = i % 2;
        const std::size_t row = i / 2;
        // For five banners the remaining four start at top 100, so index 3 (column 1, row 1) goes
        // to x = w / 2, y = 100 + 80 = 180.
        auto tile = ZOPHomeOperateView::resuseOperateViewWithOrigin(
            ui::Point(static_cast<double>(column) * w / 2, top + static_cast<double>(row) * tileHeight));
        tile->setBanner(banners[i]);
        if (delegate()) tile->setDelegate(delegate());
        add(tile);
        if (column == 0) {
            auto line = lineWithHeight(tileHeight, theme::hairline());
            // Starts left of the middle, over the left tile, because the right tile is added later
            // with a white background and begins at w / 2.
            setOrigin(*line, ui::Point(w / 2 - 0.5 - theme::kHairline, tile->frame().minY()));
            add(line);
        } else if (i + 2 < banners.size()) {
            // Drawn only when another row follows: with four tiles, index 1 passes (3 < 4) and
            // index 3 does not (5 < 4).
            auto line = lineWithWidth(w, theme::hairline());
            setNoneCeilfBottom(*line, tile->frame().maxY());
            add(line);
        }
    }
}
