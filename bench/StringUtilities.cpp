// Text operations that run for every price in every list cell and for every signed request.
#include "app/Foundation/Base64.h"
#include "app/Foundation/Categories/FontMarkup.h"
#include "app/Foundation/Categories/NSString+Common.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <string>

namespace {

void BM_MoneyString(benchmark::State& state) {
    const std::string prices[] = {"12.50", "3", "1234567.89", "0.05", "99.90"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(moneyString(prices[i++ % 5]));
}
BENCHMARK(BM_MoneyString);

void BM_Md5OfSignatureText(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "key" + std::to_string(i) + "=value" + std::to_string(i * 7919) + "&";
    for (auto _ : state) benchmark::DoNotOptimize(md5Str(text));
}
BENCHMARK(BM_Md5OfSignatureText);

void BM_FontMarkup(benchmark::State& state) {
    const std::string markup = "满<font color='#ff6600'>50</font>减<font color='#ff6600'>10</font>，限时抢购";
    for (auto _ : state) benchmark::DoNotOptimize(parseFontMarkup(markup));
}
BENCHMARK(BM_FontMarkup);

void BM_ContainsEmoji(benchmark::State& state) {
    const std::string text = "请在工作日送到小区东门的快递柜，谢谢！Thank you";
    for (auto _ : state) benchmark::DoNotOptimize(containsEmoji(text));
}
BENCHMARK(BM_ContainsEmoji);

void BM_TransformToPinyin(benchmark::State& state) {
    const std::string city = "乌鲁木齐";
    for (auto _ : state) benchmark::DoNotOptimize(transformToPinyin(city));
}
BENCHMARK(BM_TransformToPinyin);

void BM_Base64Decode(benchmark::State& state) {
    const std::string text = Base64::encodeData(std::string(1024, 'q'));
    for (auto _ : state) benchmark::DoNotOptimize(Base64::decodeString(text));
}
BENCHMARK(BM_Base64Decode);

}  // namespace

QV_BENCH_MAIN()
