#pragma once

namespace gw {

class MethodTable;

// Communities and their notices, the served-point check, the parcel station, delivery addresses and cities.
class PlaceMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
