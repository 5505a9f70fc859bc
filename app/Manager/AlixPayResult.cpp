/*
 * Reads the wallet's JSON answer leniently, with 0 or an empty string for whatever is missing or
 * of the wrong type, and cuts the trade number out of the result text on request.
 */
#include "app/Manager/AlixPayResult.h"

#include <charconv>

#include "app/Model/Mapping/JSONValueMapping.h"

namespace {

constexpr const char* kTradeNoKey = "out_trade_no=\"";

std::int64_t statusOf(const nlohmann::json& value) {
    if (value.is_number()) return jsonmodel::integerOf(value);  // clamped to the 64-bit range
    if (!value.is_string()) return 0;
    const auto& text = value.get_ref<const std::string&>();
    std::int64_t status = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
    // The whole text must be a number that fits 64 bits: "9000" gives 9000, while "9000x" or an
    // empty text gives 0.
    return error == std::errc() && end == text.data() + text.size() ? status : 0;
}

std::string textOf(const nlohmann::json& dictionary, const char* key) {
    const auto it = dictionary.find(key);
    return it != dictionary.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

AlixPayResult AlixPayResult::fromJson(const nlohmann::json& dictionary) {
    AlixPayResult result;
    if (!dictionary.is_object()) return result;
    // The lower-case spelling is read last and wins when both are there.
    for (const char* key : {"ResultStatus", "resultStatus"}) {
        if (const auto it = dictionary.find(key); it != dictionary.end()) result.status_ = statusOf(*it);
    }
    result.memo_ = textOf(dictionary, "memo");
    result.result_ = textOf(dictionary, "result");
    result.requestType_ = textOf(dictionary, "requestType");
    return result;
}

std::string AlixPayResult::tradeNo() const {
    const auto start = result_.find(kTradeNoKey);
    if (start == std::string::npos) return {};
    const auto from = start + std::char_traits<char>::length(kTradeNoKey);
    // Searching starts behind the opening quote: out_trade_no="A1" yields A1. Without a closing
    // quote the result is empty.
    const auto end = result_.find('"', from);
    return end == std::string::npos ? std::string() : result_.substr(from, end - from);
}
