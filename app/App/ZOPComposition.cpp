#include "app/App/ZOPComposition.h"

#include "app/Account/Public/ZOPAccountScreens.h"
#include "app/App/ZOPPopUps.h"
#include "app/App/ZOPShopCarPromptsOnScreen.h"
#include "app/App/ZOPWebviewController.h"
#include "app/Checkout/Public/ZOPCheckoutScreens.h"
#include "app/FlashSale/Public/ZOPFlashSaleScreens.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Home/Public/ZOPHomeScreens.h"
#include "app/Location/Public/ZOPLocationScreens.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"

// Each subsystem offers one registration function in its Public/ folder (its screens and what it installs
// behind the lower layers' seams); add its call here, one line each.
void ZOPComposition::install() {
    // One clock: whatever names no zone (the platform's views, calendar tests, file names) shows the
    // community's time, as every server time does.
    core::TimeZone::setDefault(LWDateUtil::zone());
    installPresenters();
    registerAccountScreens();
    registerGoodsScreens();
    registerCheckoutScreens();
    registerFlashSaleScreens();
    registerHomeScreens();
    registerLocationScreens();
    registerOrdersScreens();
    ZOPWebviewController::registerScreen();
}

void ZOPComposition::installPresenters() {
    installPopUps();
    installShopCarPrompts();
    installAccountPresenters();
}
