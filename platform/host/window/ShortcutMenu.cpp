#include "platform/host/window/ShortcutMenu.h"

#include "platform/core/ApplicationLifecycle.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Window.h"

namespace host {

std::shared_ptr<ui::ActionSheet> ShortcutMenu::show(ui::Window& window) {
    const auto& items = core::ApplicationLifecycle::shared().shortcutItems();
    if (items.empty()) {
        return nullptr;
    }
    auto sheet = std::make_shared<ui::ActionSheet>("", kCancelTitle);
    for (const core::ShortcutItem& item : items) {
        sheet->addButton(item.localizedTitle.empty() ? item.type : item.localizedTitle,
                         [item] { core::ApplicationLifecycle::shared().performShortcut(item); });
    }
    sheet->showInView(&window);
    return sheet;
}

}  // namespace host
