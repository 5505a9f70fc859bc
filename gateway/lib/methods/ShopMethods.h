#pragma once

namespace gw {

class MethodTable;

// The home and nearby pages, shop lists and shop pages, goods, food and to-home pages, the advertisement
// record and the version check.
class ShopMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
