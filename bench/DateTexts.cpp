// Server times shown in list cells (orders, notices, coupons) and the picture sizes read from picture URLs.
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/LWDateUtil.h"
#include "platform/core/RunLoop.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

namespace {

// 2016-06-18 02:05:07 UTC, fixed so that each run formats the same moment.
constexpr std::int64_t kServerTime = 1466215507;

void BM_DateStringYMDHMS(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LWDateUtil::dateStringYMDHMSWithSeconds(kServerTime));
}
BENCHMARK(BM_DateStringYMDHMS);

void BM_RelativeTime(benchmark::State& state) {
    // Five hours past the time shown, 07:05:07 UTC on the same day. The run loop is shared, so
    // this clock stays set after the benchmark ends.
    core::RunLoop::main().setEpochSeconds(kServerTime + 5 * 3600);
    for (auto _ : state) benchmark::DoNotOptimize(LWDateUtil::cAPIDateToStringWithSeconds(kServerTime));
}
BENCHMARK(BM_RelativeTime);

void BM_DayMarker(benchmark::State& state) {
    // Set again, since BM_RelativeTime may have left it five hours ahead; the time formatted below
    // is then exactly one day (86400 s) later.
    core::RunLoop::main().setEpochSeconds(kServerTime);
    for (auto _ : state)
        benchmark::DoNotOptimize(LWDateUtil::dateStringMDWeekWithSeconds(kServerTime + 86400));
}
BENCHMARK(BM_DayMarker);

void BM_ImageHeightFromUrl(benchmark::State& state) {
    // The name ends in the picture's size, 750x300: at 375 across, the height is 300 * 375 / 750 =
    // 150.
    const char* url = "https://img.quilvane.com/goods/2016/06/18/8f3a1c_750x300.jpg";
    for (auto _ : state) benchmark::DoNotOptimize(imageHeightWithUrl(url, 375, 150));
}
BENCHMARK(BM_ImageHeightFromUrl);

}  // namespace

QV_BENCH_MAIN()
