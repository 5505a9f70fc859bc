#include "app/Manager/ZOPError.h"

#include <utility>

namespace {

constexpr const char* kRequestFailedText = "请求异常";

}  // namespace

ZOPError::ZOPError(std::string domain, std::int64_t code, nlohmann::json userInfo,
                   std::string localizedDescription)
    : domain_(std::move(domain)),
      code_(code),
      userInfo_(std::move(userInfo)),
      localizedDescription_(std::move(localizedDescription)) {}

ZOPError ZOPError::server(std::int64_t code, const nlohmann::json& answer) {
    nlohmann::json kept = nlohmann::json::object();
    if (answer.is_object()) {
        for (const char* key : {"code", "msg", "data"}) {
            if (auto it = answer.find(key); it != answer.end()) kept[key] = *it;
        }
    }
    return ZOPError(kNetWorkDomain, code, std::move(kept));
}

ZOPError ZOPError::unusableAnswer(const std::string& reason) {
    return ZOPError(kResponseDomain, kResponseCannotDecode, nullptr, reason);
}

std::string ZOPError::message() const {
    if (domain_ == kNetWorkDomain) {
        if (code_ >= kServerFaultCodes) return "服务器开小差(" + std::to_string(code_) + ")";
        if (userInfo_.is_object()) {
            auto msg = userInfo_.find("msg");
            if (msg != userInfo_.end() && msg->is_string() && !msg->get_ref<const std::string&>().empty()) {
                return msg->get<std::string>();
            }
        }
        return kRequestFailedText;
    }
    if (domain_ == kURLDomain) return code_ == kURLCancelled ? std::string() : localizedDescription_;
    return kRequestFailedText;
}
