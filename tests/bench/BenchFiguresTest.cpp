#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>

#include "bench/support/BenchMain.h"

namespace {

// What bench::run prints after running the benchmarks registered, with what it returns.
std::pair<int, std::string> runPrinting() {
    std::string program = "bench";
    char* argv[] = {program.data()};
    ::testing::internal::CaptureStdout();
    const int code = bench::run(1, argv);
    return {code, ::testing::internal::GetCapturedStdout()};
}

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

    const auto [code, printed] = runPrinting();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(repetition, 5);
    EXPECT_TRUE(std::regex_search(printed, std::regex(R"(figure median of the failed calls +0\.00)")))
        << printed;
    EXPECT_TRUE(std::regex_search(printed, std::regex(R"(figure failed calls +12\.00 +goal: 0)"))) << printed;
}

// Repetitions that drift (a cost that grows with what earlier ones left behind): the figure is the largest
// over the smallest, which their median does not show.
TEST(BenchFigures, ASpreadIsTheLargestRepetitionOverTheSmallest) {
    static const double perSecond[] = {400, 300, 200, 150, 100};
    static int repetition = 0;
    benchmark::RegisterBenchmark("BM_Drifting",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                     }
                                     state.counters["req_per_s"] = perSecond[repetition++ % 5];
                                 })
        ->Iterations(1)
        ->ComputeStatistics("spread", bench::spread, benchmark::kPercentage);
    bench::figure("median requests per second", "BM_Drifting", "req_per_s", "req/s");
    bench::spreadFigure("fastest / slowest repetition", "BM_Drifting", "req_per_s", "at most 1.5x");

    const auto [code, printed] = runPrinting();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::regex_search(printed, std::regex(R"(figure median requests per second +200\.00 req/s)")))
        << printed;
    EXPECT_TRUE(std::regex_search(
        printed, std::regex(R"(figure fastest / slowest repetition +4\.00 x +goal: at most 1\.5x)")))
        << printed;
}

}  // namespace
