#pragma once

#include <any>
#include <memory>
#include <vector>

#include "app/Home/ZOPBannerList.h"
#include "app/Home/ZOPCategoryView.h"
#include "app/Shared/ZOPHomeBaseCell.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/ScrollViewDelegate.h"

// The navigation grid at the top of the home and nearby tabs: four entries to a row, two rows to a page,
// paged sideways with page dots from nine entries on.
class ZOPHomeNavigationCell : public ZOPHomeTypedCell<ZOPBannerList>, public ui::ScrollViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPHomeNavigationCell";
    static constexpr std::size_t kEntriesPerPage = 8;
    static constexpr std::size_t kEntriesPerRow = 4;

    explicit ZOPHomeNavigationCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // 90 for up to four entries, 180 for up to eight, 190 with page dots.
    static double RQCellHeightWithModel(const std::any& model);
    static double heightForCount(std::size_t count);

    void setDelegate(ZOPHomeBaseCellDelegate* delegate) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void layoutSubviews() override;

    ui::ScrollView& scrollView() const { return *scrollView_; }
    ui::PageControl& pageControl() const { return *pageControl_; }
    const std::vector<std::shared_ptr<ZOPCategoryView>>& CategoryViewsArray() const { return categoryViews_; }
    const ZOPBannerList& homeNavs() const { return homeNavs_; }
    ui::View& line() const { return *line_; }

  protected:
    void show(const ZOPBannerList& homeNavs) override;

  private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::vector<std::shared_ptr<ZOPCategoryView>> categoryViews_;
    ZOPBannerList homeNavs_;
    std::shared_ptr<ui::View> line_;
};
