#pragma once

#include <string>

// The page timings every base screen reports to the usage analytics under "Page-<class name>".
namespace ZOPPageTiming {

std::string pageName(const std::string& className);
void beginPage(const std::string& className);
void endPage(const std::string& className);

}  // namespace ZOPPageTiming
