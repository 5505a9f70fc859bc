// Feeds the stand-in gateway multipart uploads. The first line names the call (see fuzzgw::target); the rest
// is a form whose parts are separated by lines "--<name>|<filename>",
// a part with a file name being a file. Reaches the form handling and the picture upload behind it.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzGateway.h"
#include "gateway/lib/HttpCall.h"

namespace {

constexpr std::string_view separator = "\n--";

gw::FormPart partFrom(std::string_view text) {
    // text: "<name>|<filename>\n<content>"
    gw::FormPart part;
    auto lineEnd = text.find('\n');
    std::string_view head = text.substr(0, lineEnd);
    part.content = lineEnd == std::string_view::npos ? std::string() : std::string(text.substr(lineEnd + 1));
    auto bar = head.find('|');
    part.name = std::string(head.substr(0, bar));
    if (bar != std::string_view::npos) {
        part.filename = std::string(head.substr(bar + 1));
        part.contentType = "image/jpeg";
    }
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    gw::HttpCall call;
    call.multipart = true;
    std::string target(input.substr(0, newline));
    std::string_view form = newline == std::string_view::npos ? std::string_view() : input.substr(newline);
    while (form.starts_with(separator)) {
        form.remove_prefix(separator.size());
        auto next = form.find(separator);
        call.parts.push_back(partFrom(form.substr(0, next)));
        form = next == std::string_view::npos ? std::string_view() : form.substr(next);
    }

    nlohmann::json params = nlohmann::json::object();
    std::optional<std::size_t> fileSize;
    for (const auto& part : call.parts) {
        if (part.name == "file" && !part.filename.empty()) {
            fileSize = part.content.size();
        } else if (part.filename.empty()) {
            params[part.name] = part.content;
        }
    }
    call.target = fuzzgw::target(target, params, fileSize);
    fuzzgw::checkAnswer(fuzzgw::gateway().handle(call));
    fuzzgw::restore();
    // Accepted pictures are stored; keep the temporary folder small over a long run.
    static unsigned runs = 0;
    if (++runs % 1024 == 0) fuzzgw::removeUploads();
    return 0;
}
