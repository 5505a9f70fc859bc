// Url parsing, query items, resolution and percent-coding on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/PercentEncoding.h"
#include "platform/core/Url.h"

// Each abort marks a broken property, which the fuzzer reports with its input. Results cast to
// void are not judged; those calls only have to return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto url = core::Url::parse(text)) {
        // A parsed URL reads back to the same text and parses again to the same URL.
        if (url->string() != text) std::abort();
        const auto again = core::Url::parse(url->string());
        if (!again || !(*again == *url)) std::abort();
        for (const auto& item : url->queryItems()) {
            if (!core::isValidUtf8(item.name) || (item.value && !core::isValidUtf8(*item.value)))
                std::abort();
        }
        (void)url->host();
        (void)url->path();
        (void)url->user();
        if (const auto port = url->port(); port && (*port < 0 || *port > 65535)) std::abort();
    }

    static const auto base = core::Url::parse("http://a/b/c/d;p?q");
    // Text that cannot be resolved is passed over, but whatever does resolve against the absolute
    // base must parse again and be absolute itself.
    if (const auto resolved = base->resolved(text)) {
        const auto reparsed = core::Url::parse(resolved->string());
        if (!reparsed || reparsed->isRelative()) std::abort();
    }

    const auto decoded = core::percentDecode(text);
    if (decoded && !core::isValidUtf8(*decoded)) std::abort();
    // The strict decoder above may refuse the text; the lossy one has to turn any bytes into valid
    // UTF-8.
    if (!core::isValidUtf8(core::percentDecodeLossy(text))) std::abort();
    for (const auto set :
         {core::UrlCharset::QueryAllowed, core::UrlCharset::Unreserved, core::UrlCharset::Alphanumerics}) {
        const auto round = core::percentDecode(core::percentEncode(text, set));
        // Valid UTF-8 must come back unchanged under each set. Other bytes, such as a lone 0xFF,
        // must make the strict decoder return nothing.
        if (core::isValidUtf8(text) ? round != text : round.has_value()) std::abort();
    }
    return 0;
}
