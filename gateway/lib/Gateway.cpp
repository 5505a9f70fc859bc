/*
 * Carries a signed call from the wire to its answer: handle() builds the request, process() checks
 * key, signature and method name, and answerMethod() checks the token and runs the handler in a
 * transaction. Calls run read-only side by side until a handler tries to write; that call is
 * repeated under writeMutex_, and its method goes there directly from then on. Work from outside a
 * call uses changing() or inTransaction() under the same mutex. mutex_ guards the small shared
 * state and may be taken while writeMutex_ is held, not the other way round. The data is opened on
 * first use, so handle() works without start().
 */
#include "gateway/lib/Gateway.h"

#include "gateway/lib/AnswerText.h"
#include "gateway/lib/CertificateAuthority.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DatabasePool.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/DemoRefusals.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/HttpsServer.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/PaymentNotices.h"
#include "gateway/lib/PrivateFile.h"
#include "gateway/lib/RequestParser.h"
#include "gateway/lib/Schema.h"
#include "gateway/lib/Signature.h"
#include "gateway/lib/SmsCodes.h"
#include "gateway/lib/Tokens.h"
#include "gateway/lib/Transaction.h"
#include "gateway/lib/WebPages.h"
#include "gateway/lib/methods/AccountMethods.h"
#include "gateway/lib/methods/CouponMethods.h"
#include "gateway/lib/methods/FlashSaleMethods.h"
#include "gateway/lib/methods/OrderMethods.h"
#include "gateway/lib/methods/PlaceMethods.h"
#include "gateway/lib/methods/ShopMethods.h"
#include "gateway/lib/methods/UploadMethods.h"
#include "gateway/lib/methods/WeChatMethods.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>

#ifndef QV_RESOURCES_DIR
// Must be a quoted string literal, because the constructor joins it to the pictures path at
// compile time. This fallback is relative, so it is looked up from the working directory.
#define QV_RESOURCES_DIR "resources"
#endif

namespace gw {
namespace {

// The method whose codes the program prints as it "sends" them.
constexpr std::string_view sendSmsMethod = "zop.c.sendSms";

}  // namespace

Gateway::Gateway(GatewayOptions options)
    : options_(std::move(options)),
      pool_(std::make_unique<DatabasePool>()),
      methods_(std::make_unique<MethodTable>()) {
    if (options_.picturesDir.empty()) {
        options_.picturesDir = QV_RESOURCES_DIR "/gateway/pictures";
    }
    // The table is filled here and only searched afterwards, which is why process() can look
    // methods up without a lock.
    AccountMethods::registerIn(*methods_);
    ShopMethods::registerIn(*methods_);
    PlaceMethods::registerIn(*methods_);
    FlashSaleMethods::registerIn(*methods_);
    UploadMethods::registerIn(*methods_);
    OrderMethods::registerIn(*methods_);
    CouponMethods::registerIn(*methods_);
    WeChatMethods::registerIn(*methods_);
}

// Stops the server while the members its callbacks use through `this` are still alive.
Gateway::~Gateway() {
    stop();
}

int64_t Gateway::baseClock() const {
    return options_.clock ? options_.clock() : static_cast<int64_t>(std::time(nullptr));
}

int64_t Gateway::now() const {
    return baseClock() + clockOffset_.load();
}

// Stores a difference, not the moment itself, so the clock keeps running: with the base clock at
// 1000, setTime(5000) stores 4000, and ten seconds later now() gives 5010.
void Gateway::setTime(int64_t moment) {
    clockOffset_ = moment - baseClock();
}

int64_t Gateway::time() const {
    return now();
}

// Only works out the path; it is start() that has the certificates made through ensure().
std::string Gateway::caPemPath() const {
    return CertificateAuthority(options_.dataDir).caCertPath();
}

// Every way to the data passes through here, and the mutex makes simultaneous first calls wait
// until the data is ready. opened_ is set last, so a step that throws leaves it false and the next
// call tries again.
void Gateway::openData() {
    std::lock_guard lock(openMutex_);
    if (opened_) {
        return;
    }
    if (options_.dataDir.empty()) {
        throw std::runtime_error("the gateway needs a data folder");
    }
    PrivateFile::makeFolder(options_.dataDir);
    const std::string path = options_.dataDir + "/gateway.sqlite";
    if (!std::filesystem::exists(path)) {
        PrivateFile::write(path, "", 0600);  // SQLite gives its journal files the same permissions
    }
    Database db;
    db.open(path);
    if (!Schema::isCurrent(db)) {
        // Demo data of an older layout: start again from the seed.
        db.close();
        // The write-ahead log and shared-memory files belong to the deleted database and must go
        // with it, or SQLite could meet a log that does not fit the new file.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path + suffix);
        }
        PrivateFile::write(path, "", 0600);
        db.open(path);
    }
    Schema::create(db);
    // An empty cities table marks data not seeded yet. The seed uses the gateway's clock, so a
    // setTime() made before the first opening also moves the seeded times.
    if (db.integer("SELECT COUNT(*) FROM cities") == 0) {
        DemoData::seed(db, now());
    }
    pool_->setPath(path);
    opened_ = true;
}

