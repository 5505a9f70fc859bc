// The application program: reads the deployment's settings, starts logging and shows the window.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/host/Host.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

int main(int argc, char** argv) {
    std::string error;
    if (!core::Settings::shared().loadFromArguments(argc, argv, error)) {
        std::fprintf(stderr, "quilvane: %s\n", error.c_str());
        return 2;
    }
    core::Log::start({.console = true, .systemLog = true, .files = true});
    QV_LOG_INFO("starting");

    auto window = std::make_shared<ui::Window>();
    auto home = std::make_shared<ui::ViewController>();
    home->view()->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    ui::WindowRoot::setRootViewController(*window, std::make_shared<ui::NavigationController>(home));
    host::Host::show(window);
    return host::Host::exec();
}
