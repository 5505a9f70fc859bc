/*
 * Builds the callback that ends a form's request, with the order's change kept independent of the
 * form's lifetime.
 */
#include "app/Orders/ZOPOrderFormReply.h"

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Model/ZOPOrder.h"

ZOPNetAPIManager::JSONBlock ZOPOrderFormReply::block(const std::shared_ptr<ui::ViewController>& form,
                                                     std::shared_ptr<ZOPOrder> order, Change change) {
    return [weak = std::weak_ptr<ui::ViewController>(form), order = std::move(order),
            change = std::move(change)](const nlohmann::json&, const ZOPNetAPIManager::Error& error) {
        // Locked once, so a form still there stays alive to the end of the callback.
        const auto screen = weak.lock();
        // Comes before the error check, so a failed request clears the HUD too.
        if (screen) hudCleanUp(*screen->view(), true);
        if (error) return;
        if (order && change) change(*order);
        if (!screen) return;
        hudPostMessage(*screen->view(), std::string(kSentText), kHUDMessageDuration);
        rq_popBack(*screen);
    };
}
