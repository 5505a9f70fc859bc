#pragma once

#include <sys/types.h>
#include <string>

namespace gw {

// Writes a whole file through a temporary file and a rename, with the given permissions from the start.
class PrivateFile {
  public:
    static void write(const std::string& path, const std::string& bytes, mode_t mode);
    // Creates the folder (and its parents) when missing and makes it 0700.
    static void makeFolder(const std::string& path);
};

}  // namespace gw
