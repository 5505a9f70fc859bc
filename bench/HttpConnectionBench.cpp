// What a new HTTPS connection of the application costs before its first answer: its own trust store (the
// system's authorities and the gateway's), its TLS context, the handshake with the certificate checks and
// one call; against the same call on a kept-alive connection, and against a new connection whose store
// holds the gateway's authority alone (the least a checked connection can load). The server is the stand-in
// gateway's listener with a bare handler, on loopback.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gateway/lib/CertificateAuthority.h"
#include "gateway/lib/HttpsServer.h"
#include "platform/net/HttpConnections.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/TrustedAuthorities.h"

namespace {

// A listener answering every call with an empty object, whose authority the application trusts for
// 127.0.0.1 only, as it trusts the gateway's.
class Stand {
  public:
    Stand() {
        std::string pattern = (std::filesystem::temp_directory_path() / "connection-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        gw::CertificateAuthority authority(folder_);
        authority.ensure();
        caPath = authority.caCertPath();
        server_ = std::make_unique<gw::HttpsServer>(authority.serverCertPath(), authority.serverKeyPath(),
                                                    std::vector<gw::HttpsServer::Folder>{},
                                                    [](const gw::HttpCall&) { return std::string("{}"); });
        port = server_->start(0);
        net::TrustedAuthorities::shared().addFile(caPath, {"127.0.0.1"});
        url = *net::HttpUrl::parse("https://127.0.0.1:" + std::to_string(port) + "/gateway");
    }
    ~Stand() {
        net::HttpConnections::shared().closeAll();
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::string caPath;
    int port = 0;
    net::HttpUrl url;

  private:
    std::string folder_;
    std::unique_ptr<gw::HttpsServer> server_;
};

Stand& stand() {
    static Stand shared;
    return shared;
}

// One call; false when it did not come back whole.
bool call(httplib::Client& client) {
    auto result = client.Post(stand().url.target, "{}", "application/json");
    return result && result->status == 200 && result->body == "{}";
}

// A connection's trust store alone, as each new connection makes it.
void BM_ConnectionTrustStore(benchmark::State& state) {
    stand();
    for (auto _ : state) {
        X509_STORE* store = net::TrustedAuthorities::shared().makeConnectionStore("127.0.0.1");
        benchmark::DoNotOptimize(store);
        X509_STORE_free(store);
    }
}
BENCHMARK(BM_ConnectionTrustStore)->Unit(benchmark::kMicrosecond);

// A new connection as a request takes one (store, TLS context, handshake) and its first call.
void BM_NewConnectionCall(benchmark::State& state) {
    for (auto _ : state) {
        bool reused = false;
        std::uint64_t trust = 0;
        auto client = net::HttpConnections::shared().take(stand().url, reused, trust);
        if (reused || !call(*client)) {
            state.SkipWithError("the call on a new connection failed");
            break;
        }
    }
}
BENCHMARK(BM_NewConnectionCall)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor: a new connection checked against the gateway's authority alone, and its first call.
void BM_NewConnectionCall_OneAuthority(benchmark::State& state) {
    for (auto _ : state) {
        httplib::Client client(stand().url.origin());
        client.enable_server_certificate_verification(true);
        client.set_ca_cert_path(stand().caPath);
        client.set_tcp_nodelay(true);
        if (!call(client)) {
            state.SkipWithError("the call on a new connection failed");
            break;
        }
    }
}
BENCHMARK(BM_NewConnectionCall_OneAuthority)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A call on a kept-alive connection.
void BM_KeptConnectionCall(benchmark::State& state) {
    bool reused = false;
    std::uint64_t trust = 0;
    auto client = net::HttpConnections::shared().take(stand().url, reused, trust);
    for (auto _ : state) {
        if (!call(*client)) {
            state.SkipWithError("the call on a kept connection failed");
            break;
        }
    }
}
BENCHMARK(BM_KeptConnectionCall)->UseRealTime()->Unit(benchmark::kMicrosecond);

const bool kFigures = bench::ratio("new connection's first call / one on a connection trusting one authority",
                                   "BM_NewConnectionCall", "BM_NewConnectionCall_OneAuthority", "<= 1.2x") &&
                      bench::ratio("new connection's first call / one on a kept-alive connection",
                                   "BM_NewConnectionCall", "BM_KeptConnectionCall");

}  // namespace

QV_BENCH_MAIN()
