#include "tests/support/programs/OwnEnvironment.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <vector>

extern char** environ;

namespace ownenvironment {

void give(const std::string& folder) {
    std::vector<std::string> dropped{"DISPLAY",
                                     "WAYLAND_DISPLAY",
                                     "XAUTHORITY",
                                     "DBUS_SESSION_BUS_ADDRESS",
                                     "DBUS_STARTER_ADDRESS",
                                     "DBUS_STARTER_BUS_TYPE",
                                     "AT_SPI_BUS_ADDRESS",
                                     "SESSION_MANAGER",
                                     "XDG_CONFIG_HOME",
                                     "XDG_DATA_HOME",
                                     "XDG_CACHE_HOME",
                                     "XDG_STATE_HOME"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string setting = *entry;
        if (setting.rfind("QT_", 0) == 0) dropped.push_back(setting.substr(0, setting.find('=')));
    }
    for (const std::string& name : dropped) ::unsetenv(name.c_str());
    for (const auto& [name, path] :
         {std::pair{"HOME", folder + "/home"}, {"XDG_RUNTIME_DIR", folder + "/runtime"}}) {
        ::mkdir(path.c_str(), 0700);
        ::setenv(name, path.c_str(), 1);
    }
}

}  // namespace ownenvironment
