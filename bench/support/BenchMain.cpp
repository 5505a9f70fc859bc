#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <vector>

namespace bench {

namespace {

struct Ratio {
    std::string label, numerator, denominator, goal;
};

std::vector<Ratio>& ratios() {
    static std::vector<Ratio> list;
    return list;
}

// The aggregates of the repetitions that a figure may be read from.
enum class Over { median, sum, spread };

struct Figure {
    std::string label, name, counter, unit, goal;
    Over over = Over::median;
};

std::vector<Figure>& figures() {
    static std::vector<Figure> list;
    return list;
}

// The console table as usual, keeping each benchmark's median real time in seconds.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;
    // The counters of the same runs; of the sums over the repetitions (of the one run, when there is one);
    // of the spreads of the repetitions (none for one run).
    std::map<Over, std::map<std::string, benchmark::UserCounters>> counters;
    // A benchmark stopped with an error (a check of its own work, a program that failed).
    bool failed = false;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            failed = failed || run.error_occurred;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            const bool median = aggregate && run.aggregate_name == "median";
            const bool sum = aggregate && run.aggregate_name == "sum";
            const bool spread = aggregate && run.aggregate_name == "spread";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred || (!median && !sum && !spread && !single)) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            if (sum || single) counters[Over::sum][name] = run.counters;
            if (spread) counters[Over::spread][name] = run.counters;
            if (sum || spread) continue;
            // CPU time, which a busy machine disturbs least; real time where the benchmark times itself
            // (another process's work) or asks for it (work on other threads).
            const bool manual = !run.run_name.time_type.empty();
            const double time = manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            medians[name] = time / benchmark::GetTimeUnitMultiplier(run.time_unit);
            counters[Over::median][name] = run.counters;
        }
    }
};

bool given(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    }
    return false;
}

}  // namespace

bool ratio(std::string label, std::string numerator, std::string denominator, std::string goal) {
    ratios().push_back({std::move(label), std::move(numerator), std::move(denominator), std::move(goal)});
    return true;
}

bool figure(std::string label, std::string name, std::string counter, std::string unit, std::string goal) {
    figures().push_back(
        {std::move(label), std::move(name), std::move(counter), std::move(unit), std::move(goal)});
    return true;
}

bool total(std::string label, std::string name, std::string counter, std::string unit, std::string goal) {
    figures().push_back(
        {std::move(label), std::move(name), std::move(counter), std::move(unit), std::move(goal), Over::sum});
    return true;
}

double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

bool spreadFigure(std::string label, std::string name, std::string counter, std::string goal) {
    figures().push_back(
        {std::move(label), std::move(name), std::move(counter), "x", std::move(goal), Over::spread});
    return true;
}

double spread(const std::vector<double>& values) {
    if (values.empty()) return 0;
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return *least > 0 ? *most / *least : 0;
}

int run(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    if (!given(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions.data());
    if (!given(argc, argv, "--benchmark_report_aggregates_only")) args.push_back(aggregates.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Ratio& r : ratios()) {
        const auto n = reporter.medians.find(r.numerator);
        const auto d = reporter.medians.find(r.denominator);
        if (n == reporter.medians.end() || d == reporter.medians.end() || d->second <= 0) continue;
        std::printf("ratio  %-58s %7.2fx%s%s\n", r.label.c_str(), n->second / d->second,
                    r.goal.empty() ? "" : "   goal: ", r.goal.c_str());
    }
    for (const Figure& f : figures()) {
        const auto& of = reporter.counters[f.over];
        const auto run = of.find(f.name);
        if (run == of.end()) continue;
        const auto value = run->second.find(f.counter);
        if (value == run->second.end()) continue;
        std::printf("figure %-58s %8.2f %s%s%s\n", f.label.c_str(), static_cast<double>(value->second.value),
                    f.unit.c_str(), f.goal.empty() ? "" : "   goal: ", f.goal.c_str());
    }
    if (reporter.failed) std::fprintf(stderr, "a benchmark stopped with an error (above)\n");
    return reporter.failed ? 1 : 0;
}

}  // namespace bench
