// The stand-in gateway under load: 8 clients, each on its own kept-alive HTTPS connection (opened before the
// timing starts), sending calls signed the way the application signs them, at once. For a read (the shop
// list) and a write (placing an order, on gateways already holding 1,000 and 100,000 orders, whose
// repetitions add more: its cost must not grow with them): requests per second and the 99th-percentile
// latency; afterwards the database must be intact and every placed order accounted for. The floor is the same
// TLS listener answering the same read with its answer ready-made (no gateway behind it). Then the read from
// 200 kept-alive clients at once, and a fresh call (new connection, handshake included) made while 200 idle
// connections are open. Last, the gateway's own work for the read: one call answered without the network, on
// one thread.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Manager/RQCommonParameters.h"
#include "app/Manager/RQGatewaySignature.h"
#include "gateway/lib/AnswerText.h"
#include "gateway/lib/CertificateAuthority.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Gateway.h"
#include "gateway/lib/HttpsServer.h"

namespace {

constexpr int kClients = 8;
constexpr int kCallsPerClient = 250;
constexpr int kManyClients = 200;
constexpr int kCallsPerManyClient = 50;
constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";
constexpr std::int64_t kNoodles = 9;  // a bowl at the noodle shop: 22.00, with 3.00 delivery

// Orders of other residents, `count` of them placed over the last 90 days, every one in a state where it
// waits for nobody but its resident or is done: bought at the shop and not yet used, served or handed over
// and not yet signed for, signed for, appraised, used, cancelled, refunded. Passing time has nothing to do
// with them, so it must not look at them either.
void storeOrders(gw::Database& db, std::int64_t count, std::int64_t now) {
    constexpr std::int64_t days = 90 * 24 * 3600;
    db.begin();
    const std::int64_t before = db.integer("SELECT COALESCE(MAX(id), 0) FROM orders");
    db.run(R"SQL(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1),
  kinds(k, state, shop, tohome, paid, cancelled, accepted, served, handed, signed) AS (VALUES
    (0, 'pay', 3, 'N', 1, 0, 0, 0, 0, 0),
    (1, 'delivering', 2, 'Y', 1, 0, 1, 1, 0, 0),
    (2, 'delivering2', 2, 'Y', 1, 0, 1, 1, 1, 0),
    (3, 'delivered', 2, 'Y', 1, 0, 1, 1, 1, 1),
    (4, 'userappraised', 2, 'Y', 1, 0, 1, 1, 1, 1),
    (5, 'consume', 3, 'N', 1, 0, 0, 0, 0, 0),
    (6, 'cancel', 2, 'Y', 0, 1, 0, 0, 0, 0),
    (7, 'refunded', 2, 'Y', 1, 0, 0, 0, 0, 0)),
  placed(i, t) AS (SELECT i, ?2 - ?3 + i * (?3 - 86400) / ?1 FROM n)
INSERT INTO orders (user_id, partner_id, order_md5, state, price, tohome, express_id, create_time,
  pay_deadline, pay_time, cancel_time, delivering_time, delivering2_time, hasdistribution, delivered_time,
  consume_time, refunded_time)
SELECT 1000 + i % 5000, shop, printf('%032x', i), state, '25.00', tohome, 0, t, t + 900, paid * (t + 60),
  cancelled * (t + 900), accepted * (t + 120), served * (t + 300), handed, signed * (t + 3600),
  (state = 'consume') * (t + 7200), (state = 'refunded') * (t + 600)
FROM placed JOIN kinds ON k = i % 8
)SQL",
           {count, now, days});
    db.run(
        "INSERT INTO order_lines (order_id, team_id, quantity, price) SELECT id, CASE partner_id WHEN 3 "
        "THEN 11 ELSE 9 END, 1, '22.00' FROM orders WHERE id > ?",
        {before});
    db.commit();
}

