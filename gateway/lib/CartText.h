#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gw {

class Database;

// The cart text the application sends with coupon calls and orders: a JSON array of
// {"team_id": number, "quantity": number}, one shop's lines.
class CartText {
  public:
    struct Line {
        int64_t teamId = 0;
        int64_t quantity = 0;
    };

    // Nothing when the text is not such an array, a quantity is below 1, or an item repeats.
    static std::optional<std::vector<Line>> parse(const std::string& text);
    // The lines' total at the items' current prices, in cents; nothing when an item is unknown.
    static std::optional<int64_t> subtotalCents(Database& db, const std::vector<Line>& lines);
    // The one shop all lines belong to; nothing when they are unknown or from several shops.
    static std::optional<int64_t> shopOf(Database& db, const std::vector<Line>& lines);
    // "12.50" -> 1250; nothing for text that is not a non-negative amount with at most two decimals.
    static std::optional<int64_t> cents(const std::string& money);
    static std::string money(int64_t cents);
};

}  // namespace gw
