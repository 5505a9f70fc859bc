#include "app/Account/Public/ZOPOrderFormAddress.h"

#include <string>
#include <utility>
#include <vector>

#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/feedback/AlertView.h"

namespace ZOPOrderFormAddress {

void askForNew(const std::weak_ptr<ui::ViewController>& form, std::int64_t partnerId, bool isFromPlaceOrder,
               ZOPExpressPicker::Result saved) {
    auto alert = std::make_shared<ui::AlertView>("", ZOPOrderFormTexts::kNoAddressText, texts::cancel,
                                                 std::vector<std::string>{"添加"});
    alert->setButtonBlock(1, [form, partnerId, isFromPlaceOrder, saved = std::move(saved)] {
        const auto screen = form.lock();
        if (!screen) return;
        auto* stack = screen->navigationController();
        if (stack == nullptr) return;
        ZOPExpressPicker::pushNewExpress(*stack, partnerId, isFromPlaceOrder, std::nullopt, saved);
    });
    alert->show();
}

void open(ui::NavigationController& navigation, const std::optional<ZOPExpress>& current,
          std::int64_t partnerId, ZOPExpressPicker::Result saved, ZOPExpressPicker::Result picked) {
    if (!current) {
        ZOPExpressPicker::pushNewExpress(navigation, partnerId, true, std::nullopt, std::move(saved));
        return;
    }
    ZOPExpressPicker::Options options;
    options.currentExpress = current;
    const auto city = ZOPSettings::sharedInstance().city();
    options.cityId = city ? city->id : 0;
    options.partnerId = partnerId;
    options.isFromPlaceOrder = true;
    ZOPExpressPicker::pushExpressList(navigation, options, std::move(picked));
}

}  // namespace ZOPOrderFormAddress
