// The stand-in gateway under load: 8 clients, each on its own HTTPS connection, sending calls signed the way
// the application signs them, at once. For a read (the shop list) and a write (placing an order): requests
// per second and the 99th-percentile latency; afterwards the database must be intact and every placed order
// accounted for.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Manager/RQCommonParameters.h"
#include "app/Manager/RQGatewaySignature.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Gateway.h"

namespace {

constexpr int kClients = 8;
constexpr int kCallsPerClient = 250;
constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";
constexpr std::int64_t kNoodles = 9;  // a bowl at the noodle shop: 22.00, with 3.00 delivery

// One gateway on a fresh data folder for the whole program.
class Stand {
  public:
    Stand() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gateway-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        gw::GatewayOptions options;
        options.dataDir = folder_ + "/data";
        options.appKey = kAppKey;
        options.appSecret = kSecret;
        options.smsSalt = "salt-for-bench16";
        gateway = std::make_unique<gw::Gateway>(options);
        const std::string url = gateway->start(0);
        port = std::stoi(url.substr(url.rfind(':') + 1));
        // Enough stock that the write never runs out.
        gateway->withDatabase([](gw::Database& db) {
            db.run("UPDATE teams SET max_number = 100000000 WHERE id = ?", {kNoodles});
        });
    }
    ~Stand() {
        gateway.reset();
        std::filesystem::remove_all(folder_);
    }

    std::unique_ptr<gw::Gateway> gateway;
    int port = 0;

  private:
    std::string folder_;
};

Stand& stand() {
    static Stand shared;
    return shared;
}

// A client as the application is one: its own connection and token, every call signed.
class Client {
  public:
    explicit Client(const std::string& token) : http_("127.0.0.1", stand().port), token_(token) {
        http_.set_ca_cert_path(stand().gateway->caPemPath().c_str());
        http_.enable_server_certificate_verification(true);
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
    }
    // Posts one signed call; the answer's code, or 0 when the transport failed.
    int call(const std::string& api, const nlohmann::json& params) {
        RQRequestFacts facts;
        facts.appKey = kAppKey;
        facts.appVersion = "1.4.0";
        facts.osVersion = "9.3";
        facts.hwId = "6F9619FF-8B86-4011-B42D-00C04FC964FF";
        facts.mobileType = "x86_64";
        facts.userId = 1;
        facts.cityId = 1;
        facts.communityId = 1;
        facts.token = token_;
        facts.timestamp = std::to_string(std::time(nullptr)) + "000";
        const std::string target =
            "/" + RQGatewaySignature::packageURL(RQCommonParameters::make(api, facts), params, kSecret);
        auto result = http_.Post(target, params.dump(), "application/json");
        if (!result || result->status != 200) return 0;
        auto answer = nlohmann::json::parse(result->body, nullptr, false);
        return answer.is_object() ? answer.value("code", 0) : 0;
    }

  private:
    httplib::SSLClient http_;
    std::string token_;
};

nlohmann::json shopList() {
    return {{"sort", 1},      {"offset", 0},     {"communityId", 1},
            {"periphery", 0}, {"longi", 120.12}, {"lati", 30.28}};
}

nlohmann::json placing() {
    const std::int64_t now = std::time(nullptr);
    return {{"orderMessage", ""},
            {"teamIds", R"([{"team_id":9,"quantity":1}])"},
            {"service", "alipay"},
            {"tohome", "Y"},
            {"price", "25.00"},
            {"delivery_fee", "3.00"},
            {"vuz", 0},
            {"express_id", 1},
            {"hongbaoId", 0},
            {"hongbaoAmount", "0.00"},
            {"expect_time", now + 7200},
            {"expect_end_time", now + 9000},
            {"udid", "BENCH"},
            {"blackBox", ""}};
}

struct Facts {
    std::int64_t orders = 0;
    std::int64_t sold = 0;
    std::string integrity;
};

Facts facts() {
    Facts f;
    stand().gateway->withDatabase([&](gw::Database& db) {
        f.orders = db.integer("SELECT COUNT(*) FROM orders");
        f.sold = db.integer("SELECT now_number FROM teams WHERE id = ?", {kNoodles});
        f.integrity = db.row("PRAGMA integrity_check")->begin().value().get<std::string>();
    });
    return f;
}

// kClients clients send kCallsPerClient calls each at the same time; reports requests per second, the 99th
// percentile and the median of the latency, and how many calls did not succeed.
void load(benchmark::State& state, const std::string& api, const nlohmann::json& params) {
    std::vector<std::string> tokens;
    for (int i = 0; i < kClients; ++i) tokens.push_back(stand().gateway->issueToken(1));
    const Facts before = facts();
    std::vector<double> latencies;
    std::atomic<int> failures{0};
    double seconds = 0;
    for (auto _ : state) {
        std::mutex collected;
        latencies.clear();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&, token = tokens[static_cast<std::size_t>(i)]] {
                Client client(token);
                std::vector<double> mine;
                for (int k = 0; k < kCallsPerClient; ++k) {
                    const auto sent = std::chrono::steady_clock::now();
                    if (client.call(api, params) != 200) ++failures;
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                            .count());
                }
                std::lock_guard lock(collected);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
            });
        }
        for (auto& c : clients) c.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::sort(latencies.begin(), latencies.end());
    const auto percentile = [&](double p) {
        return latencies.empty()
                   ? 0.0
                   : latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))];
    };
    const double calls =
        static_cast<double>(kClients) * kCallsPerClient * static_cast<double>(state.iterations());
    state.counters["req_per_s"] = calls / seconds;
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["failed"] = failures.load();

    // The data afterwards: intact, and every successful placement stored once with its stock taken.
    const Facts after = facts();
    const bool writes = api == "zop.O.placeOrder";
    const std::int64_t placed = writes ? static_cast<std::int64_t>(calls) - failures.load() : 0;
    const bool intact = after.integrity == "ok" && after.orders - before.orders == placed &&
                        after.sold - before.sold == placed;
    state.counters["db_intact"] = intact ? 1 : 0;
    if (!intact) state.SkipWithError("the database is not intact after the load");
}

void BM_GatewayRead_ShopList(benchmark::State& state) {
    load(state, "zop.p.getPartners", shopList());
}
BENCHMARK(BM_GatewayRead_ShopList)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_GatewayWrite_PlaceOrder(benchmark::State& state) {
    load(state, "zop.O.placeOrder", placing());
}
BENCHMARK(BM_GatewayWrite_PlaceOrder)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCH_MAIN()
