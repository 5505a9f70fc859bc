#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Foundation/Widgets/ZKSegment.h"
#include "app/Foundation/Widgets/ZKSegmentItem.h"
#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Goods/Public/ZOPFBIGroupListTeamViewDelegate.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPHongBao;
class ZOPHongBaoView;
class ZOPPartner;
class ZOPShopCarButton;
class ZOPShopCarPartner;
class ZOPShopCarTeam;
class ZOPTeam;

// A shop and its goods: a header with the shop's picture, name, hours and address (and its coupon to claim),
// then the goods as rows of tiles, two across. A shop with shelves shows one row per shelf under a bar of the
// shelves' names that stays pinned at the top and follows the scrolling; any other shop shows all its goods
// in one row. A shop that sells through the cart has the cart bar and the cart button at the bottom. Opened
// with a shop id (the "partner" route, the item page) or a shop from a list; it loads the shop every time.
class ZOPPartnerViewController : public ZOPBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ZOPFBIGroupListTeamViewDelegate {
  public:
    static constexpr const char* kClassName = "ZOPPartnerViewController";
    static constexpr const char* kCategoryEvent = "kUMToHomeCategoryNav";
    static constexpr const char* kClaimEvent = "kUMGetHongbaoInStore";
    static constexpr const char* kContactEvent = "kUMContactStore";
    static constexpr const char* kCallEvent = "kUMContactStoreToCall";
    static constexpr const char* kApproachEvent = "kUMContactStoreToApproach";
    static constexpr double kHeaderHeight = 110.0;
    static constexpr double kSegmentHeight = 44.0;
    static constexpr double kPlainSectionHeader = 0.01;
    static constexpr double kBarHeight = 49.0;
    static constexpr double kCartButtonMargin = 10.0;
    static constexpr double kBarTextLeft = 74.0;

    ZOPPartnerViewController();
    ~ZOPPartnerViewController() override;

    // The id set, else the shown shop's.
    std::int64_t partnerId() const;
    void setPartnerId(std::int64_t partnerId) { partnerId_ = partnerId; }
    const std::shared_ptr<ZOPPartner>& partner() const { return partner_; }
    // Stores the shop and, once the page's views exist, fills them.
    void setPartner(std::shared_ptr<ZOPPartner> partner);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void createView();
    // Loads the shop with its shelves; a new load cancels the one still running.
    void loadData();
    // Moves the shelf bar to the shelf of the first visible row: only by one shelf at a time, unless
    // `switcherUpdate`.
    void updateSegmentSelectIndexWithScrollView(ui::ScrollView& scrollView, bool switcherUpdate);

    // Tiles.
    void groupListTeamViewTapWithTeam(const std::shared_ptr<ZOPTeam>& team) override;
    void addShopCar(const std::shared_ptr<ZOPTeam>& team, ui::Point joinBtnPoint, ui::View& view) override;

    // The cart bar, the coupon and the contact sheet.
    // The bar's text for a change of the cart; a line of another shop changes nothing (none: any change).
    void onShopCarChangeNotify(const ZOPShopCarTeam* line);
    // The cart's entry of the shop, or a new empty one outside the cart.
    std::shared_ptr<ZOPShopCarPartner> shopCarPartner() const;
    void goToShopCar();
    void loadHongbao();
    // One ticket at most: a new coupon replaces the ticket, none takes it away.
    void setHongbao(std::shared_ptr<ZOPHongBao> hongbao);
    void tapHongbao();
    void receive();
    void hudWithSuccess(bool success);
    void contactPartner();

    // The table.
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t section) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidScrollToTop(ui::ScrollView& scrollView) override;

    ui::TableView& tableView() const { return *tableView_; }
    ui::View& bgView() const { return *bgView_; }
    ui::ImageView& imageV() const { return *imageV_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::Label& timeL() const { return *timeL_; }
    ui::Label& adressL() const { return *adressL_; }
    ui::View& spaceView() const { return *spaceView_; }
    const std::shared_ptr<ZKSegment>& segment() const { return segment_; }
    const std::vector<std::shared_ptr<ZKSegmentItem>>& segmenntsArr() const { return segmenntsArr_; }
    ZOPRefreshHeader& refreshHeader() const { return *refreshHeader_; }
    ZOPRefershFooter& refreshFooter() const { return *refreshFooter_; }
    ui::View& bottomView() const { return *bottomView_; }
    ui::Label& bottomLabel() const { return *bottomLabel_; }
    ZOPShopCarButton& shopCarButton() const { return *shopCarButton_; }
    const std::shared_ptr<ZOPHongBao>& hongbao() const { return hongbao_; }
    const std::shared_ptr<ZOPHongBaoView>& hongbaoView() const { return hongbaoView_; }

  private:
    bool hasShelves() const;
    std::int64_t categoryCount() const;
    const std::vector<std::shared_ptr<ZOPTeam>>& teamsOfRow(std::int64_t row) const;
    void showPartner();
    void createBottomView();
    void installHeader();
    void observeNotifications();
    void segmentClicked(std::int64_t index);

    std::int64_t partnerId_ = 0;
    std::shared_ptr<ZOPPartner> partner_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> bgView_;
    std::shared_ptr<ui::ImageView> imageV_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Label> timeL_;
    std::shared_ptr<ui::Label> adressL_;
    std::shared_ptr<ui::View> spaceView_;
    std::shared_ptr<ZKSegment> segment_;
    std::vector<std::shared_ptr<ZKSegmentItem>> segmenntsArr_;
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
    std::shared_ptr<ZOPRefershFooter> refreshFooter_;
    std::shared_ptr<ui::View> bottomView_;
    std::shared_ptr<ui::Label> bottomLabel_;
    std::shared_ptr<ZOPShopCarButton> shopCarButton_;
    std::shared_ptr<ZOPHongBao> hongbao_;
    std::shared_ptr<ZOPHongBaoView> hongbaoView_;
    ZOPNetAPIManager::Task request_;
    ZOPNetAPIManager::Task request1_;
    std::uint64_t loadNumber_ = 0;
};
