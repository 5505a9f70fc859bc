/*
 * Keeps one process-wide set of prompts, whose members can be replaced through the returned
 * reference.
 */
#include "app/Manager/ZOPShopCarPrompts.h"

ZOPShopCarPrompts& ZOPShopCarPrompts::current() {
    static ZOPShopCarPrompts prompts{
        [](const std::string&) {},
        [](const std::string&) {},
        [](const std::string&, const std::string&, const std::string&, const std::string&,
           std::function<void(bool)> answer) {
            // Calling an empty std::function would throw.
            if (answer) answer(false);
        },
    };
    return prompts;
}
