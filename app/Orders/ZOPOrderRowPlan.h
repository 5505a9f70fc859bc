#pragma once

#include <string>
#include <vector>

class ZOPOrder;

// Which rows the order detail shows for an order, as sections of row class names: the state or the
// consumption code with the address, time and message, the refund amount, the follow-up order, the order
// block and the history; a payment banner goes first.
namespace ZOPOrderRowPlan {

std::vector<std::vector<std::string>> sectionsFor(const ZOPOrder& order);

}  // namespace ZOPOrderRowPlan