// The write lock and the leased connection are held until `use` returns. `use` must not reach
// changing() again, for example through issueToken() or smsCode(), because writeMutex_ is not
// recursive.
template <typename Use>
auto Gateway::changing(Use use) {
    openData();
    std::lock_guard writer(writeMutex_);
    auto db = pool_->lease();
    return use(*db);
}

std::string Gateway::start(int port) {
    // A running server is dropped first, so start() can be called again on the same gateway.
    stop();
    if (options_.appKey.empty() || options_.appSecret.empty()) {
        throw std::runtime_error("the gateway needs an application key and secret");
    }
    // This first use of the data also creates the data folder, before the certificates and the
    // uploads folder go into it.
    changing([&](Database& db) { DemoRefusals::rearm(db, now()); });
    CertificateAuthority authority(options_.dataDir);
    authority.ensure();
    PrivateFile::makeFolder(uploadsDir());
    server_ = std::make_unique<HttpsServer>(
        authority.serverCertPath(), authority.serverKeyPath(),
        std::vector<HttpsServer::Folder>{{"pictures", options_.picturesDir}, {"uploads", uploadsDir()}},
        [this](const HttpCall& call) {
            constexpr std::string_view notices = "/paynotify/";
            // A target shorter than the prefix is simply unequal, as substr() cuts at the end.
            // "/paynotify/wx" passes on the path "wx".
            if (std::string_view(call.target).substr(0, notices.size()) == notices) {
                return receiveNotice(call.target.substr(notices.size()), call.body);
            }
            if (call.target == HttpsServer::wechatOrderQueryPath) {
                return wechatOrderQuery(call.body);
            }
            return AnswerText::write(handle(call));
        },
        [this](const std::string& name, const std::map<std::string, std::string>& query,
               const std::string& agent) { return page(name, query, agent); });
    // The address carries the port the server reports, not the one asked for, which may be 0.
    int bound = server_->start(port);
    std::lock_guard lock(mutex_);
    baseUrl_ = "https://127.0.0.1:" + std::to_string(bound) + "/";
    return baseUrl_;
}

std::optional<std::string> Gateway::page(const std::string& name,
                                         const std::map<std::string, std::string>& query,
                                         const std::string& agent) {
    const std::string base = baseUrl();
    return changing([&](Database& db) {
        // One moment serves both the token check and the page, so a token cannot expire between
        // the two. The page is built under the write lock and so waits for a change in progress.
        const int64_t moment = now();
        GatewayRequest viewer;
        viewer.userId = Tokens::holder(db, WebPages::tokenOfAgent(agent), moment);
        MethodContext context{viewer, db, options_, moment, base};
        return WebPages::page(name, query, context);
    });
}

void Gateway::stop() {
    if (server_) {
        server_->stop();
        server_.reset();
    }
}

// Wraps the arguments as a call without form parts, so it passes the same checks as one from the
// network.
nlohmann::json Gateway::handle(std::string_view target, std::string_view body) {
    return handle(HttpCall{std::string(target), std::string(body), false, {}});
}

nlohmann::json Gateway::handle(const HttpCall& call) {
    auto parsed =
        RequestParser::parse(call.target, call.multipart ? std::string_view() : std::string_view(call.body));
    // No method name could be read from the call, so it is remembered with an empty one.
    if (auto* refusal = std::get_if<Reply>(&parsed)) {
        std::lock_guard lock(mutex_);
        remember({"", {}, nullptr, refusal->code});
        return refusal->toJson();
    }
    GatewayRequest& request = std::get<GatewayRequest>(parsed);
    if (call.multipart) {
        // Form fields are the call's parameters; the part "file" is the upload, signed as "b[<length>]".
        for (const auto& part : call.parts) {
            // Names and plain fields go into a JSON body, and nlohmann::json throws when it writes
            // out text that is not UTF-8. Uploaded files may hold arbitrary bytes and are exempt.
            if (!RequestParser::isUtf8(part.name) ||
                (part.filename.empty() && !RequestParser::isUtf8(part.content))) {
                Reply refusal = Reply::failure(ReplyCode::badRequest, "表单内容不是UTF-8文本");
                std::lock_guard lock(mutex_);
                remember({request.api, request.query, nullptr, refusal.code});
                return refusal.toJson();
            }
            // Only a part with a filename counts as the upload; a part with a filename but another
            // name is ignored.
            if (part.name == "file" && !part.filename.empty()) {
                request.hasFile = true;
                request.file = part.content;
            } else if (part.filename.empty()) {
                request.body[part.name] = part.content;
            }
        }
    }
    return process(request);
}

