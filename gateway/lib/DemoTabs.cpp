/*
 * Fills the tabs table from a fixed list, one row per tab, with both picture names built from one
 * stem.
 */
#include "gateway/lib/DemoTabs.h"

#include "gateway/lib/Database.h"

#include <cstdint>
#include <string>

namespace gw {

void DemoTabs::seed(Database& db) {
    struct Tab {
        int64_t position;
        const char* tab;
        const char* title;
        const char* name;
    };
    const Tab tabs[] = {
        {1, "home", "首页", "home"},
        {2, "near", "周边优惠", "near"},
        {3, "life", "", "life"},
        {4, "my", "我的", "my"},
    };
    for (const Tab& t : tabs) {
        // For "home" the stem "tab-home" gives "tab-home-normal.png" and "tab-home-active.png".
        const std::string picture = std::string("tab-") + t.name;
        db.run("INSERT INTO tabs (position, tab, title, normal_pic, active_pic) VALUES (?, ?, ?, ?, ?)",
               {t.position, std::string(t.tab), std::string(t.title), picture + "-normal.png",
                picture + "-active.png"});
    }
}

}  // namespace gw
