#include "platform/services/PaidTrades.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

namespace services {

namespace {

bool usable(const nlohmann::json& trade) {
    return trade.is_object() && trade.value("service", nlohmann::json()).is_string() &&
           trade.value("trade", nlohmann::json()).is_string() &&
           trade.value("paid", nlohmann::json()).is_number();
}

}  // namespace

PaidTrades& PaidTrades::shared() {
    static PaidTrades trades(core::DataFolder::file("paid-trades.json"));
    return trades;
}

PaidTrades::PaidTrades(std::string path) : path_(std::move(path)) {}

void PaidTrades::load() {
    if (loaded_) return;
    loaded_ = true;
    core::AtomicFile::removeLeftovers(path_);
    for (const auto& trade :
         core::JsonFile::readArray(path_, "trades", "the paid trades kept are damaged; none is read")) {
        if (usable(trade)) trades_.push_back(trade);
    }
}

void PaidTrades::forgetOld() {
    const double now = core::RunLoop::main().epochSeconds();
    std::erase_if(trades_, [now](const nlohmann::json& trade) {
        return now - trade["paid"].get<double>() >= kKeptSeconds;
    });
}

bool PaidTrades::has(const std::string& service, const std::string& trade) {
    if (trade.empty()) return false;
    load();
    forgetOld();
    return std::any_of(trades_.begin(), trades_.end(), [&](const nlohmann::json& kept) {
        return kept["service"] == service && kept["trade"] == trade;
    });
}

void PaidTrades::add(const std::string& service, const std::string& trade) {
    if (trade.empty() || has(service, trade)) return;
    trades_.push_back(
        {{"service", service}, {"trade", trade}, {"paid", core::RunLoop::main().epochSeconds()}});
    if (!core::JsonFile::write(path_, {{"trades", trades_}}))
        QV_LOG_WARN("the paid trades could not be kept");
}

void PaidTrades::resetForTesting() {
    trades_.clear();
    loaded_ = true;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace services
