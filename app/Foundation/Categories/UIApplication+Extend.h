#pragma once

#include <string>

// The bundle version: the build number, not the short version string. The intro pager shows its pages once
// per value.
std::string version();
