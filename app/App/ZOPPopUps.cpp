/*
 * Connects the overlay seam to the two real views, so that code asking for a share sheet or a
 * notice card needs neither class. Each request builds a new view.
 */
#include "app/App/ZOPPopUps.h"

#include <memory>
#include <utility>

#include "app/App/ZOPPopNoticeView.h"
#include "app/App/ZOPShareView.h"
#include "app/Shared/ZOPOverlayViews.h"

void installPopUps() {
    ZOPOverlayViews::setShareSheet([](const ZOPOverlayViews::Share& share) {
        auto sheet = ZOPShareView::shareView();
        sheet->setIsHongbao(share.isHongbao);
        sheet->setWebpageUrl(share.webpageUrl);
        sheet->setTitle(share.title);
        sheet->setDesc(share.desc);
        sheet->setThumbImageUrl(share.thumbImageUrl);
        // All values must be in place before show(), which lays out the buttons from this list.
        sheet->setDatasource({share.datasource.begin(), share.datasource.end()});
        sheet->show();
    });
    ZOPOverlayViews::setNoticeCard(
        [](const std::string& image, const std::string& title, std::function<void()> complete) {
            // The pointer made here ends with the statement; show() gives the card to the window.
            std::make_shared<ZOPPopNoticeView>(image, title, std::move(complete))->show();
        });
}
