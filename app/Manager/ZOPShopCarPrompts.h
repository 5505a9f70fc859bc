#pragma once

#include <functional>
#include <string>

// How the cart speaks to the resident: the refusal texts on the key window's HUD and the two-button alert
// that confirms a change that would drop goods. The app shell points these at the HUD and the alert view when
// it starts; tests point them at recorders.
struct ZOPShopCarPrompts {
    // Error feedback (shown 1.5 s) and message feedback (1.0 s) on the key window.
    std::function<void(const std::string& text)> postError;
    std::function<void(const std::string& text)> postMessage;
    // An alert with a cancel and a confirm button; `answer` receives true for the confirm button.
    std::function<void(const std::string& title, const std::string& message, const std::string& cancelTitle,
                       const std::string& confirmTitle, std::function<void(bool confirmed)> answer)>
        confirm;

    // The prompts in use. Until the shell sets them, texts go nowhere and every alert is answered with its
    // cancel button, so nothing is dropped without the resident's word.
    static ZOPShopCarPrompts& current();
};
