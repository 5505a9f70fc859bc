#include "app/Manager/RQNetAPIClient.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIDevice+Hardware.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPStatusBarNotice.h"
#include "app/Manager/RQAnswerCheck.h"
#include "app/Manager/RQGatewaySignature.h"
#include "app/Manager/RQJSONResponseSerializer.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/TrustedAuthorities.h"
#include "platform/ui/drawing/Image.h"

namespace {

constexpr std::size_t kUploadTargetBytes = 102400;

}  // namespace

RQNetAPIClient& RQNetAPIClient::sharedJsonClient() {
    static RQNetAPIClient client(ZOPGatewayConfig::fromSettings());
    return client;
}

RQNetAPIClient::RQNetAPIClient(ZOPGatewayConfig config, WifiInfo wifi)
    : config_(std::move(config)), wifi_(std::move(wifi)), http_(config_.gatewayURL) {
    if (!config_.gatewayCA.empty()) {
        // The gateway's authority vouches for the gateway's host only.
        const auto gateway = net::HttpUrl::parse(config_.gatewayURL);
        if (gateway) {
            net::TrustedAuthorities::shared().addFileWhenUsed(config_.gatewayCA, {gateway->host});
        } else {
            QV_LOG_ERROR("the gateway's certificate authority is set without a gateway address");
        }
    }
    setRequestConfig();
}

void RQNetAPIClient::setRequestConfig() {
    http_.setHeader("Accept", "application/json");
    http_.setHeader("redid", riskHeaderValue(getDAVRiskControl()));
}

