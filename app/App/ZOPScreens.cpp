#include "app/App/ZOPScreens.h"

#include "app/App/ZOPPopUps.h"

#include "app/Account/Public/ZOPAccountScreens.h"
#include "app/App/ZOPWebviewController.h"
#include "app/Checkout/Public/ZOPCheckoutScreens.h"
#include "app/FlashSale/Public/ZOPFlashSaleScreens.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Home/Public/ZOPHomeScreens.h"
#include "app/Location/Public/ZOPLocationScreens.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"

// Each subsystem offers one registration function in its Public/ folder; add its call here, one line each.
void registerScreens() {
    installPopUps();
    registerAccountScreens();
    registerGoodsScreens();
    registerCheckoutScreens();
    registerFlashSaleScreens();
    registerHomeScreens();
    registerLocationScreens();
    registerOrdersScreens();
    ZOPWebviewController::registerScreen();
}
