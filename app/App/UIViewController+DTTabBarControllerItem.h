#pragma once

#include <memory>

class DTTabBarItem;

namespace ui {
class ViewController;
}

// The custom tab bar's item that a screen (a tab's navigation stack) carries; none by default.
std::shared_ptr<DTTabBarItem> dt_tabBarItem(const ui::ViewController& controller);
void setDt_tabBarItem(const ui::ViewController& controller, std::shared_ptr<DTTabBarItem> item);
