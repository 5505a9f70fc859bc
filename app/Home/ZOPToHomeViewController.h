#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/ZOPBaseViewController.h"
#include "app/Home/ZOPPartnerCellDelegate.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Model/ZOPTohomeCategory.h"
#include "app/Shared/ZOPPartnerPages.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

class RQActionOnCalendar;

// One to-home column: its flash-sale item on top (price, sale state, buy tag) over the paged shops of the
// column, every shop with all of its items. Before the sale begins a bar at the bottom tells when and keeps a
// calendar reminder whose note links back here.
class ZOPToHomeViewController : public ZOPBaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ZOPPartnerCellDelegate {
  public:
    static constexpr const char* kClassName = "ZOPToHomeViewController";
    static constexpr const char* kFromPage = "ToHomePage";
    static constexpr const char* kSalePriceText = "秒杀价:";
    static constexpr const char* kLeftFormat = "仅剩%zd份";
    static constexpr const char* kStartsFormat = "%@开抢";
    static constexpr const char* kClockImage = "vuz_clock_black";
    static constexpr const char* kReminderKeyFormat = "zoptohometeams_{}";
    static constexpr const char* kReminderTitle = "Quilvane到家服务抢购";
    static constexpr const char* kReminderNotesFormat =
        "点击去Quilvane购买 quilvane://tohome?time={}&fromCalendar=1&token={}&column_id={}&title={}";
    static constexpr double kHeaderHeight = 148;
    static constexpr double kBarHeight = 44;

    using CalendarFactory = std::function<std::shared_ptr<RQActionOnCalendar>()>;

    ZOPToHomeViewController();
    ~ZOPToHomeViewController() override;

    void setColumn_id(std::int64_t id) { column_id_ = id; }
    std::int64_t column_id() const { return column_id_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void loadData(std::int64_t page);
    void setupTableHeaderAndFooter();
    void tipBtnTap(ui::Button& button);
    // The reminder's key: the item's start time, so items starting together share one reminder.
    static std::string reminderKey(const ZOPTeam& team);
    // The reminder's note, with a link back to this column.
    std::string reminderNotes(const ZOPTeam& team) const;
    // Whether the item's sale has begun by the server's clock.
    static bool hasBegun(const ZOPTeam& team);

    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;

    void partnerCellMoreTeamButtonTap(ZOPPartnerCell& cell) override;
    void partnerCellTeamViewTap(const std::shared_ptr<ZOPTeam>& team) override;

    // Tests: where reminders are kept (a new RQActionOnCalendar on the application's calendar by default).
    void setCalendarFactory(CalendarFactory factory) { calendarFactory_ = std::move(factory); }

    ui::TableView& tableView() const { return *tableView_; }
    ui::View* footView() const { return footView_.get(); }
    ui::Button* tipButton() const { return tipButton_.get(); }
    const std::shared_ptr<ZOPTeam>& miaoshaTeam() const { return miaoshaTeam_; }
    const std::vector<std::shared_ptr<ZOPPartner>>& datasource() const { return pages_.partners(); }
    std::int64_t page() const { return pages_.page(); }
    bool isLoading() const { return isLoading_; }
    ZOPRefreshHeader& refreshHeader() const { return pages_.refreshHeader(); }
    ZOPRefershFooter& refreshFooter() const { return pages_.refreshFooter(); }

  private:
    std::shared_ptr<RQActionOnCalendar> calendar() const;
    void answered(std::int64_t page, const std::optional<ZOPTohomeCategory>& answer,
                  const ZOPNetAPIManager::Error& error);
    std::shared_ptr<ui::View> makeHeader(const ZOPTeam& team, bool begun);
    void addBar(const ZOPTeam& team);
    void showTeam(const std::shared_ptr<ZOPTeam>& team, const char* fromPage);

    std::int64_t column_id_ = 0;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> footView_;
    std::shared_ptr<ui::Button> tipButton_;
    std::shared_ptr<ZOPTeam> miaoshaTeam_;
    ZOPPartnerPages pages_;
    bool isLoading_ = false;
    ZOPNetAPIManager::Task request_;
    CalendarFactory calendarFactory_;
};
