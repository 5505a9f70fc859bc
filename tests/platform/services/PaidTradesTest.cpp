// The trades a payment service was paid for: kept across a start of the program, each service's own, for a
// day.
#include "platform/services/PaidTrades.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"

namespace {

using core::RunLoop;
using services::PaidTrades;

TEST(PaidTrades, AServiceKnowsTheTradesItWasPaidForForADayAcrossStarts) {
    // The clock is set by hand, so the age of a trade is exact to the second in the checks below.
    RunLoop::main().setEpochSeconds(1760000000);
    const std::string path = core::DataFolder::file("paid-trades-test.json");
    // A file left by an earlier run could already know T1 and break the first check.
    std::filesystem::remove(path);
    {
        // This object is gone at the end of the block, so the second one can know T1 only from the
        // file.
        PaidTrades trades(path);
        EXPECT_FALSE(trades.has(PaidTrades::kWallet, "T1"));
        trades.add(PaidTrades::kWallet, "T1");
        trades.add(PaidTrades::kWallet, "");
        EXPECT_TRUE(trades.has(PaidTrades::kWallet, "T1"));
        EXPECT_FALSE(trades.has(PaidTrades::kWeChat, "T1")) << "another service was not paid for it";
        EXPECT_FALSE(trades.has(PaidTrades::kWallet, "")) << "an order without a number is never known";
    }
    PaidTrades started(path);  // the program starts again
    EXPECT_TRUE(started.has(PaidTrades::kWallet, "T1"));
    // The limit itself is outside: a trade is known up to one second before kKeptSeconds have
    // passed and forgotten at exactly kKeptSeconds.
    RunLoop::main().setEpochSeconds(1760000000 + PaidTrades::kKeptSeconds - 1);
    EXPECT_TRUE(started.has(PaidTrades::kWallet, "T1"));
    RunLoop::main().setEpochSeconds(1760000000 + PaidTrades::kKeptSeconds);
    EXPECT_FALSE(started.has(PaidTrades::kWallet, "T1"));
    std::filesystem::remove(path);
}

}  // namespace