// One gateway on a fresh data folder, its demo shops acting as time passes as in the gateway program, with
// `stored` orders of other residents beside the demo's own.
class Stand {
  public:
    explicit Stand(std::int64_t stored = 0) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gateway-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        gw::GatewayOptions options;
        options.dataDir = folder_ + "/data";
        options.appKey = kAppKey;
        options.appSecret = kSecret;
        options.smsSalt = "salt-for-bench16";
        options.shopsAct = true;
        gateway = std::make_unique<gw::Gateway>(options);
        const std::string url = gateway->start(0);
        port = std::stoi(url.substr(url.rfind(':') + 1));
        gateway->withDatabase([stored](gw::Database& db) {
            // Enough stock that the write never runs out.
            db.run("UPDATE teams SET max_number = 100000000 WHERE id = ?", {kNoodles});
            if (stored > 0) storeOrders(db, stored, std::time(nullptr));
        });
    }
    ~Stand() {
        floor.reset();
        gateway.reset();
        std::filesystem::remove_all(folder_);
    }

    // The same listener with the same certificate, answering every call with `answer` as it is.
    int startFloor(const std::string& answer) {
        if (!floor) {
            gw::CertificateAuthority authority(folder_ + "/data");
            floor = std::make_unique<gw::HttpsServer>(authority.serverCertPath(), authority.serverKeyPath(),
                                                      std::vector<gw::HttpsServer::Folder>{},
                                                      [answer](const gw::HttpCall&) { return answer; });
            floorPort = floor->start(0);
        }
        return floorPort;
    }

    std::unique_ptr<gw::Gateway> gateway;
    int port = 0;
    std::unique_ptr<gw::HttpsServer> floor;
    int floorPort = 0;

  private:
    std::string folder_;
};

Stand& stand() {
    static Stand shared;
    return shared;
}

// A gateway of its own holding `stored` orders besides the demo's, made on first use.
Stand& standWith(std::int64_t stored) {
    static std::map<std::int64_t, std::unique_ptr<Stand>> stands;
    auto& made = stands[stored];
    if (!made) made = std::make_unique<Stand>(stored);
    return *made;
}

