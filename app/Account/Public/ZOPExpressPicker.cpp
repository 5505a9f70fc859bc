#include "app/Account/Public/ZOPExpressPicker.h"

#include "app/Account/ZOPAddExpressViewController.h"
#include "app/Account/ZOPExpressTexts.h"
#include "app/Account/ZOPExpressesController.h"
#include "app/Account/ZOPPackagesExpressViewController.h"
#include "app/Foundation/ZOPTexts.h"

namespace ZOPExpressPicker {

std::shared_ptr<ui::ViewController> pushExpressList(ui::NavigationController& navigation, Options options,
                                                    Result result) {
    auto list = std::make_shared<ZOPExpressesController>();
    list->setCurrentExpress(std::move(options.currentExpress));
    list->setCityId(options.cityId);
    list->setPartnerId(options.partnerId);
    list->setIsFromPlaceOrder(options.isFromPlaceOrder);
    list->setPackage(std::move(options.package));
    list->setResult(std::move(result));
    navigation.pushViewController(list, true);
    return list;
}

std::shared_ptr<ui::ViewController> pushNewExpress(ui::NavigationController& navigation,
                                                   std::int64_t partnerId, bool isFromPlaceOrder,
                                                   const std::optional<ZOPPoi>& poi, Result result) {
    auto form = std::make_shared<ZOPAddExpressViewController>();
    form->setTitle(texts::newAddress);
    form->setPartnerId(partnerId);
    form->setIsFromPlaceOrder(isFromPlaceOrder);
    if (poi) form->setPoi(*poi);
    form->setResult(std::move(result));
    navigation.pushViewController(form, true);
    return form;
}

std::shared_ptr<ui::ViewController> pushPackageExpress(ui::NavigationController& navigation,
                                                       const ZOPPackage& package, Result result) {
    auto form = std::make_shared<ZOPPackagesExpressViewController>();
    form->setPackage(package);
    form->setResult(std::move(result));
    navigation.pushViewController(form, true);
    return form;
}

}  // namespace ZOPExpressPicker
