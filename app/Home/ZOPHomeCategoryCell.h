#pragma once

#include <any>
#include <memory>

#include "app/Home/ZOPBannerList.h"
#include "app/Shared/ZOPHomeBaseCell.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDataSource.h"
#include "platform/ui/lists/CollectionViewDelegate.h"

// The sideways strip of flash-sale category tiles on the home tab, laid out for a 375-point screen and scaled
// to the screen's width. A tile tap is reported as a banner tap.
class ZOPHomeCategoryCell : public ZOPHomeTypedCell<ZOPBannerList>,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPHomeCategoryCell";

    explicit ZOPHomeCategoryCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // ceil(W / 375 * 100), whatever the model.
    static double RQCellHeightWithModel(const std::any& model);
    // The tile size: ceil(150 k) x ceil(80 k) with k = W / 375.
    static ui::Size itemSize();

    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&,
                                                        const ui::IndexPath& path) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override;

    ui::CollectionView& collectionView() const { return *collectionView_; }
    const ZOPBannerList& vuzCategories() const { return vuzCategories_; }

  protected:
    void show(const ZOPBannerList& list) override;

  private:
    std::shared_ptr<ui::CollectionView> collectionView_;
    ZOPBannerList vuzCategories_;
};
