/*
 * Lists the cities the service offers, with the located city on a line above, and reports the
 * chosen one to the caller's block before closing. The list and the location arrive independently:
 * a load runs when the screen opens, on pull to refresh and when a location has been found, and
 * each successful answer combines the new list with the location known at that moment. Row taps
 * and taps on the located city go through the same check, which turns away cities that are not
 * open yet.
 */
#include "app/Location/ZOPCityViewController.h"

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kLightGrey = theme::lightGreyText();

ui::TextAttributes lineAttributes(const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = theme::font(14);
    attributes.color = color;
    return attributes;
}

}  // namespace

ZOPCityViewController::ZOPCityViewController() : ZOPBaseTableViewController(ui::TableView::Style::Grouped) {}

// Sets up the list before presenting it, because viewDidLoad reads needCancelButton_ once to
// decide on the close button. The list is wrapped in its own navigation controller, which dissmiss
// later closes.
std::shared_ptr<ZOPCityViewController> ZOPCityViewController::showCitiesWithPresentViewController(
    ui::ViewController& presenting, bool needCancelButton, CityBlock cityBlock) {
    auto list = std::make_shared<ZOPCityViewController>();
    list->setNeedCancelButton(needCancelButton);
    list->setCityBlock(std::move(cityBlock));
    presenting.presentViewController(std::make_shared<ui::NavigationController>(list), true);
    return list;
}

// Builds the text of the located-city line and, on a match, stores the city in currentCity for
// tapLocation to use. Cities are matched by code, not by name, and the first match wins. If code
// "021" is listed as "上海", the line reads "上海   当前定位".
ui::AttributedString ZOPCityViewController::currentCityLine(
    const std::vector<ZOPCity>& cities, const std::optional<services::ReGeocode>& regeocode,
    std::int64_t locationState, std::optional<ZOPCity>& currentCity) {
    const std::string code = regeocode ? regeocode->citycode : std::string();
    // No location and a location without a city code are treated alike. Only the locating state
    // shows as in progress; every other state offers a retry.
    if (code.empty()) {
        const char* text =
            locationState == DCLocationManager::kStateLocating ? "定位中..." : "定位失败,点击重试";
        return ui::AttributedString(text, lineAttributes(theme::darkText()));
    }
    for (const auto& city : cities) {
        if (city.code == code) {
            currentCity = city;
            break;
        }
    }
    std::string name;
    if (currentCity) {
        name = currentCity->name;
    } else {
        // A non-empty code means regeocode holds a value, so it can be read here. The province
        // stands in when the city name is empty.
        name = !regeocode->city.empty() ? regeocode->city : regeocode->province;
    }
    ui::AttributedString line(name, lineAttributes(theme::darkText()));
    line.append(ui::AttributedString("   当前定位", lineAttributes(kLightGrey)));
    return line;
}

void ZOPCityViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    // A location found after the list was loaded would not show by itself, so the whole load is
    // repeated to match it against the cities.
    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        DCLocationManager::kFetchLocationSuccess,
        core::guard(weak_from_this(), [this](auto&&...) { loadData(); })));
    setTitle("选择城市");
    if (needCancelButton_) {
        rq_addLeftBarButtonItemWithImageName(
            *this, "icon_right_back", texts::close,
            core::guard(weak_from_this(), [this](auto&&...) { dissmiss(); }));
    }
    tableView().setSeparatorColor(theme::hairline());

    const double width = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, 60));
    header->setBackgroundColor(ui::Color::white());
    currentCityLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 0, width - 10, 60));
    currentCityLabel_->setFont(theme::font(14));
    currentCityLabel_->setTextColor(theme::darkText());
    currentCityLabel_->setBackgroundColor(ui::Color::white());
    // Labels ignore touches by default; without this the tap recognizer below would never fire.
    currentCityLabel_->setUserInteractionEnabled(true);
    // Pressed to take the city where the resident is: read as a button.
    ui::setAccessibilityTraits(*currentCityLabel_, ui::AccessibilityTraitButton);
    currentCityLabel_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        core::guard(weak_from_this(), [this](auto&&...) { tapLocation(); })));
    header->addSubview(currentCityLabel_);
    tableView().setTableHeaderView(header);

    // Must exist before loadData is called, since the answer ends its refreshing without a null
    // check.
    refreshHeader_ =
        ZOPRefreshHeader::headerWithRefreshingBlock(core::guard(weak_from_this(), [this] { loadData(); }));
    tableView().addSubview(refreshHeader_);
    loadData();
}