// A client as the application is one: its own connection and token, every call signed.
class Client {
  public:
    // A client of `on`'s gateway, or of its floor when `port` is the floor's.
    Client(const std::string& token, const Stand& on, int port) : http_("127.0.0.1", port), token_(token) {
        http_.set_ca_cert_path(on.gateway->caPemPath().c_str());
        http_.enable_server_certificate_verification(true);
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
    }
    // Posts one signed call; the answer's code, or 0 when the transport failed.
    int call(const std::string& api, const nlohmann::json& params) { return call(api, params, nullptr); }
    // The same, saying in `failure` what went wrong when the code is not 200: the transport's error
    // ("Read", "Connection", ...), the HTTP status, or the answer's code.
    int call(const std::string& api, const nlohmann::json& params, std::string* failure) {
        auto result = post(api, params);
        int code = 0;
        if (!result) {
            if (failure) *failure = httplib::to_string(result.error());
        } else if (result->status != 200) {
            if (failure) *failure = "HTTP " + std::to_string(result->status);
        } else {
            auto answer = nlohmann::json::parse(result->body, nullptr, false);
            code = answer.is_object() ? answer.value("code", 0) : 0;
            if (code != 200 && failure) *failure = "code " + std::to_string(code);
        }
        return code;
    }
    httplib::Result post(const std::string& api, const nlohmann::json& params) {
        return http_.Post(target(api, params, token_), params.dump(), "application/json");
    }
    // The signed target of a call, "/gateway?...".
    static std::string target(const std::string& api, const nlohmann::json& params,
                              const std::string& token) {
        RQRequestFacts facts;
        facts.appKey = kAppKey;
        facts.appVersion = "1.4.0";
        facts.osVersion = "9.3";
        facts.hwId = "6F9619FF-8B86-4011-B42D-00C04FC964FF";
        facts.mobileType = "x86_64";
        facts.userId = 1;
        facts.cityId = 1;
        facts.communityId = 1;
        facts.token = token;
        facts.timestamp = std::to_string(std::time(nullptr)) + "000";
        return "/" + RQGatewaySignature::packageURL(RQCommonParameters::make(api, facts), params, kSecret);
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

Facts facts(Stand& on) {
    Facts f;
    on.gateway->withDatabase([&](gw::Database& db) {
        f.orders = db.integer("SELECT COUNT(*) FROM orders");
        f.sold = db.integer("SELECT now_number FROM teams WHERE id = ?", {kNoodles});
        f.integrity = db.row("PRAGMA integrity_check")->begin().value().get<std::string>();
    });
    return f;
}

std::vector<std::string> tokens(Stand& on, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back(on.gateway->issueToken(1));
    return list;
}

double processCpuSeconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

double percentile(const std::vector<double>& sorted, double p) {
    return sorted.empty() ? 0.0
                          : sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

// Half the seconds the listener keeps a connection open between two requests: a client waiting for the
// others to open theirs calls again after this long, so that its connection is still open when the timing
// starts (on a loaded machine, opening 200 connections takes longer than the listener waits).
constexpr auto kKeepOpenEvery = std::chrono::seconds(1);

// The clients' start line: each waits at it, its connection kept open, until every one has opened its own.
class StartLine {
  public:
    StartLine(int clients, std::function<void()> onStart) : left_(clients), onStart_(std::move(onStart)) {}
    // Called once by each client after opening; `keepOpen` is called while the others are still opening.
    void arriveAndWait(const std::function<void()>& keepOpen) {
        std::unique_lock lock(mutex_);
        if (--left_ == 0) {
            onStart_();
            open_.notify_all();
            return;
        }
        while (!open_.wait_for(lock, kKeepOpenEvery, [this] { return left_ == 0; })) {
            lock.unlock();
            keepOpen();
            lock.lock();
        }
    }

  private:
    std::mutex mutex_;
    std::condition_variable open_;
    int left_;
    std::function<void()> onStart_;
};

// `clients` clients, each on its own kept-alive connection to `port`, send `calls` calls each at the same
// time; reports requests per second, the 99th percentile and the median of the latency, the CPU of a call,
// and how many calls did not succeed. Every client first opens its connection with one untimed call (the
// handshake is the fresh call's measure, not this one's); the timing starts once all of them are open.
void load(benchmark::State& state, Stand& on, int port, int clients, int calls, const std::string& api,
          const nlohmann::json& params) {
    const std::vector<std::string> keys = tokens(on, clients);
    std::vector<double> latencies;
    std::atomic<int> failures{0};
    // What failed, how often, for the table's label.
    std::mutex failuresMutex;
    std::map<std::string, int> failed;
    std::atomic<int> keptOpen{0};
    double seconds = 0;
    double cpuSeconds = 0;
    double slowestOpening = 0;
    for (auto _ : state) {
        std::mutex collected;
        const auto opening = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point start;
        double cpuAtStart = 0;
        StartLine allOpen(clients, [&] {
            start = std::chrono::steady_clock::now();
            cpuAtStart = processCpuSeconds();
        });
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            threads.emplace_back([&, token = keys[static_cast<std::size_t>(i)]] {
                Client client(token, on, port);
                const auto call = [&] {
                    std::string failure;
                    if (client.call(api, params, &failure) == 200) return;
                    ++failures;
                    std::lock_guard lock(failuresMutex);
                    ++failed[failure];
                };
                call();
                allOpen.arriveAndWait([&] {
                    ++keptOpen;
                    call();
                });
                std::vector<double> mine;
                mine.reserve(static_cast<std::size_t>(calls));
                for (int k = 0; k < calls; ++k) {
                    const auto sent = std::chrono::steady_clock::now();
                    call();
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                            .count());
                }
                std::lock_guard lock(collected);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
            });
        }
        for (auto& t : threads) t.join();
        const double timed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += processCpuSeconds() - cpuAtStart;
        slowestOpening = std::max(slowestOpening, std::chrono::duration<double>(start - opening).count());
        seconds += timed;
        state.SetIterationTime(timed);
    }
    std::sort(latencies.begin(), latencies.end());
    const double total = static_cast<double>(clients) * calls * static_cast<double>(state.iterations());
    state.counters["req_per_s"] = total / seconds;
    // The work itself, which the machine's other load moves least: the process's CPU time (the clients' and
    // the listener's) over the timed calls.
    state.counters["cpu_ms_per_req"] = cpuSeconds * 1000 / total;
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["failed"] = failures.load();
    state.counters["open_ms"] = slowestOpening * 1000;
    state.counters["keep_open_calls"] = keptOpen.load();
    if (!failed.empty()) {
        std::string label = "failed:";
        for (const auto& [what, count] : failed) label += " " + what + " " + std::to_string(count);
        state.SetLabel(label);
    }
}

// The load on the gateway; afterwards the data must be intact, and every successful placement stored once
// with its stock taken.
void gatewayLoad(benchmark::State& state, Stand& on, int clients, int calls, const std::string& api,
                 const nlohmann::json& params) {
    const Facts before = facts(on);
    load(state, on, on.port, clients, calls, api, params);
    const Facts after = facts(on);
    const bool writes = api == "zop.O.placeOrder";
    // Each client's opening call places an order too, and so does each call that kept a connection open.
    const std::int64_t placed = writes
                                    ? static_cast<std::int64_t>(clients) * (calls + 1) *
                                              static_cast<std::int64_t>(state.iterations()) +
                                          static_cast<std::int64_t>(state.counters["keep_open_calls"].value) -
                                          static_cast<std::int64_t>(state.counters["failed"].value)
                                    : 0;
    const bool intact = after.integrity == "ok" && after.orders - before.orders == placed &&
                        after.sold - before.sold == placed;
    state.counters["db_intact"] = intact ? 1 : 0;
    if (!intact) state.SkipWithError("the database is not intact after the load");
}

void BM_GatewayRead_ShopList(benchmark::State& state) {
    gatewayLoad(state, stand(), kClients, kCallsPerClient, "zop.p.getPartners", shopList());
}
BENCHMARK(BM_GatewayRead_ShopList)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("sum", bench::sum);

// The shop list's answer as the gateway gives it, for the bare handler to send back.
std::string shopListAnswer() {
    return stand()
        .gateway
        ->handle(Client::target("zop.p.getPartners", shopList(), stand().gateway->issueToken(1)),
                 shopList().dump())
        .dump();
}

// The floor: the shop list's answer, as the gateway gives it, sent back by a bare handler on the same
// listener.
void BM_BareHandler_ShopList(benchmark::State& state) {
    const std::string answer = shopListAnswer();
    load(state, stand(), stand().startFloor(answer), kClients, kCallsPerClient, "zop.p.getPartners",
         shopList());
}
BENCHMARK(BM_BareHandler_ShopList)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("sum", bench::sum);

// Placing orders on a gateway that already holds 1,000 or 100,000 orders of other residents (each
// repetition adds about 4,000 more): every order call first lets time pass, and what that looks at must not
// grow with the orders stored.
void BM_GatewayWrite_PlaceOrder(benchmark::State& state) {
    gatewayLoad(state, standWith(state.range(0)), kClients, kCallsPerClient, "zop.O.placeOrder", placing());
}
BENCHMARK(BM_GatewayWrite_PlaceOrder)
    ->ArgName("stored")
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("sum", bench::sum)
    ->ComputeStatistics("spread", bench::spread, benchmark::kPercentage);

void BM_GatewayRead_200Clients(benchmark::State& state) {
    gatewayLoad(state, stand(), kManyClients, kCallsPerManyClient, "zop.p.getPartners", shopList());
}
BENCHMARK(BM_GatewayRead_200Clients)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("sum", bench::sum);

// Its floor: the same 200 clients answered by the bare handler. With every client sending its next call as
// soon as the last is answered, the mean latency is the number of clients over the requests per second
// (Little's law), for the floor as for the gateway.
void BM_BareHandler_200Clients(benchmark::State& state) {
    const std::string answer = shopListAnswer();
    load(state, stand(), stand().startFloor(answer), kManyClients, kCallsPerManyClient, "zop.p.getPartners",
         shopList());
}
BENCHMARK(BM_BareHandler_200Clients)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("sum", bench::sum);

// Opens `count` TCP connections to the gateway that never send a byte.
std::vector<int> idleConnections(int count) {
    std::vector<int> sockets;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(stand().port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) break;
        if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(s);
            break;
        }
        sockets.push_back(s);
    }
    return sockets;
}

