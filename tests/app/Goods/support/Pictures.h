#pragma once

#include <string>
#include <vector>

namespace goodstest {

// Waits (through the gateway's answers) until each picture has arrived in the memory cache or failed; false
// when some are still loading at the end of the wait.
bool waitForPictures(const std::vector<std::string>& urls);

}  // namespace goodstest
