#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/Account/Public/ZOPExpressPicker.h"
#include "app/Model/ZOPExpress.h"

namespace ui {
class NavigationController;
class ViewController;
}  // namespace ui

// How the shop order confirmation and the group-buy order form take their delivery address: the alert when
// the resident confirms without one, and the address row's tap. `partnerId` is the shop whose range the
// server judges (0: none); the blocks receive the saved or picked address and pop a new-address form
// themselves.
namespace ZOPOrderFormAddress {

// The alert "您的收货地址为空，添加新的收货地址?": "添加" pushes the new-address form on the form's stack
// (`isFromPlaceOrder` as the form asks it); "取消" leaves everything as it is.
void askForNew(const std::weak_ptr<ui::ViewController>& form, std::int64_t partnerId, bool isFromPlaceOrder,
               ZOPExpressPicker::Result saved);

// The address row: without an address in use the new-address form, else the address list as a picker with
// `current` marked, in the current city.
void open(ui::NavigationController& navigation, const std::optional<ZOPExpress>& current,
          std::int64_t partnerId, ZOPExpressPicker::Result saved, ZOPExpressPicker::Result picked);

}  // namespace ZOPOrderFormAddress
