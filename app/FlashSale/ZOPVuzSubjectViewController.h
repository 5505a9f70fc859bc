/*
 * Declares the page for one topic, which serves as collection controller and goods-tile delegate
 * at once. The opener sets the topic id before the view loads; loadData() then fetches, and
 * answered() stores the goods, the partner and the topic that the collection overrides read. The
 * widgets are created in createView(), so the reference accessors must wait until the view has
 * loaded.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/FlashSale/ZOPFBIGoodsTileDelegate.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseCollectionViewController.h"
#include "app/Foundation/ZOPLatestRequest.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Shared/ZOPShopCarButton.h"

class ZOPBanner;
class ZOPPartner;
class ZOPTeam;

// A topic of the flash-sale shop: its picture (and sub-title) over its goods, one per row or two per row as
// the topic asks. Goods go into the cart from their tiles; the floating cart button, fixed at the lower left
// while the goods scroll, opens the cart.
class ZOPVuzSubjectViewController : public ZOPBaseCollectionViewController, public ZOPFBIGoodsTileDelegate {
  public:
    static constexpr const char* kClassName = "ZOPVuzSubjectViewController";
    static constexpr double kCartMargin = 10.0;

    ZOPVuzSubjectViewController();
    ~ZOPVuzSubjectViewController() override;

    // Stores the id without fetching. A change after the view has loaded shows up only at the next
    // loadData().
    void setTopicId(std::int64_t topicId) { topicId_ = topicId; }
    std::int64_t topicId() const { return topicId_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void loadData();
    void goToShopCar();

    // The collection.
    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&,
                                                        const ui::IndexPath& path) override;
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(
        ui::CollectionView&, const std::string& kind, const ui::IndexPath& path) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::CollectionViewLayout&,
                                        const ui::IndexPath& path) override;
    std::optional<ui::EdgeInsets> insetForSection(ui::CollectionView&, ui::CollectionViewLayout&,
                                                  std::int64_t section) override;
    std::optional<ui::Size> referenceSizeForHeader(ui::CollectionView&, ui::CollectionViewLayout&,
                                                   std::int64_t section) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView&) override;

    // Refers to the live list, which each answer clears and may refill, so positions and iterators
    // must not be kept across a load.
    const std::vector<std::shared_ptr<ZOPTeam>>& datasource() const { return datasource_; }
    // Null before the first good answer, and again when a good answer lacks a usable partner;
    // topic() follows the same rule.
    const std::shared_ptr<ZOPPartner>& partner() const { return partner_; }
    const std::shared_ptr<ZOPBanner>& topic() const { return topic_; }
    const ZOPNetAPIManager::Task& request() const { return request_.task(); }
    ZOPShopCarButton& shopCarButton() const { return *shopCarButton_; }
    ZOPRefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }
    // The goods layout of the answer's topic (2 before any answer).
    std::int64_t displayType() const;

  protected:
    // Reads the member at each call, so after a reload the hook returns the new partner rather
    // than the one known when a tile was made.
    std::shared_ptr<ZOPPartner> cartPartner() const override { return partner_; }
    ZOPShopCarButton* cartButton() const override { return shopCarButton_.get(); }

  private:
    void createView();
    void answered(const nlohmann::json& data, const ZOPNetAPIManager::Error& error);
    void placeShopCarButton();

    std::int64_t topicId_ = 0;
    // Holds no null entries. When there is a partner, its own team list points to the same
    // objects, so a change made to a team through one list is seen through the other.
    std::vector<std::shared_ptr<ZOPTeam>> datasource_;
    std::shared_ptr<ZOPPartner> partner_;
    std::shared_ptr<ZOPBanner> topic_;
    // Built from the inherited bag(), which exists by now because bases are constructed before
    // members.
    ZOPLatestRequest request_{bag()};
    std::shared_ptr<ZOPShopCarButton> shopCarButton_;
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
};