void ZOPCityViewController::loadData() {
    hudPostLoading(*view(), texts::loading);
    bag().add(ZOPNetAPIManager::sharedManager().citiesWithBlock(core::guard(
        weak_from_this(),
        [this](const std::optional<std::vector<ZOPCity>>& cities, const ZOPNetAPIManager::Error& error) {
            // Both indicators are stopped before the result is looked at, so a failed load cannot
            // leave them running. On failure the earlier cities and the located-city line stay as
            // they were.
            hudCleanUp(*view());
            refreshHeader_->endRefreshing();
            if (error || !cities) {
                tableView().reloadData();
                return;
            }
            dataSource_ = *cities;
            // Read when the answer arrives and not when the request starts, so a location found in
            // between is used.
            const auto& location = DCLocationManager::sharedLocationManager();
            currentCityLabel_->setAttributedText(
                currentCityLine(dataSource_, location.regeocode(), location.state(), currentCity_));
            tableView().reloadData();
        })));
}

std::int64_t ZOPCityViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPCityViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCell("cell");
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, "cell");
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell->textLabel().setFont(theme::font(14));
    }
    const auto& city = dataSource_.at(static_cast<std::size_t>(path.row));
    // Text and colour are set in both branches because a reused cell still has those of its
    // previous city; font and selection style are the same for every row and are set once, on
    // creation.
    if (city.is_open != 0) {
        cell->textLabel().setText(city.name);
        cell->textLabel().setTextColor(theme::darkText());
    } else {
        cell->textLabel().setText(city.name + "(即将开通)");
        cell->textLabel().setTextColor(theme::greyText());
    }
    return cell;
}

// An empty band of 26 points whose hairline is drawn inside its bottom edge, just above the first
// row.
std::shared_ptr<ui::View> ZOPCityViewController::viewForHeader(ui::TableView& table, std::int64_t) {
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, table.bounds().width(), 26));
    auto line = std::make_shared<ui::View>(
        ui::Rect(0, 26 - theme::kHairline, table.bounds().width(), theme::kHairline));
    line->setBackgroundColor(theme::hairline());
    header->addSubview(line);
    return header;
}

void ZOPCityViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    // The row is checked against the current list before it is used as an index; one outside it is
    // ignored.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size()) return;
    changeCity(dataSource_[static_cast<std::size_t>(path.row)]);
}

void ZOPCityViewController::changeCity(const ZOPCity& city) {
    // A city that is not open shows a tip and leaves the list on screen; the caller's block is not
    // run.
    if (city.is_open == 0) {
        hudPostTip(*view(), kNotOpenTip);
        return;
    }
    // The caller's block may present or push other screens; the list stays alive until it has closed.
    const auto self = shared_from_this();
    // The block runs before the list closes, and it may be unset, in which case choosing a city
    // just closes the list.
    if (cityBlock_) cityBlock_(city);
    dissmiss();
}

void ZOPCityViewController::tapLocation() {
    // A matched city is chosen like a row. A location that matched no listed city gives a tip, and
    // without any location a new attempt starts, whose success reaches loadData through the
    // observer set in viewDidLoad.
    if (currentCity_) {
        changeCity(*currentCity_);
    } else if (DCLocationManager::sharedLocationManager().regeocode()) {
        hudPostTip(*view(), kLocatedNotOpenTip);
    } else {
        DCLocationManager::sharedLocationManager().startLocation(true);
    }
}

void ZOPCityViewController::dissmiss() {
    // Closes through the navigation controller when there is one, as after
    // showCitiesWithPresentViewController; a list presented on its own closes itself.
    if (navigationController()) {
        navigationController()->dismissViewController(true);
    } else {
        dismissViewController(true);
    }
}
