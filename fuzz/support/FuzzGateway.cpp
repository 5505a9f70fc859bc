#include "fuzz/support/FuzzGateway.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/DemoOrders.h"
#include "gateway/lib/RequestParser.h"
#include "gateway/lib/Signature.h"
#include "gateway/lib/Users.h"
#include "tests/support/TestRsaKey.h"

namespace fuzzgw {
namespace {

constexpr const char* fuzzKey = "fuzzkey";
constexpr const char* fuzzSecret = "fuzzsecret";
// The moment the gateway's clock shows, always.
constexpr int64_t moment = 1700000000;

const testsupport::TestRsaKey& walletKey() {
    static const testsupport::TestRsaKey key;
    return key;
}

std::string& dataRoot() {
    static std::string root;
    return root;
}

std::string databasePath() {
    return dataRoot() + "/data/gateway.sqlite";
}

// The data as set-up left it, and a connection of our own to the gateway's file to put it back with.
struct Snapshot {
    sqlite3* live = nullptr;
    sqlite3* pristine = nullptr;
    int64_t version = 0;  // the live file's data version when it last was as set-up left it
};

Snapshot& snapshot() {
    static Snapshot shared;
    return shared;
}

int64_t dataVersion(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int64_t version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        version = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return version;
}

void copy(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE ||
        sqlite3_backup_finish(backup) != SQLITE_OK) {
        std::abort();
    }
}

void takeSnapshot() {
    Snapshot& s = snapshot();
    if (sqlite3_open(databasePath().c_str(), &s.live) != SQLITE_OK ||
        sqlite3_open(":memory:", &s.pristine) != SQLITE_OK) {
        std::abort();
    }
    sqlite3_busy_timeout(s.live, 1000);
    copy(s.live, s.pristine);
    s.version = dataVersion(s.live);
}

// The demo residents a call may sign in as: the one with parcels, coupons and addresses, and the one with an
// order in every state; each with a live token.
struct Resident {
    int64_t id = 0;
    std::string token;
};

Resident residentOf(const char* mobile) {
    Resident resident;
    gateway().withDatabase(
        [&](gw::Database& db) { resident.id = gw::Users::idForMobile(db, mobile).value_or(0); });
    resident.token = gateway().issueToken(resident.id);
    return resident;
}

const Resident& resident(bool withOrders) {
    static const Resident first = residentOf(gw::DemoData::residentMobile);
    static const Resident second = residentOf(gw::DemoOrders::historyMobile);
    return withOrders ? second : first;
}

std::string encoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '.' || c == '_' || c == '-' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// The query every call of the application carries, as its network layer writes it.
std::string commonQuery(std::string_view api, const Resident* signedIn) {
    return "/gateway?api=" + encoded(api) +
           "&ttid=appstore&userRole=1&apiVersion=1.0.0&timestamp=1700000000000&appKey=" + fuzzKey +
           "&appVersion=1.0.0&osType=1&osVersion=9.3&hwId=D&mobileType=iPhone7,2&userId=" +
           (signedIn ? std::to_string(signedIn->id) : "0") +
           "&ctid=1&cmmid=1&token=" + (signedIn ? signedIn->token : "");
}

std::string signedTarget(const std::string& target, const nlohmann::json& params,
                         std::optional<std::size_t> fileSize) {
    auto parsed = gw::RequestParser::parse(target + "&sign=x", "");
    auto* request = std::get_if<gw::GatewayRequest>(&parsed);
    if (!request) {
        return target;
    }
    gw::Signature::Parameters merged;
    for (const auto& [key, value] : request->query) {
        merged[key] = value;
    }
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) {
            merged[key] = value;
        }
    }
    if (fileSize) {
        merged["file"] = "b[" + std::to_string(*fileSize) + "]";
    }
    return target + "&sign=" + gw::Signature::sign(merged, fuzzSecret);
}

// A call made at set-up, as the demo resident; its answer's "data".
nlohmann::json setUpCall(const std::string& api, const nlohmann::json& params) {
    auto answer = gateway().handle(signedTarget(commonQuery(api, &resident(false)), params, std::nullopt),
                                   params.dump());
    return answer.value("code", 0) == 200 && answer["data"].is_object() ? answer["data"]
                                                                        : nlohmann::json::object();
}

UnpaidOrders placeOrders() {
    UnpaidOrders orders;
    nlohmann::json order = {{"orderMessage", ""},
                            {"teamIds", R"([{"team_id":9,"quantity":1}])"},
                            {"service", "alipay"},
                            {"tohome", "Y"},
                            {"express_id", 1},
                            {"hongbaoId", 0},
                            {"expect_time", moment + 7200},
                            {"expect_end_time", moment + 9000},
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
                                     {"expect_time", moment + 7200},
                                     {"expect_end_time", moment + 9000},
                                     {"is_express", 0}};
    orders.groupBuyTradeNo = setUpCall("zop.g.placeOrder", groupBuy).value("order_md5", "");
    return orders;
}

}  // namespace

gw::Gateway& gateway() {
    static gw::Gateway* instance = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gateway-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        dataRoot() = pattern;
        std::atexit([] { std::filesystem::remove_all(dataRoot()); });
        gw::GatewayOptions options;
        options.dataDir = pattern + "/data";
        options.appKey = fuzzKey;
        options.appSecret = fuzzSecret;
        options.smsSalt = "fuzzsalt";
        options.walletNoticePublicKeyPem = walletKey().publicPem();
        options.wechatMerchantKey = kMerchantKey;
        options.wechatAppSecret = "fuzzwechatsecret";
        options.clock = [] { return moment; };
        return new gw::Gateway(options);
    }();
    return *instance;
}

const UnpaidOrders& unpaidOrders() {
    static const UnpaidOrders orders = [] {
        UnpaidOrders placed = placeOrders();
        takeSnapshot();
        return placed;
    }();
    return orders;
}

std::string target(std::string_view line, const nlohmann::json& params, std::optional<std::size_t> fileSize) {
    unpaidOrders();  // set-up done before the first input
    if (line.starts_with('/')) {
        return std::string(line);
    }
    const Resident* signedIn = nullptr;
    for (const bool withOrders : {true, false}) {
        const std::string_view mark = withOrders ? " @@" : " @";
        if (!signedIn && line.ends_with(mark)) {
            signedIn = &resident(withOrders);
            line.remove_suffix(mark.size());
        }
    }
    return signedTarget(commonQuery(line, signedIn), params, fileSize);
}

std::string target(std::string_view line, std::string_view body) {
    auto parsed = gw::RequestParser::parse(commonQuery("", nullptr) + "&sign=x", body);
    auto* request = std::get_if<gw::GatewayRequest>(&parsed);
    return target(line, request ? request->body : nlohmann::json::object());
}

void restore() {
    // The calls the gateway remembers for tests would otherwise pile up over the run.
    gateway().clearRequests();
    Snapshot& s = snapshot();
    if (!s.live || dataVersion(s.live) == s.version) {
        return;
    }
    copy(s.pristine, s.live);
    s.version = dataVersion(s.live);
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
    (void)answer.dump();  // throws (and so fails) when an answer carries text that is not UTF-8
}

std::string walletSign(const std::string& content) {
    return walletKey().signSha1Base64(content);
}

}  // namespace fuzzgw