// A fresh call (its own new connection and handshake) while 200 idle connections are open.
void BM_FreshCallBehind200Idle(benchmark::State& state) {
    const std::string token = stand().gateway->issueToken(1);
    double slowest = 0;
    for (auto _ : state) {
        const std::vector<int> idle = idleConnections(kManyClients);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the gateway has taken them all up
        const auto start = std::chrono::steady_clock::now();
        const int code = Client(token, stand(), stand().port).call("zop.p.getPartners", shopList());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds * 1000);
        for (int s : idle) ::close(s);
        if (static_cast<int>(idle.size()) != kManyClients || code != 200) {
            state.SkipWithError("the idle connections or the call failed");
            break;
        }
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_FreshCallBehind200Idle)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The gateway's own work for the shop list: checking, answering and writing out one call, without the
// network, on one thread.
void BM_GatewayHandle_ShopList(benchmark::State& state) {
    const std::string body = shopList().dump();
    const std::string target =
        Client::target("zop.p.getPartners", shopList(), stand().gateway->issueToken(1));
    std::size_t bytes = 0;
    timespec before{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    for (auto _ : state) {
        const std::string answer = gw::AnswerText::write(stand().gateway->handle(target, body));
        bytes += answer.size();
        benchmark::DoNotOptimize(answer.data());
    }
    timespec after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double used = static_cast<double>(after.tv_sec - before.tv_sec) * 1e6 +
                        static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e3;
    const auto calls = static_cast<double>(state.iterations());
    state.counters["cpu_us"] = used / calls;
    state.counters["answer_bytes"] = static_cast<double>(bytes) / calls;
}
BENCHMARK(BM_GatewayHandle_ShopList)->Unit(benchmark::kMicrosecond);

// The write's figures on the gateway holding `stored` orders ("1,000"), benchmark `name`.
bool writeFigures(const std::string& stored, const std::string& name) {
    const std::string on = "gateway write, 8 clients, " + stored + " orders stored: ";
    return bench::figure(on + "requests per second", name, "req_per_s", "req/s") &&
           bench::figure(on + "p99", name, "p99_ms", "ms") &&
           bench::figure(on + "CPU per call (clients and listener)", name, "cpu_ms_per_req", "ms") &&
           bench::spreadFigure(on + "fastest / slowest repetition", name, "req_per_s", "at most 1.5x") &&
           bench::total(on + "failed calls, all repetitions", name, "failed", "", "0");
}

const bool kFigures =
    bench::ratio("gateway read, 8 clients / bare TLS handler", "BM_GatewayRead_ShopList",
                 "BM_BareHandler_ShopList", "as near 1x as the work allows") &&
    bench::figure("gateway read, 8 clients: requests per second", "BM_GatewayRead_ShopList", "req_per_s",
                  "req/s", ">= 2000") &&
    bench::figure("gateway read, 8 clients: p99", "BM_GatewayRead_ShopList", "p99_ms", "ms", "<= 10") &&
    bench::figure("bare TLS handler, 8 clients: requests per second", "BM_BareHandler_ShopList", "req_per_s",
                  "req/s") &&
    bench::figure("gateway read, 8 clients: CPU per call (clients and listener)", "BM_GatewayRead_ShopList",
                  "cpu_ms_per_req", "ms") &&
    bench::figure("bare TLS handler, 8 clients: CPU per call (clients and listener)",
                  "BM_BareHandler_ShopList", "cpu_ms_per_req", "ms") &&
    bench::figure("gateway alone, one thread: CPU per shop list (check, answer, write out)",
                  "BM_GatewayHandle_ShopList", "cpu_us", "us") &&
    bench::figure("bare TLS handler, 8 clients: p99", "BM_BareHandler_ShopList", "p99_ms", "ms") &&
    bench::ratio("gateway write, 8 clients: 100,000 orders stored / 1,000",
                 "BM_GatewayWrite_PlaceOrder/stored:100000", "BM_GatewayWrite_PlaceOrder/stored:1000",
                 "at most 1.5x") &&
    writeFigures("1,000", "BM_GatewayWrite_PlaceOrder/stored:1000") &&
    writeFigures("100,000", "BM_GatewayWrite_PlaceOrder/stored:100000") &&
    bench::figure("gateway read, 200 kept-alive clients: requests per second", "BM_GatewayRead_200Clients",
                  "req_per_s", "req/s") &&
    bench::figure("gateway read, 200 kept-alive clients: p99", "BM_GatewayRead_200Clients", "p99_ms", "ms",
                  "well under 100") &&
    bench::ratio("gateway read, 200 clients / bare TLS handler", "BM_GatewayRead_200Clients",
                 "BM_BareHandler_200Clients", "as near 1x as the work allows") &&
    bench::figure("bare TLS handler, 200 kept-alive clients: requests per second",
                  "BM_BareHandler_200Clients", "req_per_s", "req/s") &&
    bench::figure("bare TLS handler, 200 kept-alive clients: p99", "BM_BareHandler_200Clients", "p99_ms",
                  "ms") &&
    bench::total("gateway read, 8 clients: failed calls, all repetitions", "BM_GatewayRead_ShopList",
                 "failed", "", "0") &&
    bench::total("gateway read, 200 kept-alive clients: failed calls, all repetitions",
                 "BM_GatewayRead_200Clients", "failed", "", "0") &&
    bench::figure("fresh call (new connection) behind 200 idle connections, slowest",
                  "BM_FreshCallBehind200Idle", "slowest_ms", "ms", "no stall: a handshake and one read");

}  // namespace

QV_BENCH_MAIN()