nlohmann::json Gateway::process(GatewayRequest& request) {
    auto answer = [&](Reply reply) { return answered(request, std::move(reply)); };
    if (!Digest::equalTexts(request.queryValue("appKey"), options_.appKey)) {
        return answer(Reply::failure(ReplyCode::unknownAppKey, "应用未授权"));
    }
    // Query and body are signed as one set in which a body value replaces a query value of the
    // same name. An upload of 2048 bytes takes part as "b[2048]".
    Signature::Parameters merged;
    for (const auto& [key, value] : request.query) {
        merged[key] = value;
    }
    for (const auto& [key, value] : request.body.items()) {
        merged[key] = value;
    }
    if (request.hasFile) {
        merged["file"] = "b[" + std::to_string(request.file.size()) + "]";
    }
    if (!Digest::equalTexts(request.sign, Signature::sign(merged, options_.appSecret))) {
        return answer(Reply::failure(ReplyCode::badSignature, "签名错误"));
    }
    const MethodTable::Entry* method = methods_->find(request.api);
    if (!method) {
        return answer(Reply::failure(ReplyCode::unknownMethod, "接口不存在: " + request.api));
    }
    try {
        openData();
        // Most calls only read: they are answered side by side. One that turns out to change the data is
        // answered again from the start, with the changes made one at a time.
        bool changes = false;  // the method changed the data before
        {
            std::lock_guard lock(mutex_);
            changes = changingMethods_.count(request.api) > 0;
        }
        // The refused attempt has neither answered nor remembered the call, so it still appears
        // once in requests(). The second attempt repeats the token check and reads the clock
        // afresh.
        try {
            return answerMethod(request, *method, changes);
        } catch (const Database::WriteRefused&) {
            return answerMethod(request, *method, true);
        }
    } catch (const std::exception&) {
        return answer(Reply::failure(ReplyCode::internalError, "服务器开小差"));
    }
}

nlohmann::json Gateway::answerMethod(GatewayRequest& request, const MethodTable::Entry& method,
                                     bool writing) {
    auto answer = [&](Reply reply) { return answered(request, std::move(reply)); };
    // Declared before the connection and the transaction so that it is destroyed after them: the
    // next writer gets in only when this transaction has ended.
    std::unique_lock writer(writeMutex_, std::defer_lock);
    if (writing) {
        writer.lock();
    }
    auto db = pool_->lease();
    db->setReadOnly(!writing);
    // A method either changes the data completely or not at all.
    Transaction transaction(*db, writing);
    const int64_t moment = now();
    int64_t userId = 0;
    int tokenCode =
        Tokens::check(*db, request.queryValue("userId"), request.queryValue("token"), moment, userId);
    // The token is checked for every method, but a bad one refuses only methods that need a login;
    // the others go on with user id 0. A code without a text here makes at() throw, which
    // process() answers as an internal error.
    if (method.access == Access::signedIn && tokenCode != ReplyCode::ok) {
        static const std::map<int, std::string> texts = {
            {ReplyCode::notSignedIn, "请先登录"},
            {ReplyCode::tokenExpired, "登录已过期，请重新登录"},
            {ReplyCode::tokenMismatch, "登录状态已失效，请重新登录"}};
        transaction.commit();
        return answer(Reply::failure(tokenCode, texts.at(tokenCode)));
    }
    request.userId = tokenCode == ReplyCode::ok ? userId : 0;
    std::string base;
    std::function<void(const std::string&, const std::string&)> smsObserver;
    {
        std::lock_guard lock(mutex_);
        // The prepared answer replaces only the handler: signature, method name and login were
        // checked before, so it works for registered methods only.
        if (auto injected = answers_.find(request.api); injected != answers_.end()) {
            // The record takes the envelope's "code" if it is an integer and 0 otherwise, while
            // the envelope goes out unchanged.
            const auto& code = injected->second.is_object() ? injected->second.value("code", nlohmann::json())
                                                            : nlohmann::json();
            remember({request.api, std::move(request.query), std::move(request.body),
                      code.is_number_integer() ? code.get<int>() : 0});
            transaction.commit();
            return injected->second;
        }
        base = baseUrl_;
        // The observer is copied under the lock and called after its release, so it may use
        // methods that take mutex_ themselves.
        if (request.api == sendSmsMethod) {
            smsObserver = smsObserver_;
        }
    }
    MethodContext context{request, *db, options_, moment, base};
    Reply reply;
    try {
        reply = method.handler(context);
    } catch (const Database::WriteRefused&) {
        // The method itself changes the data: its next calls are answered as changes from the start.
        std::lock_guard lock(mutex_);
        changingMethods_.insert(request.api);
        throw;
    }
    transaction.commit();
    // Runs after the commit, so a code is shown only once it is stored, and before answer(), which
    // moves the body holding "mobile" away. When the call writes, writeMutex_ is still held: the
    // observer must not call anything that goes through changing().
    if (reply.ok() && smsObserver) {
        const std::string mobile = request.text("mobile");
        if (auto code = SmsCodes::latest(*db, mobile)) {
            smsObserver(mobile, *code);
        }
    }
    return answer(std::move(reply));
}

