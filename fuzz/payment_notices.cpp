// Feeds the stand-in gateway the payment providers' notices as they arrive at "paynotify/<path>": the first
// line is the path ("ali" and "aliGB" take the wallet's form, "wx" WeChat Pay's XML), followed by " signed"
// when the harness is to sign the notice as its provider would (the wallet with its RSA key, WeChat Pay with
// the merchant key), so that the fuzzer gets past the signature to the order checks; the rest is the body. In
// the body "@trade", "@gbtrade" and "@prepay" stand for the trade numbers of an unpaid ordinary and group-buy
// order and the prepay id of an unpaid WeChat order. A notice the harness did not sign is refused. The data
// is put back after each notice that changed it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzGateway.h"

namespace {

void replaceAll(std::string& text, std::string_view name, const std::string& value) {
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
}

bool refused(const std::string& answer) {
    return answer == "fail" || answer.find("<return_code><![CDATA[FAIL]]>") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    std::string path(input.substr(0, newline));
    std::string body(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
    constexpr std::string_view signMark = " signed";
    const bool sign = path.ends_with(signMark);
    if (sign) path.resize(path.size() - signMark.size());

    const auto& orders = fuzzgw::unpaidOrders();
    replaceAll(body, "@gbtrade", orders.groupBuyTradeNo);
    replaceAll(body, "@trade", orders.walletTradeNo);
    replaceAll(body, "@prepay", orders.prepayId);
    if (sign) body = fuzzgw::signedNotice(path, std::move(body));

    const std::string answer = fuzzgw::gateway().receiveNotice(path, body);
    if (!sign && !refused(answer)) std::abort();  // a notice nobody signed changes nothing
    fuzzgw::restore();
    return 0;
}
