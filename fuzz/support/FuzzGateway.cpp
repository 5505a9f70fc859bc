#include "fuzz/support/FuzzGateway.h"

#include "fuzz/support/UndoLog.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/DemoOrders.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/PaymentNotices.h"
#include "gateway/lib/RequestParser.h"
#include "gateway/lib/Signature.h"
#include "gateway/lib/Users.h"
#include "tests/support/TestRsaKey.h"

namespace fuzzgw {
namespace {

constexpr const char* fuzzKey = "fuzzkey";
constexpr const char* fuzzSecret = "fuzzsecret";

const testsupport::TestRsaKey& walletKey() {
    static const testsupport::TestRsaKey key;
    return key;
}

std::string& dataRoot() {
    static std::string root;
    return root;
}

// Puts the data back after an input that changed it; made once set-up is done.
std::unique_ptr<UndoLog>& undoLog() {
    static std::unique_ptr<UndoLog> log;
    return log;
}

// With QV_FUZZ_CHECK_UNDO set (the seeds' replay as a test) the data is compared whole with set-up's after
// each input.
bool checkingUndo() {
    static const bool check = std::getenv("QV_FUZZ_CHECK_UNDO") != nullptr;
    return check;
}

std::string& setUpContents() {
    static std::string contents;
    return contents;
}

Resident residentOf(const char* mobile) {
    Resident resident;
    gateway().withDatabase(
        [&](gw::Database& db) { resident.id = gw::Users::idForMobile(db, mobile).value_or(0); });
    resident.token = gateway().issueToken(resident.id);
    return resident;
}

// The characters a query or form takes as they are: a URL's unreserved ones, or (a form) letters and digits.
bool urlSafe(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '~';
}
bool formSafe(char c) {
    return std::isalnum(static_cast<unsigned char>(c));
}

std::string encoded(std::string_view text, bool (*safe)(char) = urlSafe) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (safe(c)) {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// The query every call of the application carries, as its network layer writes it, in order.
using Query = std::vector<std::pair<std::string, std::string>>;

Query commonQuery(std::string_view api, const Resident* signedIn) {
    return {{"api", std::string(api)},
            {"ttid", "appstore"},
            {"userRole", "1"},
            {"apiVersion", "1.0.0"},
            {"timestamp", "1700000000000"},
            {"appKey", fuzzKey},
            {"appVersion", "1.0.0"},
            {"osType", "1"},
            {"osVersion", "9.3"},
            {"hwId", "D"},
            {"mobileType", "iPhone7,2"},
            {"userId", signedIn ? std::to_string(signedIn->id) : "0"},
            {"ctid", "1"},
            {"cmmid", "1"},
            {"token", signedIn ? signedIn->token : ""}};
}

// The target of a call with `query`, signed over it, `params` and the file's size as the gateway checks it.
std::string signedTarget(const Query& query, const nlohmann::json& params,
                         std::optional<std::size_t> fileSize) {
    gw::Signature::Parameters merged;
    std::string target = "/gateway?";
    for (const auto& [key, value] : query) {
        merged[key] = value;
        target += encoded(key) + "=" + encoded(value) + "&";
    }
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) {
            merged[key] = value;
        }
    }
    if (fileSize) {
        merged["file"] = "b[" + std::to_string(*fileSize) + "]";
    }
    return target + "sign=" + gw::Signature::sign(merged, fuzzSecret);
}

// A call made at set-up, as the demo resident; its answer's "data".
nlohmann::json setUpCall(const std::string& api, const nlohmann::json& params) {
    auto answer = gateway().handle(signedTarget(commonQuery(api, &demoResident()), params, std::nullopt),
                                   params.dump());
    return answer.value("code", 0) == 200 && answer["data"].is_object() ? answer["data"]
                                                                        : nlohmann::json::object();
}

// The numbers whose SMS code an input names as "@sms<index>".
constexpr const char* codeMobiles[] = {gw::DemoData::residentMobile, gw::DemoData::unverifiedMobile,
                                       "13900000009"};

std::vector<std::string>& liveCodes() {
    static std::vector<std::string> codes;
    return codes;
}

void sendCodes() {
    for (const char* mobile : codeMobiles) {
        const std::string type = std::string(mobile) == gw::DemoData::residentMobile ? "login" : "reg";
        setUpCall("zop.c.sendSms", {{"mobile", mobile},
                                    {"smsType", type},
                                    {"smsSign", gw::Digest::md5Hex(std::string(mobile) + kSmsSalt)}});
        liveCodes().push_back(gateway().smsCode(mobile).value_or(""));
    }
}

UnpaidOrders placeOrders() {
    UnpaidOrders orders;
    nlohmann::json order = {{"orderMessage", ""},
                            {"teamIds", R"([{"team_id":9,"quantity":1}])"},
                            {"service", "alipay"},
                            {"tohome", "Y"},
                            {"express_id", 1},
                            {"hongbaoId", 0},
                            {"expect_time", kMoment + 7200},
                            {"expect_end_time", kMoment + 9000},
                            {"udid", "D"},
                            {"blackBox", ""}};
    orders.walletTradeNo = setUpCall("zop.O.placeOrder", order).value("order_md5", "");
    order["service"] = "wx";
    orders.prepayId = setUpCall("zop.O.placeOrder", order).value("wx_prepay_id", "");
    const nlohmann::json groupBuy = {{"groupBuyId", 0},
                                     {"groupBuySettingId", 1},
                                     {"is_collection", 0},
                                     {"service", "alipay"},
                                     {"express_id", 1},
                                     {"expect_time", kMoment + 7200},
                                     {"expect_end_time", kMoment + 9000},
                                     {"is_express", 0}};
    orders.groupBuyTradeNo = setUpCall("zop.g.placeOrder", groupBuy).value("order_md5", "");
    return orders;
}

// Whether every text in `value`, member names included, is UTF-8, which writing it out as the server does
// requires (the same test as the request parser's, without writing the whole answer).
bool textsAreUtf8(const nlohmann::json& value) {
    if (value.is_string()) return gw::RequestParser::isUtf8(value.get_ref<const std::string&>());
    if (value.is_array()) {
        for (const auto& element : value) {
            if (!textsAreUtf8(element)) return false;
        }
    } else if (value.is_object()) {
        for (const auto& [name, member] : value.get_ref<const nlohmann::json::object_t&>()) {
            if (!gw::RequestParser::isUtf8(name) || !textsAreUtf8(member)) return false;
        }
    }
    return true;
}

}  // namespace