nlohmann::json Gateway::answered(GatewayRequest& request, Reply reply) {
    // The call is done with: what is remembered of it is taken along, not copied, and before the lock, which
    // every call takes.
    ReceivedRequest received{request.api, std::move(request.query), std::move(request.body), reply.code};
    {
        std::lock_guard lock(mutex_);
        remember(std::move(received));
    }
    return std::move(reply).toJson();
}

std::string Gateway::baseUrl() const {
    std::lock_guard lock(mutex_);
    return baseUrl_;
}

void Gateway::remember(ReceivedRequest received) {
    // Drops the older half in one go, so the remaining records are shifted once in 2000 calls and
    // not at each one. The 4001st call leaves 2001 records.
    if (requests_.size() >= maxRemembered) {
        requests_.erase(requests_.begin(), requests_.begin() + static_cast<long>(maxRemembered / 2));
    }
    requests_.push_back(std::move(received));
}

void Gateway::setAnswer(const std::string& api, nlohmann::json answer) {
    std::lock_guard lock(mutex_);
    answers_[api] = std::move(answer);
}

void Gateway::clearAnswers() {
    std::lock_guard lock(mutex_);
    answers_.clear();
}

std::vector<ReceivedRequest> Gateway::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void Gateway::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::optional<std::string> Gateway::smsCode(const std::string& mobile) {
    return changing([&](Database& db) { return SmsCodes::latest(db, mobile); });
}

std::string Gateway::issueToken(int64_t userId) {
    return changing([&](Database& db) { return Tokens::issue(db, userId, now()); });
}

void Gateway::withDatabase(const std::function<void(Database&)>& change) {
    changing([&](Database& db) { change(db); });
}

// `change` gets a context with an empty request, as no caller is behind it. Its result is only
// handed back: false still commits, and only an exception leaves the transaction without a commit.
// A `change` that returns false to say nothing happened must have written nothing.
bool Gateway::inTransaction(const std::function<bool(MethodContext&)>& change) {
    const std::string base = baseUrl();
    return changing([&](Database& db) {
        GatewayRequest none;
        MethodContext context{none, db, options_, now(), base};
        Transaction transaction(db, true);
        bool changed = change(context);
        transaction.commit();
        return changed;
    });
}

bool Gateway::confirmPayment(int64_t orderId) {
    return inTransaction([&](MethodContext& context) { return Orders::confirmPayment(context, orderId); });
}

std::string Gateway::receiveNotice(const std::string& path, std::string_view body) {
    std::string answer;
    // The catch also covers a failing commit: `answer` may already hold a success text by then and
    // is replaced, so the provider is not told that an unsaved payment went through.
    try {
        inTransaction([&](MethodContext& context) {
            answer = PaymentNotices::receive(context, path, body);
            return true;
        });
    } catch (const std::exception&) {
        answer = "fail";
    }
    std::lock_guard lock(mutex_);
    // The outcome is read from the answer text, in either letter case. A notice for "wx" is
    // remembered as "paynotify/wx", without query or body.
    remember({"paynotify/" + path,
              {},
              nullptr,
              answer.find("fail") == std::string::npos && answer.find("FAIL") == std::string::npos
                  ? ReplyCode::ok
                  : ReplyCode::badParameter});
    return answer;
}

std::string Gateway::wechatOrderQuery(const std::string& prepayId) {
    std::string answer;
    // Used for its context and connection; the returned false has no effect here.
    inTransaction([&](MethodContext& context) {
        answer = PaymentNotices::wechatOrderQuery(context, prepayId);
        return false;
    });
    return answer;
}

bool Gateway::shopStep(int64_t orderId, OrderStates::ShopStep step) {
    return inTransaction([&](MethodContext& context) { return Orders::shopStep(context, orderId, step); });
}

// Replaces the earlier observer, and an empty function turns the notices off. A call that has
// already taken its copy still uses the old one.
void Gateway::onSmsSent(std::function<void(const std::string&, const std::string&)> observer) {
    std::lock_guard lock(mutex_);
    smsObserver_ = std::move(observer);
}

}  // namespace gw
