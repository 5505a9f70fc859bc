#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Model/ZOPCity.h"
#include "platform/services/ReGeocode.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"

// The list of the server's cities, with the located city above it; choosing an open city hands it to the
// caller's block and closes the list. It never changes the stored city.
class ZOPCityViewController : public ZOPBaseTableViewController {
  public:
    using CityBlock = std::function<void(const ZOPCity& city)>;

    static constexpr const char* kNotOpenTip = "该城市尚未开通";
    static constexpr const char* kLocatedNotOpenTip = "当前城市尚未开通";

    ZOPCityViewController();

    // Presents the list in its own navigation stack over `presenting`.
    static std::shared_ptr<ZOPCityViewController> showCitiesWithPresentViewController(
        ui::ViewController& presenting, bool needCancelButton, CityBlock cityBlock);

    // The located-city line: the listed city whose code is the fix's city code (stored in `currentCity`
    // when found), else the fix's city or province name, with "   当前定位"; without a city code "定位中..."
    // while locating, else "定位失败,点击重试".
    static ui::AttributedString currentCityLine(const std::vector<ZOPCity>& cities,
                                                const std::optional<services::ReGeocode>& regeocode,
                                                std::int64_t locationState,
                                                std::optional<ZOPCity>& currentCity);

    void setCityBlock(CityBlock block) { cityBlock_ = std::move(block); }
    void setNeedCancelButton(bool need) { needCancelButton_ = need; }
    const std::vector<ZOPCity>& dataSource() const { return dataSource_; }
    const std::optional<ZOPCity>& currentCity() const { return currentCity_; }
    ui::Label& currentCityLabel() { return *currentCityLabel_; }

    void viewDidLoad() override;
    void loadData();
    void changeCity(const ZOPCity& city);
    void tapLocation();

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override { return 60.0; }
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override { return 26.0; }
    std::optional<double> heightForFooter(ui::TableView&, std::int64_t) override { return 0.01; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::int64_t) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void dissmiss();

    CityBlock cityBlock_;
    bool needCancelButton_ = false;
    std::vector<ZOPCity> dataSource_;
    std::optional<ZOPCity> currentCity_;
    std::shared_ptr<ui::Label> currentCityLabel_;
    std::shared_ptr<ZOPRefreshHeader> refreshHeader_;
};
