#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPOrder.h"

// Orders of any kind and state for the tests of the order screens, made from a few fields. An order gets a
// shop of its kind, a receiver, item lines, a price and the times its state implies (each event one minute
// after the one before, from kCreated); a tweak then changes what a test is about.
namespace ordertest {

// The shops an order can come from.
enum class Shop {
    ToHome,     // an ordinary shop that delivers or serves at the door ("Y")
    AtShop,     // an ordinary shop whose orders are used there with a code ("N")
    Retailer,   // an outside retailer (partner_type 1), delivering
    FlashSale,  // the platform's flash-sale shop
    GroupBuy,   // a neighbour group buy of the flash sale
};

// The time of every fixture's creation: 2023-11-15 06:13:20 in Beijing.
inline constexpr std::int64_t kCreated = 1700000000;

// The server's state words, by state code (0 to 13); "lost" stands for any other word (14).
const std::vector<std::string>& stateWords();

struct OrderShape {
    Shop shop = Shop::ToHome;
    std::string state = "pay";
    int lines = 1;                              // item lines, 2 units each
    std::function<void(ZOPOrder&)> tweak = {};  // applied last
};

// The order a shape describes.
std::shared_ptr<ZOPOrder> makeOrder(const OrderShape& shape);
std::shared_ptr<ZOPOrder> makeOrder(Shop shop, const std::string& state,
                                    const std::function<void(ZOPOrder&)>& tweak = {});
// Gives the order a follow-up order of its shop in `state` with `lines` item lines; returns the follow-up.
std::shared_ptr<ZOPOrder> addFollowUp(ZOPOrder& order, const std::string& state, int lines = 1);

// A readable name for test output: "FlashSale/delivering".
std::string nameOf(Shop shop);

}  // namespace ordertest
