#include "app/App/ZOPShopCarPromptsOnScreen.h"

#include <memory>
#include <string>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Manager/ZOPShopCarPrompts.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"

void installShopCarPrompts() {
    ZOPShopCarPrompts& prompts = ZOPShopCarPrompts::current();
    prompts.postError = [](const std::string& text) {
        if (ui::Window* window = ui::Window::keyWindow()) {
            hudPostError(*window, text);
        }
    };
    prompts.postMessage = [](const std::string& text) {
        if (ui::Window* window = ui::Window::keyWindow()) {
            hudPostMessage(*window, std::optional<std::string>(text));
        }
    };
    prompts.confirm = [](const std::string& title, const std::string& message, const std::string& cancelTitle,
                         const std::string& confirmTitle, std::function<void(bool)> answer) {
        auto alert = std::make_shared<ui::AlertView>(title, message, cancelTitle,
                                                     std::vector<std::string>{confirmTitle});
        alert->setButtonBlock(alert->cancelButtonIndex(), [answer] {
            if (answer) answer(false);
        });
        // Confirming drops goods from the cart.
        alert->setDestructiveButtonIndex(alert->cancelButtonIndex() + 1);
        alert->setButtonBlock(alert->destructiveButtonIndex(), [answer] {
            if (answer) answer(true);
        });
        alert->show();
    };
}