gw::Gateway& gateway() {
    static gw::Gateway* instance = [] {
        // In memory where the machine has a folder for it: the data is written for nearly every input.
        const std::filesystem::path memory = "/dev/shm";
        std::string pattern =
            ((std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
             "gateway-fuzz-XXXXXX")
                .string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        dataRoot() = pattern;
        std::atexit([] { std::filesystem::remove_all(dataRoot()); });
        gw::GatewayOptions options;
        options.dataDir = pattern + "/data";
        options.appKey = fuzzKey;
        options.appSecret = fuzzSecret;
        options.smsSalt = kSmsSalt;
        options.walletNoticePublicKeyPem = walletKey().publicPem();
        options.wechatMerchantKey = kMerchantKey;
        options.wechatAppSecret = kWeChatSecret;
        options.clock = [] { return kMoment; };
        return new gw::Gateway(options);
    }();
    return *instance;
}

const UnpaidOrders& unpaidOrders() {
    static const UnpaidOrders orders = [] {
        UnpaidOrders placed = placeOrders();
        sendCodes();
        gateway().withDatabase([](gw::Database& db) {
            undoLog() = std::make_unique<UndoLog>(db);
            if (checkingUndo()) setUpContents() = undoLog()->contents(db);
        });
        return placed;
    }();
    return orders;
}

const Resident& demoResident(bool withOrders) {
    static const Resident first = residentOf(gw::DemoData::residentMobile);
    static const Resident second = residentOf(gw::DemoOrders::historyMobile);
    return withOrders ? second : first;
}

std::string target(std::string_view line, const nlohmann::json& params, std::optional<std::size_t> fileSize,
                   const Resident* current) {
    unpaidOrders();  // set-up done before the first input
    if (line.starts_with('/')) {
        return std::string(line);
    }
    const Resident* signedIn = current ? current : &demoResident();
    if (line.ends_with(" -")) {
        signedIn = nullptr;
    } else if (line.ends_with(" @@")) {
        signedIn = &demoResident(true);
    } else if (line.ends_with(" @")) {
        signedIn = &demoResident();
    }
    return signedTarget(commonQuery(apiOf(line), signedIn), params, fileSize);
}

std::string target(std::string_view line, std::string_view body, const Resident* current) {
    // The body's parameters as the gateway reads them when it takes the body at all (a JSON object, parsed as
    // RequestParser parses it, without its depth limit, which refuses the call whatever its signature).
    auto params = nlohmann::json::parse(body, nullptr, false);
    return target(line, params.is_object() ? params : nlohmann::json::object(), std::nullopt, current);
}

std::string_view apiOf(std::string_view line) {
    if (line.starts_with('/')) return {};
    for (const std::string_view mark : {" -", " @@", " @"}) {
        if (line.ends_with(mark)) return line.substr(0, line.size() - mark.size());
    }
    return line;
}

std::string filledIn(std::string body) {
    unpaidOrders();  // set-up done before the first input
    for (std::size_t i = 0; i < liveCodes().size(); ++i) {
        const std::string name = "@sms" + std::to_string(i);
        for (auto at = body.find(name); at != std::string::npos; at = body.find(name, at + 1)) {
            body.replace(at, name.size(), liveCodes()[i]);
        }
    }
    return body;
}

void restore() {
    // The calls the gateway remembers for tests would otherwise pile up over the run.
    gateway().clearRequests();
    if (gateway().time() != kMoment) gateway().setTime(kMoment);
    if (!undoLog()) return;
    // On the connection the calls had: it keeps the pages it has read, which a change made through another
    // connection would make it read again.
    gateway().withDatabase([](gw::Database& db) {
        undoLog()->undo(db);
        if (checkingUndo() && undoLog()->contents(db) != setUpContents()) std::abort();
    });
}

void removeUploads() {
    std::error_code ignored;
    std::filesystem::remove_all(dataRoot() + "/data/uploads", ignored);
}

void checkAnswer(const nlohmann::json& answer) {
    if (!answer.is_object() || !answer.contains("code") || !answer.contains("msg") ||
        !answer.contains("data")) {
        std::abort();
    }
    if (!textsAreUtf8(answer)) std::abort();
}

std::string walletSign(const std::string& content) {
    return walletKey().signSha1Base64(content);
}

std::string signedNotice(const std::string& path, std::string body) {
    if (path == "wx") {
        const auto pairs = gw::PaymentNotices::parseXml(body);
        const auto close = body.rfind("</xml>");
        if (!pairs || close == std::string::npos) return body;
        return body.insert(close,
                           "<sign>" + gw::PaymentNotices::wechatSign(*pairs, kMerchantKey) + "</sign>");
    }
    const auto pairs = gw::PaymentNotices::parseForm(body);
    if (!pairs) return body;
    return body +
           "&sign_type=RSA&sign=" + encoded(walletSign(gw::PaymentNotices::signedContent(*pairs)), formSafe);
}

}  // namespace fuzzgw
