#pragma once

#include <any>
#include <memory>
#include <vector>

#include "app/Home/ZOPBannerList.h"
#include "app/Shared/ZOPHomeBaseCell.h"

// The to-home block of the nearby tab: with an odd number of entries the first gets a full-width tile, the
// others go two to a row in half-width tiles from the shared pool, with hairlines between them. A tile tap is
// a banner tap.
class ZOPHomeToHomeCell : public ZOPHomeTypedCell<ZOPBannerList> {
  public:
    static constexpr const char* kClassName = "ZOPHomeToHomeCell";

    explicit ZOPHomeToHomeCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // 100 + 80 (n - 1) / 2 for an odd count n, 40 n + 0.5 for an even one.
    static double RQCellHeightWithModel(const std::any& model);
    static double heightForCount(std::size_t count);

    void setDelegate(ZOPHomeBaseCellDelegate* delegate) override;
    void createViewBanners(const std::vector<std::shared_ptr<ZOPBanner>>& banners, double top);

    const ZOPBannerList& banners() const { return banners_; }
    const std::vector<std::shared_ptr<ui::View>>& subOpViews() const { return subOpViews_; }

  protected:
    void show(const ZOPBannerList& banners) override;

  private:
    void add(std::shared_ptr<ui::View> view);

    ZOPBannerList banners_;
    std::vector<std::shared_ptr<ui::View>> subOpViews_;
};
