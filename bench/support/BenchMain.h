#pragma once

// The main of every benchmark program: each benchmark runs several repetitions and reports their mean,
// median and spread; after the table come the ratios the program declares, from medians, and its figures.

#include <string>
#include <vector>

namespace bench {

// Declares a figure printed after the run: the median CPU time of `numerator` over that of `denominator`
// (real time for benchmarks that time themselves; names as Google Benchmark prints them without repetitions,
// e.g. "BM_Draw" or "BM_Scroll/100"), with the goal it is read against. Returns true, for static
// registration.
bool ratio(std::string label, std::string numerator, std::string denominator, std::string goal = "");

// Declares a figure printed after the ratios: the median of the counter `counter` of benchmark `name`
// (e.g. "p99_ms"), with its unit and the goal it is read against.
bool figure(std::string label, std::string name, std::string counter, std::string unit,
            std::string goal = "");

// Declares a figure printed after the ratios: the sum of the counter `counter` of benchmark `name` over its
// repetitions, for a count that a median would hide (calls that failed in one repetition of five). The
// benchmark computes the sum: BENCHMARK(...)->ComputeStatistics("sum", bench::sum).
bool total(std::string label, std::string name, std::string counter, std::string unit, std::string goal = "");
// The sum of a benchmark's repetitions, as an aggregate beside their mean and median.
double sum(const std::vector<double>& values);

// Declares a figure printed after the ratios: how far apart the repetitions of benchmark `name` came out, the
// largest of its counter `counter` over the smallest (1x: all alike), for a benchmark whose later
// repetitions must not drift from its first. The benchmark computes it:
// BENCHMARK(...)->ComputeStatistics("spread", bench::spread).
bool spreadFigure(std::string label, std::string name, std::string counter, std::string goal = "");
// The largest of a benchmark's repetitions over the smallest, as an aggregate.
double spread(const std::vector<double>& values);

// Runs the benchmarks with `--benchmark_repetitions=5 --benchmark_report_aggregates_only=true` unless the
// command line says otherwise, then prints the ratios. Returns 1 when a benchmark stopped with an error.
int run(int argc, char** argv);

}  // namespace bench

#define QV_BENCH_MAIN()                  \
    int main(int argc, char** argv) {    \
        return ::bench::run(argc, argv); \
    }
