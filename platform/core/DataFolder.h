#pragma once

#include <string>

namespace core {

// The application's private data folder (mode 0700): stored state, caches and log files live here.
// By default it is "<XDG data folder>/<executable name>" ($XDG_DATA_HOME, else ~/.local/share); where that
// cannot be a folder of this user's own (no home, or another user owns it), a fresh temporary one that goes
// when the process ends. Tests switch to a temporary folder of their own.
class DataFolder {
  public:
    // The folder, created (0700) on first use. Never empty.
    static std::string path();
    // Where the folder lies unless set: "<XDG data folder>/<executable name>", or empty without a home.
    static std::string defaultPath();
    // A file or folder name inside the data folder (no folder is created for it).
    static std::string file(const std::string& name);
    // Uses `folder` from now on (created 0700 when missing). Returns whether the folder is usable: a folder
    // of this user's own.
    static bool setPath(const std::string& folder);
    // Uses a fresh temporary folder, removed with its contents when the process ends.
    static std::string useTemporary();
    // Removes the temporary folders now, for a process that ends without running its exit handlers.
    static void removeTemporary();
};

}  // namespace core
