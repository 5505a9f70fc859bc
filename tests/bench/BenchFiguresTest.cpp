#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "bench/support/BenchMain.h"

namespace {

// Calls that failed in one repetition of five: the figure of a count is their sum, which the median (0)
// hides.
TEST(BenchFigures, ACountIsTheSumOfTheRepetitionsWhereTheMedianHidesOne) {
    static int repetition = 0;
    benchmark::RegisterBenchmark("BM_OneRepetitionFails",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                     }
                                     state.counters["failed"] = repetition++ == 2 ? 12 : 0;
                                 })
        ->Iterations(1)
        ->ComputeStatistics("sum", bench::sum);
    bench::figure("median of the failed calls", "BM_OneRepetitionFails", "failed", "");
    bench::total("failed calls", "BM_OneRepetitionFails", "failed", "", "0");

    std::string program = "bench";
    char* argv[] = {program.data()};
    ::testing::internal::CaptureStdout();
    const int code = bench::run(1, argv);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(repetition, 5);
    EXPECT_TRUE(std::regex_search(printed, std::regex(R"(figure median of the failed calls +0\.00)")))
        << printed;
    EXPECT_TRUE(std::regex_search(printed, std::regex(R"(figure failed calls +12\.00 +goal: 0)"))) << printed;
}

}  // namespace
