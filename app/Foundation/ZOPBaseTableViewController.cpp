/*
 * Gives table screens their shared look and visit timing. Each override calls the platform's
 * version before its own work, so a subclass that overrides one must call this class's version to
 * keep both.
 */
#include "app/Foundation/ZOPBaseTableViewController.h"

#include "app/Foundation/Categories/ClassName.h"
#include "app/Foundation/ZOPPageTiming.h"
#include "app/Foundation/ZOPTheme.h"

ZOPBaseTableViewController::ZOPBaseTableViewController(ui::TableView::Style style)
    : ui::TableViewController(style) {
    setHidesBottomBarWhenPushed(true);
}

void ZOPBaseTableViewController::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    tableView().setBackgroundColor(theme::background());
    tableView().setSeparatorColor(theme::hairline());
    tableView().setTableFooterView(std::make_shared<ui::View>());
}

void ZOPBaseTableViewController::viewWillAppear(bool animated) {
    ui::TableViewController::viewWillAppear(animated);
    ZOPPageTiming::beginPage(rq_classNameOf(*this));
}

void ZOPBaseTableViewController::viewWillDisappear(bool animated) {
    ui::TableViewController::viewWillDisappear(animated);
    // Must name the same page as the beginPage call in viewWillAppear.
    ZOPPageTiming::endPage(rq_classNameOf(*this));
}
