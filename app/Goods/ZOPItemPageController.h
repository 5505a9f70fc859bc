#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQAutoScrollView.h"
#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Foundation/ZOPSectionModel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

class ZOPExpress;
class ZOPTeam;
namespace ui {
class NavigationController;
}

// What the item page and the group-buy item page share: the pictures as a carousel heading a grouped table of
// described rows, under a navigation bar that fades in while the table scrolls; a bottom bar that the page
// builds once its item is known; the failure of the item's load, shown in the rows' place while there is no
// item; and the change of the delivery address from the delivery row.
//
// A page builds its sections in updateDatasource() and hands them to setDatasource(); every section footer is
// 10 points high but the last one's (0.1), every header 0.1; a tap on a row runs the row's tap action.
class ZOPItemPageController : public ZOPBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
  public:
    // The bar starts to show above this offset and is opaque kBarFadeDistance further.
    static constexpr double kBarFadeStart = 100.0;
    static constexpr double kBarFadeDistance = 64.0;

    ~ZOPItemPageController() override;

    // The back button, a clear bar, the house background, then the table and its carousel.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The bottom bar (when there is one) at the view's bottom and the table above it.
    void viewDidLayoutSubviews() override;
    void willMoveToParentViewController(ui::ViewController* parent) override;

    // Rebuilds the sections from what the page holds and reloads the table.
    virtual void updateDatasource() = 0;

    // The delivery row: counts the switch, the sign-in gate first, then the list.
    void tapDeliveryAddress();
    // The delivery-address list with only its pick block.
    void changeExpress();
    // The address picked in the list: stored when the cart agrees and it is another one, then
    // expressChanged().
    void takeExpress(const ZOPExpress& express);
    // The bar's look for the table's offset.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    // The table.
    std::int64_t numberOfSections(ui::TableView&) override;
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t section) override;
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t section) override;
    // A row that does nothing on a tap is not selected.
    std::optional<ui::IndexPath> willSelectRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    const std::vector<std::shared_ptr<ZOPSectionModel>>& datasource() const { return datasource_; }
    ui::TableView& tableView() const { return *tableView_; }
    RQAutoScrollView& autoScrollView() const { return *autoScrollView_; }
    ui::Button& navBackButton() const { return *navBackButton_; }

  protected:
    // A section of the rows.
    static std::shared_ptr<ZOPSectionModel> section(std::vector<std::shared_ptr<ZOPCellModel>> rows);
    // The rows to show; none while the page has no item after its load failed.
    void setDatasource(std::vector<std::shared_ptr<ZOPSectionModel>> sections);
    // The page's item failed to load: while the page has no item, the failure's text stands below the
    // pictures in the rows' place (the list's error placeholder), rather than rows of an item it does not
    // have.
    void itemLoadFailed(const std::string& text);
    // Whether the page holds the item its rows show.
    virtual bool hasItem() const { return team_ != nullptr; }
    // The carousel shows these pictures and scrolls by itself.
    void showPictures(const std::vector<std::string>& urls, const std::string& itemTitle);
    // The bottom bar the page has built, or null.
    virtual ui::View* bottomBar() const = 0;
    // Whether the bar's alpha stops at 1 (else it grows on above kBarFadeStart + kBarFadeDistance).
    virtual bool capsBarAlpha() const { return true; }
    // A cell about to be shown.
    virtual void prepareCell(ui::TableViewCell&) {}
    // A new delivery address was stored.
    virtual void expressChanged() { updateDatasource(); }
    std::shared_ptr<ui::NavigationController> navigation();

    std::shared_ptr<ZOPTeam> team_;

  private:
    void createView();
    void restoreNavigationBar();

    std::vector<std::shared_ptr<ZOPSectionModel>> datasource_;
    bool loadFailed_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<RQAutoScrollView> autoScrollView_;
    std::shared_ptr<ui::Button> navBackButton_;
};
