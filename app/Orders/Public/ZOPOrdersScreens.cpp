/*
 * Fills two shared registries: the cell classes for the order detail's rows, and factories that
 * turn a class name and a JSON bag of properties into a ready controller. One template serves the
 * screens that take a numeric id, another the forms that need a whole order, and the order hub has
 * a factory of its own. The factories are lambdas handed to the registry, so registering builds no
 * controller here.
 */
#include "app/Orders/Public/ZOPOrdersScreens.h"

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPViewClassRegistry.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPAfterSaleViewController.h"
#include "app/Orders/ZOPComplaintViewController.h"
#include "app/Orders/ZOPOrderBannerCell.h"
#include "app/Orders/ZOPOrderCodeCell.h"
#include "app/Orders/ZOPOrderCodeImageCell.h"
#include "app/Orders/ZOPOrderDeliverTimeCell.h"
#include "app/Orders/ZOPOrderDetailCell.h"
#include "app/Orders/ZOPOrderExpressCell.h"
#include "app/Orders/ZOPOrderHeaderCell.h"
#include "app/Orders/ZOPOrderInfoCell.h"
#include "app/Orders/ZOPOrderMessageCell.h"
#include "app/Orders/ZOPOrderRefundPriceCell.h"
#include "app/Orders/ZOPOrderReplenishCell.h"
#include "app/Orders/ZOPOrderTohomeStateCell.h"
#include "app/Orders/ZOPOrderVUZStateCell.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPOrdersViewController.h"
#include "app/Orders/ZOPPaySuccessViewController.h"
#include "app/Orders/ZOPRefundViewController.h"

namespace {

// Screen must have kClassName, a default constructor and setOrderId. Properties without a usable
// id do not stop the screen: it is returned with the id it was constructed with.
template <class Screen>
void registerOrderScreen() {
    ZOPScreenRegistry::shared().registerScreen(Screen::kClassName, [](const nlohmann::json& properties) {
        auto screen = std::make_shared<Screen>();
        if (properties.is_object()) {
            // The type is tested before get, which throws on a value of the wrong kind. A string
            // such as "17" is therefore passed over, not parsed.
            if (auto id = properties.find("orderId"); id != properties.end() && id->is_number_integer())
                screen->setOrderId(id->get<std::int64_t>());
        }
        return screen;
    });
}

// The order a form is about, from its "order" property.
std::shared_ptr<ZOPOrder> orderOf(const nlohmann::json& properties) {
    if (!properties.is_object()) return nullptr;
    const auto order = properties.find("order");
    // A bare id or a JSON null under "order" counts as no order, so callers must test the result.
    return order != properties.end() && order->is_object() ? ZOPOrder::sharedFromJSON(*order) : nullptr;
}

// A form about one order, by "order" (the order's JSON); without an order there is no form.
template <class Form>
void registerOrderForm() {
    // The return type is spelled out because the lambda returns both nullptr and a pointer to
    // Form, from which no single type can be deduced.
    ZOPScreenRegistry::shared().registerScreen(
        Form::kClassName, [](const nlohmann::json& properties) -> std::shared_ptr<ui::ViewController> {
            auto order = orderOf(properties);
            if (!order) return nullptr;
            auto form = std::make_shared<Form>();
            // The order is in place before anyone gets the form, whose submit code reads it
            // without a null test.
            form->setOrder(std::move(order));
            return form;
        });
}

}  // namespace

void registerOrdersScreens() {
    auto& rows = ZOPViewClassRegistry::shared();
    rows.registerCellClass<ZOPOrderHeaderCell>();
    rows.registerCellClass<ZOPOrderExpressCell>();
    rows.registerCellClass<ZOPOrderDeliverTimeCell>();
    rows.registerCellClass<ZOPOrderMessageCell>();
    rows.registerCellClass<ZOPOrderCodeCell>();
    rows.registerCellClass<ZOPOrderDetailCell>();
    rows.registerCellClass<ZOPOrderRefundPriceCell>();
    rows.registerCellClass<ZOPOrderBannerCell>();
    rows.registerCellClass<ZOPOrderInfoCell>();
    rows.registerCellClass<ZOPOrderTohomeStateCell>();
    rows.registerCellClass<ZOPOrderVUZStateCell>();
    rows.registerCellClass<ZOPOrderReplenishCell>();
    rows.registerCellClass<ZOPOrderCodeImageCell>();

    // One order, by "orderId"; the payment result of the order just paid, by "orderId".
    registerOrderScreen<ZOPOrderViewController>();
    registerOrderScreen<ZOPPaySuccessViewController>();

    // The order hub: "tohome" "N" for the consumption codes, anything else for every order.
    ZOPScreenRegistry::shared().registerScreen(
        ZOPOrdersViewController::kClassName, [](const nlohmann::json& properties) {
            auto screen = std::make_shared<ZOPOrdersViewController>();
            if (properties.is_object()) {
                // A missing or non-string mode leaves the hub with its own starting value.
                if (auto mode = properties.find("tohome"); mode != properties.end() && mode->is_string())
                    screen->setTohome(mode->get<std::string>());
            }
            return screen;
        });
    // For these three a null result is a normal outcome: {"orderId": 5} opens no form, since it
    // has no "order" object.
    registerOrderForm<ZOPRefundViewController>();
    registerOrderForm<ZOPAfterSaleViewController>();
    registerOrderForm<ZOPComplaintViewController>();
}
