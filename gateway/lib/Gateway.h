#pragma once

#include "gateway/lib/GatewayOptions.h"
#include "gateway/lib/HttpCall.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/OrderStates.h"
#include "gateway/lib/Reply.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Database;
class DatabasePool;
struct GatewayRequest;
class HttpsServer;
struct MethodContext;

// One call the gateway received, as a test sees it afterwards.
struct ReceivedRequest {
    std::string api;
    std::map<std::string, std::string> query;
    nlohmann::json body;
    int code = 0;  // the code it was answered with
};

// The stand-in gateway: checks and answers signed calls over HTTPS from its demo data in the data folder.
class Gateway {
  public:
    explicit Gateway(GatewayOptions options);
    ~Gateway();
    Gateway(const Gateway&) = delete;
    Gateway& operator=(const Gateway&) = delete;

    // Opens (and on first start seeds) the data, makes the certificates and listens on 127.0.0.1.
    // Returns the base URL, "https://127.0.0.1:<port>/". Throws std::runtime_error when it cannot start.
    std::string start(int port = 0);
    void stop();
    std::string baseUrl() const;
    std::string caPemPath() const;
    // Where uploaded images are kept (served below "uploads/").
    std::string uploadsDir() const { return options_.dataDir + "/uploads"; }

    // Checks and answers one call without the network: the raw target ("/gateway?...") and body. Returns
    // the answer envelope.
    nlohmann::json handle(std::string_view target, std::string_view body);
    // The same for a call as it came off the wire, JSON or multipart.
    nlohmann::json handle(const HttpCall& call);

    // The product's web page "h5/<name>.html" for its query (see WebPages), as the resident whose token the
    // user agent carries sees it (nobody's without one), or none.
    std::optional<std::string> page(const std::string& name, const std::map<std::string, std::string>& query,
                                    const std::string& agent = "");

    // For tests: answer `api` with `answer` (a whole envelope) once the call passed its checks.
    void setAnswer(const std::string& api, nlohmann::json answer);
    void clearAnswers();
    // The calls received, oldest first (the program keeps only the latest few thousand).
    std::vector<ReceivedRequest> requests() const;
    void clearRequests();
    // The live SMS code of a number, as a test reads the message the resident would receive.
    std::optional<std::string> smsCode(const std::string& mobile);
    // A fresh login token for a user, as a login would issue it.
    std::string issueToken(int64_t userId);
    // Runs `change` on the data while no other change is made (calls that only read go on beside it).
    void withDatabase(const std::function<void(Database&)>& change);
    // Marks an unpaid order as paid, as the payment provider's notice would. False when it was not unpaid.
    bool confirmPayment(int64_t orderId);
    // A payment provider's notice as it arrives at "paynotify/<path>" ("ali", "aliGB", "wx"); returns the
    // text answered to the provider. See PaymentNotices.
    std::string receiveNotice(const std::string& path, std::string_view body);
    // WeChat Pay's order query for a prepay id, as the WeChat stand-in asks it (see PaymentNotices).
    std::string wechatOrderQuery(const std::string& prepayId);
    // Takes one step of the shop's, courier's or platform's side on an order (accepting, dispatching, using
    // the consumption code, answering a refund, ...). False, and nothing changed, when it does not fit.
    bool shopStep(int64_t orderId, OrderStates::ShopStep step);
    // Sets the gateway's clock: from now on it reads `moment` (seconds since 1970) and runs on from there.
    // Every answer's times ("systemTime", sale windows, expiry) follow it.
    void setTime(int64_t moment);
    // The gateway's clock, in seconds since 1970.
    int64_t time() const;
    // Called with each SMS code as it is "sent" (mobile, code); the program prints it.
    void onSmsSent(std::function<void(const std::string&, const std::string&)> observer);

  private:
    void openData();
    nlohmann::json process(GatewayRequest& request);
    // Answers a checked call with its method: on a connection of its own, reading beside other calls, or
    // `writing` (one call at a time) for a method that changes the data. Throws Database::WriteRefused when
    // a call that only reads tries to change the data.
    nlohmann::json answerMethod(GatewayRequest& request, const MethodTable::Entry& method, bool writing);
    // Runs `use` on a connection while no other change is made.
    template <typename Use>
    auto changing(Use use);
    int64_t now() const;
    int64_t baseClock() const;
    // Remembers the call with the code of `reply` and returns the reply's envelope. The request's query and
    // body go into the record: the call is done with.
    nlohmann::json answered(GatewayRequest& request, Reply reply);
    // Guarded by mutex_.
    void remember(ReceivedRequest received);
    // Runs `change` on the data as one transaction, outside any call.
    bool inTransaction(const std::function<bool(MethodContext&)>& change);

    static constexpr size_t maxRemembered = 4000;

    GatewayOptions options_;
    std::unique_ptr<DatabasePool> pool_;
    std::unique_ptr<MethodTable> methods_;
    std::unique_ptr<HttpsServer> server_;
    std::string baseUrl_;
    std::atomic<int64_t> clockOffset_{0};  // what setTime() added to the clock
    std::mutex openMutex_;
    bool opened_ = false;  // guarded by openMutex_
    // Changes to the data are made one at a time; reads go on beside them.
    std::mutex writeMutex_;
    // Guards what follows.
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::json> answers_;
    std::set<std::string> changingMethods_;  // methods found to change the data
    std::vector<ReceivedRequest> requests_;
    std::function<void(const std::string&, const std::string&)> smsObserver_;
};

}  // namespace gw
