/*
 * Builds the logistics screen once on load and then serves its table as data source and delegate.
 * createView() makes the header first, since the table takes it as its header view, and registers
 * the cell class that cellForRow() later dequeues. The rows come from constants and the cell's own
 * initial look, so no model is consulted. Later layout passes only resize the table.
 */
#include "app/Orders/ZOPLogisticsViewController.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Orders/ZOPLogisTableViewCell.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

void ZOPLogisticsViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    setTitle(texts::seeLogistics);
    rq_addNavBarBackButton(*this);
    // The views must exist before loadData() runs, as the accessors dereference pointers that
    // createView() fills.
    createView();
    loadData();
}

void ZOPLogisticsViewController::createView() {
    const double w = ui::Screen::bounds().width();
    headView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeaderHeight));
    headView_->setBackgroundColor(ui::Color::white());
    auto image = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 60, 60));
    image->setContentMode(ui::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    image->setBackgroundColor(theme::placeholderCyan());
    // The member is a plain ui::View pointer, so the picture is set up through the typed local
    // before being stored.
    imageV_ = image;
    headView_->addSubview(imageV_);
    // Each line starts 10 right of the picture, under the one before it.
    const double x = imageV_->frame().maxX() + 10;
    // The picture ends at x 70, so the lines start at 80 and end 10 short of the right edge: 375 -
    // 70 - 20 = 285 wide on a 375 screen.
    const double width = w - imageV_->frame().maxX() - 20;
    const auto grey = theme::greyText();
    // Each label takes its top from the one before: 10, 28, 42 and 56. The last ends at 70, level
    // with the picture's bottom and 10 above the header's end.
    stateL_ = rq_labelWithFrame(ui::Rect(x, 10, width, 18), theme::font(13), theme::logisticsGreen());
    stateL_->setText("1111");
    companyL_ = rq_labelWithFrame(ui::Rect(x, stateL_->frame().maxY(), width, 14), theme::font(11), grey);
    companyL_->setText("222");
    expressCodeL_ =
        rq_labelWithFrame(ui::Rect(x, companyL_->frame().maxY(), width, 14), theme::font(11), grey);
    expressCodeL_->setText("333");
    mobileL_ =
        rq_labelWithFrame(ui::Rect(x, expressCodeL_->frame().maxY(), width, 14), theme::font(11), grey);
    mobileL_->setText("444");
    for (const auto& label : {stateL_, companyL_, expressCodeL_, mobileL_}) headView_->addSubview(label);
    auto line = lineWithWidth(w, theme::hairline());
    line->setFrame(ui::Rect(0, kHeaderHeight - theme::kHairline, w, theme::kHairline));
    headView_->addSubview(line);

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Plain);
    tableView_->setTableHeaderView(headView_);
    // Registration and dequeuing must use the same identifier, which both get from RQIdentifier.
    // It is done before the data source is set, so the class is known by the time a row is
    // requested.
    tableView_->registerCell(RQIdentifier<ZOPLogisTableViewCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPLogisTableViewCell>(identifier);
    });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

void ZOPLogisticsViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    // The check covers a layout pass that comes before createView() has made the table.
    if (tableView_) tableView_->setFrame(view()->bounds());
}

std::int64_t ZOPLogisticsViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return kRowCount;
}

std::shared_ptr<ui::TableViewCell> ZOPLogisticsViewController::cellForRow(ui::TableView& tableView,
                                                                          const ui::IndexPath&) {
    // The cell is returned as dequeued, without setLogistics(), so it keeps the look its
    // constructor gave it.
    return tableView.dequeueReusableCell(RQIdentifier<ZOPLogisTableViewCell>());
}

std::optional<double> ZOPLogisticsViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    // The cell's constructor measures its lower line against this same constant, so an unfilled
    // row's line reaches exactly to the row's bottom.
    return kRQDefaultViewHeight;
}
