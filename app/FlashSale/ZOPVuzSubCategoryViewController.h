/*
 * Declares a page that acts as its own data source, layout delegate, picker delegate and
 * goods-tile delegate, so the collection, the picker and the tiles all report back to one object.
 * The opener first stores ids or category objects through plain setters; the two request members
 * then keep the two kinds of call apart. The category objects and the partner are the shared
 * state: the collection methods answer by section and row, and the cart hooks hand out the
 * partner. Widgets are held by pointers that start out null, so accessors returning references are
 * usable only once the page has built its views.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FlashSale/ZOPFBICategoryBar.h"
#include "app/FlashSale/ZOPFBICategorySelectedViewDelegate.h"
#include "app/FlashSale/ZOPFBIGoodsTileDelegate.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"

// Forward declarations are enough here, as this header holds these types through shared_ptr and
// never looks inside them. Code that reads their members has to include the model headers.
class ZOPCategory;
class ZOPPartner;
class ZOPTeam;

// All goods of one second-level category of the flash-sale shop: a head row with the menu button (the
// category picker) and a segment of its third-level categories over one goods section per third level.
// Scrolling moves the segment; a segment tap scrolls to its section. Choosing another second level in the
// picker re-targets this same page. The opener gives the top category (or its id) and the second-level id (0:
// the top category's first child); the page completes the pair with at most one call of each kind.
class ZOPVuzSubCategoryViewController : public ZOPBaseViewController,
                                        public ui::CollectionViewDataSource,
                                        public ui::CollectionViewDelegateFlowLayout,
                                        public ZOPFBICategorySelectedViewDelegate,
                                        public ZOPFBIGoodsTileDelegate {
  public:
    static constexpr const char* kClassName = "ZOPVuzSubCategoryViewController";
    static constexpr const char* kThirdLevelEvent = "kUMFBICategoryNavIII";
    static constexpr const char* kCartEvent = "kUMFBIShoppingCart";
    static constexpr const char* kFromPage = "VUZPage";
    static constexpr double kLineSpacing = 12.0;
    static constexpr double kCartMargin = 10.0;

    ZOPVuzSubCategoryViewController();
    ~ZOPVuzSubCategoryViewController() override;

    // Only stores the id; it starts no request and leaves topCategory_ untouched. The other inline
    // setters work the same way, so calling one on a page already on screen changes nothing
    // visible by itself.
    void setTopCategoryId(std::int64_t id) { topCategoryId_ = id; }
    std::int64_t topCategoryId() const { return topCategoryId_; }
    // Taken by value and moved in, so the page shares ownership with the opener. A null pointer is
    // accepted and clears the stored category.
    void setTopCategory(std::shared_ptr<ZOPCategory> category) { topCategory_ = std::move(category); }
    const std::shared_ptr<ZOPCategory>& topCategory() const { return topCategory_; }
    void setCategoryId(std::int64_t id) { categoryId_ = id; }
    std::int64_t categoryId() const { return categoryId_; }
    void setSubCategoryId(std::int64_t id) { subCategoryId_ = id; }
    std::int64_t subCategoryId() const { return subCategoryId_; }
    // Rebuilds the head row and reloads the goods.
    void setCategory(std::shared_ptr<ZOPCategory> category);
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    // Null until a partner has been stored, so callers have to check before reading through it.
    const std::shared_ptr<ZOPPartner>& partner() const { return partner_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void loadData();
    void loadTopCategory();
    void chooseCategory();
    void goToShopCar();
    void scrollToTopOfSection(std::int64_t section, bool animated);
    // Where a section begins (none for a section that is not there).
    std::optional<ui::Rect> frameForHeaderForSection(std::int64_t section);
    void updateSegmentSelectIndexWithScrollView(ui::ScrollView& scrollView, bool switcherUpdate);

    // The spelling of this name is fixed by the delegate interface: override makes the compiler
    // reject a change made here alone. The pointers arrive by const reference, so keeping a
    // category past the call takes a copy of its pointer.
    void selecetCategoryWithTopCategory(const std::shared_ptr<ZOPCategory>& topCategory,
                                        const std::shared_ptr<ZOPCategory>& category,
                                        const std::shared_ptr<ZOPCategory>& subCategory) override;

    // The goods.
    std::int64_t numberOfSections(ui::CollectionView&) override;
    // Counts the goods of one third-level category, not of the whole page, because each section
    // stands for one such category.
    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&,
                                                        const ui::IndexPath& path) override;
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(
        ui::CollectionView&, const std::string& kind, const ui::IndexPath& path) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::CollectionViewLayout&,
                                        const ui::IndexPath& path) override;
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, ui::CollectionViewLayout&,
                                                  std::int64_t section) override;
    std::optional<double> minimumLineSpacingForSection(ui::CollectionView&, ui::CollectionViewLayout&,
                                                       std::int64_t section) override;
    std::optional<ui::Size> referenceSizeForHeader(ui::CollectionView&, ui::CollectionViewLayout&,
                                                   std::int64_t section) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidScrollToTop(ui::ScrollView& scrollView) override;

    // Dereferences headBar_, so the head row must exist. The two accessors after it test the
    // pointer and return null instead; their callers must check the result.
    ui::View& headView() const { return *headBar_; }
    ui::Button* menuButton() const { return headBar_ ? headBar_->menuButton() : nullptr; }
    ZKSegment* segment() const { return headBar_ ? headBar_->segment() : nullptr; }
    ui::CollectionView& collectionView() const { return *collectionView_; }
    ZOPShopCarButton& shopCarButton() const { return *shopCarButton_; }
    ZOPRefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }

  protected:
    std::shared_ptr<ZOPPartner> cartPartner() const override { return partner_; }
    // A non-owning pointer that may be null before the button is made. The page keeps ownership,
    // so the result must not be deleted or kept beyond the page's life.
    ZOPShopCarButton* cartButton() const override { return shopCarButton_.get(); }

  private:
    void setupView();
    void categoryAnswered(const nlohmann::json& data, const ZOPNetAPIManager::Error& error);
    std::shared_ptr<ZOPCategory> child(std::int64_t section) const;
    std::shared_ptr<ZOPTeam> teamAt(const ui::IndexPath& path) const;

    // Ids and objects are kept side by side because the opener may know just one of the two. 0 and
    // null are the starting values.
    std::int64_t topCategoryId_ = 0;
    std::shared_ptr<ZOPCategory> topCategory_;
    std::int64_t categoryId_ = 0;
    std::int64_t subCategoryId_ = 0;
    std::shared_ptr<ZOPCategory> category_;
    std::shared_ptr<ZOPPartner> partner_;
    // bag() is inherited, and base classes are constructed before members, so it is ready when
    // these two initializers run.
    ZOPLatestRequest request_{bag()};
    ZOPLatestRequest topCategoryRequest_{bag()};
    std::shared_ptr<ZOPFBICategoryBar> headBar_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ZOPShopCarButton> shopCarButton_;
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
};
