#pragma once

#include <string>

// The application's page in the store, where a resident is sent for an entry this version cannot show. Its
// address is a deployment value of the settings file ("storePageURL"); without one, the product's own
// download page. It opens through the system's opener, outside the application.
class ZOPStorePage {
  public:
    static constexpr const char* kSetting = "storePageURL";
    static constexpr const char* kDefaultURL = "https://m.quilvane.com/download.html";

    static std::string url();
    // Hands the address to the system's opener; whether it was opened.
    static bool open();
};
