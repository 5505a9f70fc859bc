#pragma once

namespace gw {

class MethodTable;

// The platform's flash-sale shop (category tree, category, sub-category and topic pages, pre-sale goods) and
// the neighbour group buy's settings, opened groups and banner.
class FlashSaleMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
