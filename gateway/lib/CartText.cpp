/*
 * Reads a cart's text into lines and works out their total and their shop, counting money in whole
 * cents so that sums stay exact. parse() checks shape, ranges and repeats; subtotalCents() and
 * shopOf() take the lines as given and query each item by itself. A single bad line makes the
 * whole result empty instead of partial.
 */
#include "gateway/lib/CartText.h"

#include "gateway/lib/Database.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>

namespace gw {

std::optional<std::vector<CartText::Line>> CartText::parse(const std::string& text) {
    // Malformed text gives a discarded value instead of an exception, and that fails the array
    // test below.
    nlohmann::json array = nlohmann::json::parse(text, nullptr, false);
    if (!array.is_array() || array.empty() || array.size() > 200) {
        return std::nullopt;
    }
    std::vector<Line> lines;
    std::set<int64_t> seen;
    for (const auto& item : array) {
        if (!item.is_object() || !item.contains("team_id") || !item.contains("quantity") ||
            !item["team_id"].is_number_integer() || !item["quantity"].is_number_integer()) {
            return std::nullopt;
        }
        Line line{item["team_id"].get<int64_t>(), item["quantity"].get<int64_t>()};
        if (line.quantity < 1 || line.quantity > 9999 || !seen.insert(line.teamId).second) {
            return std::nullopt;
        }
        lines.push_back(line);
    }
    return lines;
}

std::optional<int64_t> CartText::cents(const std::string& money) {
    // At most 15 digits keep the whole part below 10^15, so the cents stay below 10^17 and fit
    // int64_t.
    if (money.empty() || money.size() > 15) {
        return std::nullopt;
    }
    int64_t whole = 0, fraction = 0, fractionDigits = 0;
    bool point = false;
    for (char ch : money) {
        if (ch == '.' && !point) {
            point = true;
        } else if (ch >= '0' && ch <= '9') {
            if (point) {
                if (++fractionDigits > 2) {
                    return std::nullopt;
                }
                fraction = fraction * 10 + (ch - '0');
            } else {
                whole = whole * 10 + (ch - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // A single decimal means tenths: "12.5" leaves fraction at 5, which becomes 50, giving 1250.
    if (fractionDigits == 1) {
        fraction *= 10;
    }
    return whole * 100 + fraction;
}

std::string CartText::money(int64_t cents) {
    char text[32];
    // The sign is written separately because -50 / 100 is 0 and would lose it; -50 comes out as
    // "-0.50".
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(cents) / 100),
                  static_cast<long long>(std::llabs(cents) % 100));
    return text;
}

std::optional<int64_t> CartText::subtotalCents(Database& db, const std::vector<Line>& lines) {
    int64_t total = 0;
    for (const auto& line : lines) {
        auto row = db.row("SELECT team_price FROM teams WHERE id = ?", {line.teamId});
        auto price = row ? cents((*row)["team_price"].get<std::string>()) : std::nullopt;
        if (!price) {
            return std::nullopt;
        }
        total += *price * line.quantity;
    }
    return total;
}

// Without lines there is no shop to name, so the result is empty, whereas subtotalCents() gives 0.
std::optional<int64_t> CartText::shopOf(Database& db, const std::vector<Line>& lines) {
    std::optional<int64_t> shop;
    for (const auto& line : lines) {
        auto row = db.row("SELECT partner_id FROM teams WHERE id = ?", {line.teamId});
        if (!row) {
            return std::nullopt;
        }
        int64_t id = (*row)["partner_id"].get<int64_t>();
        if (shop && *shop != id) {
            return std::nullopt;
        }
        shop = id;
    }
    return shop;
}

}  // namespace gw
