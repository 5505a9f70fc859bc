#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The wallet's answer to a payment. The status may come as "ResultStatus" or "resultStatus", as a number or
// as decimal text; both spellings read the one value (0 when neither is there). 9000 means paid.
class AlixPayResult {
  public:
    static constexpr std::int64_t kPaid = 9000;

    // Members that are not objects of the expected kinds are ignored.
    static AlixPayResult fromJson(const nlohmann::json& dictionary);

    std::int64_t ResultStatus() const { return status_; }
    std::int64_t resultStatus() const { return status_; }
    const std::string& memo() const { return memo_; }
    const std::string& result() const { return result_; }
    const std::string& requestType() const { return requestType_; }
    bool isPaid() const { return status_ == kPaid; }
    // The trade number the result's order string names ("out_trade_no"); empty when it names none.
    std::string tradeNo() const;

  private:
    std::int64_t status_ = 0;
    std::string memo_;
    std::string result_;
    std::string requestType_;
};
