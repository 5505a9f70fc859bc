/*
 * Passes layout and bar settings on to the platform. The first function affects only the given
 * controller, the second the bar that its navigation controller shares among its screens, and the
 * third the whole application, whichever controller is passed.
 */
#include "app/Foundation/Categories/UIViewController+UIAdapter.h"

#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/StatusBar.h"

void lw_setIOS7Special(ui::ViewController& controller) {
    controller.setEdgesForExtendedLayout(ui::kRectEdgeNone);
    controller.setExtendedLayoutIncludesOpaqueBars(false);
    controller.setAutomaticallyAdjustsScrollViewInsets(false);
}

void lw_setNavigationBarStyle(ui::ViewController& controller) {
    if (auto* navigation = controller.navigationController())
        navigation->navigationBar().setTranslucent(false);
}

void lw_setStatusBarWhite(ui::ViewController&) {
    ui::StatusBar::setStyle(ui::StatusBarStyle::LightContent);
}
