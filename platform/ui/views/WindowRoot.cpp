#include "platform/ui/views/WindowRoot.h"

#include <unordered_map>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Window.h"

namespace ui {

namespace {

struct Entry {
    std::weak_ptr<View> rootView;  // tells a live entry from one left by a window at the same address
    std::shared_ptr<ViewController> controller;
};

std::unordered_map<const Window*, Entry>& roots() {
    static std::unordered_map<const Window*, Entry> table;
    return table;
}

}  // namespace

std::shared_ptr<ViewController> WindowRoot::rootViewController(const Window& window) {
    auto it = roots().find(&window);
    if (it == roots().end()) return nullptr;
    auto view = it->second.rootView.lock();
    if (!view || view != window.rootView()) {
        roots().erase(it);
        return nullptr;
    }
    return it->second.controller;
}

void WindowRoot::setRootViewController(Window& window, std::shared_ptr<ViewController> controller) {
    std::shared_ptr<ViewController> old = rootViewController(window);
    if (old == controller) return;
    if (old) old->beginAppearanceTransition(false, false);
    if (controller) controller->beginAppearanceTransition(true, false);
    if (controller) {
        window.setRootView(controller->view());
        roots()[&window] = Entry{controller->view(), controller};
    } else {
        window.setRootView(nullptr);
        roots().erase(&window);
    }
    if (controller) controller->view()->layoutIfNeeded();
    if (old) old->endAppearanceTransition();
    if (controller) controller->endAppearanceTransition();
}

}  // namespace ui
