#include "app/Foundation/ZOPSelectViewController.h"

#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

ZOPSelectViewController::ZOPSelectViewController() = default;

ZOPSelectViewController::ZOPSelectViewController(bool notShowBack) : ZOPSelectViewController() {
    notShowBack_ = notShowBack;
}

void ZOPSelectViewController::setDatasource(std::vector<std::string> datasource) {
    datasource_ = std::move(datasource);
    // An unloaded table reads the entries when it first shows.
    if (isViewLoaded()) tableView().reloadData();
}

void ZOPSelectViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    if (!notShowBack_) rq_addNavBarBackButton(*this);
    tableView().setTableHeaderView(
        std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), kHeaderHeight)));
    tableView().setTableFooterView(std::make_shared<ui::View>());
}

std::int64_t ZOPSelectViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::shared_ptr<ui::TableViewCell> ZOPSelectViewController::cellForRow(ui::TableView& table,
                                                                       const ui::IndexPath& path) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Value1, kCellIdentifier);
    cell->textLabel().setFont(theme::font(kEntryFontSize));
    cell->textLabel().setText(datasource_.at(static_cast<std::size_t>(path.row)));
    const bool marked = currentIndexPath_ && currentIndexPath_->row == path.row;
    cell->setAccessoryView(std::make_shared<ui::ImageView>(
        ui::Image::named(marked ? kSelectedImageName : kUnselectedImageName)));
    return cell;
}

std::optional<double> ZOPSelectViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRowHeight;
}

void ZOPSelectViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    if (path.row < 0 || path.row >= static_cast<std::int64_t>(datasource_.size())) return;
    // The owner's block may drop its last reference to this screen (or change the entries) while it runs.
    const auto self = shared_from_this();
    const std::string entry = datasource_[static_cast<std::size_t>(path.row)];
    if (result_) result_(path, entry);
    if (notBackWhenSelect_) {
        currentIndexPath_ = path;
        table.reloadData();
    } else {
        rq_popBack(*this);
    }
}
