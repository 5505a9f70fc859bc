#pragma once

namespace gw {

class Database;

// The flash-sale topics' layouts: 早餐水果 two per row (display type 0) with a sub-title and no link,
// 今日鲜蔬 one per row without a sub-title and with a route link; the tomato links to the vegetable shelf
// instead of its item page; a home carousel banner opens 早餐水果.
class DemoTopics {
  public:
    static void seed(Database& db);
};

}  // namespace gw
