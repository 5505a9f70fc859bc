/*
 * Ties tab bar items to view controllers from outside, through one table shared by the getter and
 * the setter, so the controller class needs no field for them.
 */
#include "app/App/UIViewController+DTTabBarControllerItem.h"

#include "app/App/DTTabBarItem.h"
#include "app/Foundation/Categories/ObjectAssociation.h"
#include "platform/ui/controllers/ViewController.h"

namespace {

ObjectAssociation<ui::ViewController, DTTabBarItem>& items() {
    // Built on first use, so it is ready whenever it is first asked for.
    static ObjectAssociation<ui::ViewController, DTTabBarItem> association;
    return association;
}

}  // namespace

std::shared_ptr<DTTabBarItem> dt_tabBarItem(const ui::ViewController& controller) {
    return items().get(controller);
}

void setDt_tabBarItem(const ui::ViewController& controller, std::shared_ptr<DTTabBarItem> item) {
    items().set(controller, std::move(item));
}
