#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Manager/RQCommonParameters.h"
#include "app/Manager/ZOPError.h"
#include "app/Manager/ZOPGatewayConfig.h"
#include "platform/net/HttpClient.h"

namespace ui {
class Image;
}

// The application's only client of the gateway. Every server call passes through it: it builds the signed
// gateway URL with the common parameters, POSTs the call's parameters as JSON (or as a multipart body
// carrying one file), checks the answer's "code", turns every failure into a ZOPError, shows failures in the
// status-bar toast, signs the user out on the codes 202 to 204 and calls the caller's block on the main loop,
// exactly once.
class RQNetAPIClient {
  public:
    // (answer, none) on success; (null, error) on any failure.
    using Block = std::function<void(const nlohmann::json& answer, const std::optional<ZOPError>& error)>;
    using Task = std::shared_ptr<net::HttpTask>;
    // Shows a failure's text to the resident (the status-bar banner in its error style, for 1.5 seconds).
    using Toast = std::function<void(const std::string& message)>;
    // The device's Wi-Fi network ("SSID" and "BSSID"), none without one.
    using WifiInfo = std::function<std::optional<nlohmann::json>()>;

    static constexpr const char* kUploadApi = "zop.c.qiniuUpload";

    // The process-wide client of the gateway named in the settings file; made on first use.
    static RQNetAPIClient& sharedJsonClient();

    explicit RQNetAPIClient(ZOPGatewayConfig config, WifiInfo wifi = {});
    RQNetAPIClient(const RQNetAPIClient&) = delete;
    RQNetAPIClient& operator=(const RQNetAPIClient&) = delete;

    // Sends the call `api` with `params` (an object, or null for none) and returns its running task, which
    // the caller may keep to cancel it.
    Task requestJsonDataWithPath(const std::string& api, const nlohmann::json& params, Block block);
    // The same, with `data` sent as the file part of a multipart body when given.
    Task requestJsonDataWithPath(const std::string& api, const nlohmann::json& params,
                                 const std::optional<std::string>& data, Block block);

    // Uploads one picture as JPEG ("zop.c.qiniuUpload"); the answer's "data" is the stored picture's address.
    Task uploadImage(const ui::Image& image, Block block);
    // The JPEG sent for a picture: quality 1.0, encoded once more at 102400 / size when that is above 100 KB.
    static std::string jpegForUpload(const std::function<std::string(double quality)>& encode);
    // "<user id>_<yyyyMMddHHmmss in the default zone>.jpg" (user id 0 when signed out).
    static std::string uploadFileName(std::int64_t userId, double secondsSince1970);

    // The answer check: none when the answer succeeded; otherwise shows the error and, for the codes 202 to
    // 204, signs the user out, then returns the error.
    std::optional<ZOPError> handleResponse(const nlohmann::json& answer, const std::string& api);
    // Logs the failure and shows its text, unless the text is empty (a cancellation) or the failure is
    // silenced.
    void showError(const ZOPError& error, const std::string& api);

    // The fifteen common parameters of a call, from the resident's state at this moment.
    nlohmann::json commonDAVUrlParamWithApi(const std::string& api) const;
    // The relative, signed request URL of a call with its signing set.
    std::string packageKOPURLWithApi(const std::string& api, const nlohmann::json& param) const;
    // The signature: 32 lower-case hex digits.
    std::string makeDAVSignString(const nlohmann::json& common, const nlohmann::json& param) const;
    // The text the signature digests, without the secret.
    std::string makeParamsSignString(const nlohmann::json& common, const nlohmann::json& param) const;

    // The "redid" header's JSON object: "routeId"/"routeMac" (when on a Wi-Fi network), "utdId", "appInSim".
    nlohmann::json getDAVRiskControl() const;
    // The "redid" header value: the risk object as pretty-printed JSON, percent-escaped for a query value.
    static std::string riskHeaderValue(const nlohmann::json& risk);

    // A header of every later request ("city-id", "community-id", "token").
    void setHeader(const std::string& name, const std::string& value) { http_.setHeader(name, value); }
    std::optional<std::string> header(const std::string& name) const { return http_.header(name); }

    // Tests: where failure texts go (by default the status-bar notice in its error style, for 1.5 seconds).
    void setToast(Toast toast) { toast_ = std::move(toast); }
    const ZOPGatewayConfig& config() const { return config_; }

  private:
    // What the common parameters are made of, from the resident's state at this moment.
    RQRequestFacts requestFacts() const;
    void setRequestConfig();
    void finish(const std::string& api, const net::HttpResult& result, const Block& block);

    ZOPGatewayConfig config_;
    WifiInfo wifi_;
    net::HttpClient http_;
    Toast toast_;
};