nlohmann::json RQNetAPIClient::getDAVRiskControl() const {
    nlohmann::json risk = nlohmann::json::object();
    if (auto network = wifi_ ? wifi_() : std::nullopt; network && network->is_object()) {
        auto text = [&](const char* key) {
            auto it = network->find(key);
            return it != network->end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (std::string ssid = text("SSID"); !ssid.empty()) risk["routeId"] = ssid;
        if (std::string bssid = text("BSSID"); !bssid.empty()) risk["routeMac"] = bssid;
    }
    risk["utdId"] = ZOPSettings::sharedInstance().udid();
    risk["appInSim"] = isAppInSim() ? "1" : "0";
    return risk;
}

std::string RQNetAPIClient::riskHeaderValue(const nlohmann::json& risk) {
    std::string pretty = risk.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return URLEncoding(pretty);
}

RQRequestFacts RQNetAPIClient::requestFacts() const {
    ZOPSettings& settings = ZOPSettings::sharedInstance();
    RQRequestFacts facts;
    facts.appKey = config_.appKey;
    facts.appVersion = settings.currentVersion();
    facts.osVersion = systemVersion();
    facts.hwId = settings.udid();
    facts.mobileType = platform();
    if (auto user = settings.currentUser()) {
        facts.userId = user->id;
        facts.token = user->token;
    }
    if (auto city = settings.city()) facts.cityId = city->id;
    facts.communityId = settings.communityId();
    facts.timestamp = LWDateUtil::getCurrentTimestampString();
    return facts;
}

nlohmann::json RQNetAPIClient::commonDAVUrlParamWithApi(const std::string& api) const {
    return RQCommonParameters::make(api, requestFacts());
}

std::string RQNetAPIClient::packageKOPURLWithApi(const std::string& api, const nlohmann::json& param) const {
    const RQRequestFacts facts = requestFacts();
    return RQGatewaySignature::packageURL(RQCommonParameters::Texts(api, facts), param, config_.appSecret);
}

std::string RQNetAPIClient::makeDAVSignString(const nlohmann::json& common,
                                              const nlohmann::json& param) const {
    return RQGatewaySignature::signString(common, param, config_.appSecret);
}

std::string RQNetAPIClient::makeParamsSignString(const nlohmann::json& common,
                                                 const nlohmann::json& param) const {
    return RQGatewaySignature::paramsSignString(common, param);
}

RQNetAPIClient::Task RQNetAPIClient::requestJsonDataWithPath(const std::string& api,
                                                             const nlohmann::json& params, Block block) {
    return requestJsonDataWithPath(api, params, std::nullopt, std::move(block));
}

RQNetAPIClient::Task RQNetAPIClient::requestJsonDataWithPath(const std::string& api,
                                                             const nlohmann::json& params,
                                                             const std::optional<std::string>& data,
                                                             Block block) {
    nlohmann::json body = params.is_object() ? params : nlohmann::json::object();
    nlohmann::json signingSet = body;
    if (data) signingSet["file"] = "b[" + std::to_string(data->size()) + "]";
    std::string url = packageKOPURLWithApi(api, signingSet);

    auto completion = [this, api, block = std::move(block)](const net::HttpResult& result) {
        finish(api, result, block);
    };
    if (!data) return http_.postJson(url, body, std::move(completion));

    net::HttpClient::Fields fields;
    for (const auto& [key, value] : body.items())
        fields.emplace_back(key, RQGatewaySignature::valueText(value));
    auto fileName = body.find("fileName");
    net::HttpFilePart file{
        "file", fileName != body.end() && fileName->is_string() ? fileName->get<std::string>() : "file",
        "image/jpeg", *data};
    return http_.postMultipart(url, fields, file, std::move(completion));
}

std::string RQNetAPIClient::jpegForUpload(const std::function<std::string(double quality)>& encode) {
    std::string data = encode(1.0);
    if (data.size() > kUploadTargetBytes) {
        data = encode(static_cast<double>(kUploadTargetBytes) / static_cast<double>(data.size()));
    }
    return data;
}

std::string RQNetAPIClient::uploadFileName(std::int64_t userId, double secondsSince1970) {
    return std::to_string(userId) + "_" +
           core::DateFormatter::format(secondsSince1970, "yyyyMMddHHmmss", core::TimeZone::defaultZone()) +
           ".jpg";
}

RQNetAPIClient::Task RQNetAPIClient::uploadImage(const ui::Image& image, Block block) {
    std::string data = jpegForUpload([&image](double quality) { return image.jpegData(quality); });
    auto user = ZOPSettings::sharedInstance().currentUser();
    std::string fileName = uploadFileName(user ? user->id : 0, core::RunLoop::main().epochSeconds());
    return requestJsonDataWithPath(kUploadApi, nlohmann::json{{"fileName", fileName}}, data,
                                   std::move(block));
}

void RQNetAPIClient::finish(const std::string& api, const net::HttpResult& result, const Block& block) {
    nlohmann::json answer;
    if (auto failure = RQJSONResponseSerializer::serialize(result, answer)) {
        if (!failure->isCancelled()) {
            QV_LOG_ERROR("response error {}: {} {} {}", api, failure->domain(), failure->code(),
                         failure->message());
        }
        showError(*failure, api);
        if (block) block(nullptr, failure);
        return;
    }
    if (auto error = handleResponse(answer, api)) {
        if (block) block(nullptr, error);
        return;
    }
    if (block) block(answer, std::nullopt);
}

std::optional<ZOPError> RQNetAPIClient::handleResponse(const nlohmann::json& answer, const std::string& api) {
    auto error = RQAnswerCheck::check(answer);
    if (!error) return std::nullopt;
    showError(*error, api);
    if (RQAnswerCheck::signsOut(*error)) ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    return error;
}

void RQNetAPIClient::showError(const ZOPError& error, const std::string& api) {
    std::string message = error.message();
    if (message.empty()) return;
    QV_LOG_ERROR("net work error {}: {} {} {}", api, error.domain(), error.code(), message);
    if (RQAnswerCheck::isSilenced(error, api)) return;
    if (toast_) {
        toast_(message);
    } else {
        ZOPStatusBarNotice::show(message, ZOPStatusBarNotice::Style::Error, 1.5);
    }
}
