#pragma once

#include <cstdint>
#include <string>

#include "platform/services/Coordinate.h"

namespace services {

// One point of interest of the place-search service. Texts the data leaves out are empty.
struct Place {
    std::string uid;
    std::string name;
    std::string type;      // "大类;中类;小类"
    std::string typecode;  // six digits
    std::string address;
    Coordinate location;
    std::string tel;
    std::int64_t distance = 0;  // metres from the search centre; 0 without one
    std::string pcode;          // province code and name
    std::string pname;
    std::string citycode;  // telephone area code of the city, such as "0571"
    std::string cityname;
    std::string adcode;  // district code and name
    std::string adname;
};

}  // namespace services
