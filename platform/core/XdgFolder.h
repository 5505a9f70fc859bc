#pragma once

#include <string>

namespace core {

// The folders of the freedesktop base-directory rules.
class XdgFolder {
  public:
    // The user's home folder: $HOME when it is an absolute path, else the one the user database names, else
    // empty.
    static std::string home();
    // $<variable> when it is an absolute path, else <home>/<underHome> ("XDG_DATA_HOME", ".local/share").
    // Empty when neither names a folder.
    static std::string named(const char* variable, const char* underHome);
};

}  // namespace core
