#pragma once

#include <stdlib.h>

#include <string>

namespace testsupport {

// Makes `folder` the temporary folder of this process and of the programs it starts, under every name that
// libraries and tools look for: TMPDIR (the C and C++ libraries, Qt, the web engine, Python) and TEST_TMPDIR
// (Google Test, which looks there first). A caller's environment that names either keeps no test from it.
inline void setTemporaryFolder(const std::string& folder) {
    for (const char* name : {"TMPDIR", "TEST_TMPDIR"}) ::setenv(name, folder.c_str(), 1);
}

}  // namespace testsupport
