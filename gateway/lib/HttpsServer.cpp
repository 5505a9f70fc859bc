#include "gateway/lib/HttpsServer.h"

#include "gateway/lib/ConnectionThreads.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <semaphore>
#include <sstream>
#include <stdexcept>

namespace gw {
namespace {

// Every body, however it is framed (length, chunks, compression, form parts), is counted as it is read and
// refused past this size.
constexpr size_t maxBodyBytes = 4 * 1024 * 1024;
constexpr size_t maxFormParts = 64;
// Each open connection has a thread of its own (see ConnectionThreads), up to this many.
constexpr size_t maxWorkers = 1024;
// Requests one kept-alive connection may carry before it is closed.
constexpr size_t maxRequestsPerConnection = 1000;
// Seconds a connection may stay silent: before its first request (the TLS handshake included), within one,
// and between two requests of a kept-alive connection.
constexpr time_t readTimeout = 5;
constexpr time_t idleTimeout = 2;

// What a connection may send while it waits for an answer: twice a whole body (the library reads a body of a
// declared length above the limit to its end before it answers 413), its framing and its headers. Past that
// the connection is cut, so that no line (a header, a chunk's size) grows in memory without end: the library
// reads a line whole before it looks at its length.
constexpr size_t maxUnansweredBytes = 2 * maxBodyBytes + 1024 * 1024;

// Counts the TLS records a connection receives since the listener last wrote to it. A connection is served
// by one worker thread from its start to its end.
void countReceived(int writing, int, int contentType, const void* data, size_t length, SSL* ssl, void*) {
    thread_local const SSL* connection = nullptr;
    thread_local size_t received = 0;
    if (ssl != connection || writing != 0) {
        connection = ssl;
        received = 0;
    }
    if (writing != 0 || contentType != SSL3_RT_HEADER || length < SSL3_RT_HEADER_LENGTH) {
        return;
    }
    const auto* header = static_cast<const unsigned char*>(data);
    received += (static_cast<size_t>(header[3]) << 8) | header[4];
    if (received > maxUnansweredBytes) {
        // Reading ends here; closing the connection later resets it, so the sender stops at once too.
        const int fd = SSL_get_fd(ssl);
        const linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::shutdown(fd, SHUT_RDWR);
    }
}

std::unique_ptr<httplib::SSLServer> makeServer(const std::string& certPath, const std::string& keyPath) {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    if (FILE* f = std::fopen(certPath.c_str(), "rb")) {
        cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
        std::fclose(f);
    }
    if (FILE* f = std::fopen(keyPath.c_str(), "rb")) {
        key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
        std::fclose(f);
    }
    std::unique_ptr<httplib::SSLServer> server;
    if (cert && key) {
        server = std::make_unique<httplib::SSLServer>(cert, key);  // copies what it needs
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server || !server->is_valid()) {
        throw std::runtime_error("cannot set up TLS with " + certPath);
    }
    SSL_CTX_set_msg_callback(server->ssl_context(), &countReceived);
    return server;
}

const char* pictureType(const std::string& name) {
    if (name.ends_with(".webp")) return "image/webp";
    if (name.ends_with(".jpg")) return "image/jpeg";
    return "image/png";
}

std::string errorAnswer(int status, const std::string& msg) {
    // The same envelope as the gateway's own answers, written by hand: this file does not need a JSON
    // library.
    return "{\"code\":" + std::to_string(status) + ",\"msg\":\"" + msg + "\",\"data\":null}";
}

// The reason given with a status the listener answers by itself.
const char* statusReason(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 413:
            return "request body too large";
        case 414:
            return "request target too long";
        case 500:
            return "internal error";
        default:
            return "request refused";
    }
}

void refuse(httplib::Response& res, int status) {
    res.status = status;
    res.set_header("Connection", "close");  // what is left of the request is not read
    res.set_content(errorAnswer(status, statusReason(status)), "application/json");
}

// Reads the body of a call, counting every byte as it arrives (after any decompression); false with the
// refusal set on `res` when it is too large or broken.
bool readCall(httplib::Response& res, const httplib::ContentReader& reader, HttpCall& call) {
    size_t total = 0;
    bool tooLarge = false;
    auto take = [&](size_t bytes) {
        total += bytes;
        tooLarge = tooLarge || total > maxBodyBytes;
        return !tooLarge;
    };
    bool read = false;
    if (call.multipart) {
        read = reader(
            [&](const httplib::MultipartFormData& header) {
                if (call.parts.size() == maxFormParts) {
                    tooLarge = true;
                    return false;
                }
                call.parts.push_back({header.name, header.filename, header.content_type, {}});
                return take(header.name.size() + header.filename.size() + header.content_type.size());
            },
            [&](const char* data, size_t length) {
                if (call.parts.empty() || !take(length)) return false;
                call.parts.back().content.append(data, length);
                return true;
            });
    } else {
        read = reader([&](const char* data, size_t length) {
            if (!take(length)) return false;
            call.body.append(data, length);
            return true;
        });
    }
    if (read) return true;
    // The library itself refuses a declared length above the limit with 413.
    refuse(res, tooLarge || res.status == 413 ? 413 : 400);
    return false;
}

}  // namespace

struct HttpsServer::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::atomic<bool> listenerEnded{false};
    std::atomic<int> listenSocket{-1};
    // Calls answered at once: one for each core (at least four, so that a few slow changes never hold up
    // every read). Calls beyond that wait asleep for a free turn instead of all taking turns on the cores,
    // which drew every call out by the number of calls under way.
    std::counting_semaphore<> answering{
        static_cast<std::ptrdiff_t>(std::max(4U, std::thread::hardware_concurrency()))};

    // Runs `answer` in a turn of its own.
    template <typename Answer>
    auto inTurn(Answer answer) {
        answering.acquire();
        struct Release {
            std::counting_semaphore<>& turns;
            ~Release() { turns.release(); }
        } release{answering};
        return answer();
    }
};

HttpsServer::HttpsServer(const std::string& certPath, const std::string& keyPath, std::vector<Folder> folders,
                         GatewayHandler handler, PageHandler pages)
    : impl_(std::make_unique<Impl>()) {
    impl_->server = makeServer(certPath, keyPath);
    auto& server = *impl_->server;
    server.set_payload_max_length(maxBodyBytes);
    server.set_read_timeout(readTimeout, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_timeout(idleTimeout);
    server.set_keep_alive_max_count(maxRequestsPerConnection);
    // Answers go out at once, not after the client's delayed acknowledgement of the previous one.
    server.set_tcp_nodelay(true);
    server.new_task_queue = [] { return new ConnectionThreads(maxWorkers); };
    server.set_socket_options([impl = impl_.get()](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        impl->listenSocket = sock;
    });
    Impl* const impl = impl_.get();
    server.Post("/gateway", [handler, impl](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
        HttpCall call{req.target, {}, req.is_multipart_form_data(), {}};
        if (!readCall(res, reader, call)) return;
        res.body = impl->inTurn([&] { return handler(call); });  // moved, not copied as set_content() would
        res.set_header("Content-Type", "application/json; charset=utf-8");
    });
    // The payment providers' notices go to the same handler, which answers them in the provider's form.
    server.Post(R"(/paynotify/(ali|aliGB|wx))", [handler](const httplib::Request& req, httplib::Response& res,
                                                          const httplib::ContentReader& reader) {
        HttpCall call{req.target, {}, false, {}};
        if (req.is_multipart_form_data()) {
            refuse(res, 400);
            return;
        }
        if (!readCall(res, reader, call)) return;
        res.set_content(handler(call),
                        req.matches[1] == "wx" ? "text/xml; charset=utf-8" : "text/plain; charset=utf-8");
    });
    // WeChat Pay's order query, which this gateway answers for the WeChat stand-in: the handler gets the path
    // as the target and the prepay id as the body.
    server.Get(wechatOrderQueryPath, [handler](const httplib::Request& req, httplib::Response& res) {
        res.set_content(handler(HttpCall{wechatOrderQueryPath, req.get_param_value("prepay_id"), false, {}}),
                        "text/xml; charset=utf-8");
    });
    // A body for any other address is refused before a byte of it is read: only the routes above count what
    // they read.
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        const bool carriesBody = req.has_header("Content-Length") || req.has_header("Transfer-Encoding");
        const bool counted =
            req.method == "POST" && (req.path == "/gateway" || req.path.starts_with("/paynotify/"));
        if (!carriesBody || counted || req.method == "GET" || req.method == "HEAD") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        refuse(res, 404);
        return httplib::Server::HandlerResponse::Handled;
    });
    for (auto& folder : folders) {
        // Only plain names of the folder itself: no separators, no dots but the one before the type.
        server.Get("/" + folder.urlName + R"(/([A-Za-z0-9_-]{1,64}\.(png|webp|jpg)))",
                   [dir = std::move(folder.path)](const httplib::Request& req, httplib::Response& res) {
                       const std::string name = req.matches[1];
                       std::ifstream file(dir + "/" + name, std::ios::binary);
                       if (!file) {
                           res.status = 404;
                           res.set_content(errorAnswer(404, "no such picture"), "application/json");
                           return;
                       }
                       std::ostringstream bytes;
                       bytes << file.rdbuf();
                       res.set_content(bytes.str(), pictureType(name));
                   });
    }
    if (pages) {
        server.Get(R"(/(?:h5|group)/([a-z]{1,32})\.html)",
                   [pages](const httplib::Request& req, httplib::Response& res) {
                       std::map<std::string, std::string> query;
                       for (const auto& [key, value] : req.params) query.emplace(key, value);
                       const auto page = pages(req.matches[1], query, req.get_header_value("User-Agent"));
                       if (!page) {
                           res.status = 404;
                           res.set_content(errorAnswer(404, "no such page"), "application/json");
                           return;
                       }
                       res.set_content(*page, "text/html; charset=utf-8");
                   });
    }
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            res.set_content(errorAnswer(res.status, statusReason(res.status)), "application/json");
        }
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) { refuse(res, 500); });
}

HttpsServer::~HttpsServer() {
    stop();
}

int HttpsServer::start(int port) {
    // A client that goes away while the listener writes to it fails that write, not the process: the TLS
    // library writes with plain write(), which raises SIGPIPE on a closed connection, so the signal is
    // ignored for the whole process before the first connection.
    std::signal(SIGPIPE, SIG_IGN);
    auto& server = *impl_->server;
    int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                          : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // The library listens with a backlog of 5: a burst of connections would have the kernel drop the next
    // ones for a second or more. Listening again only widens the queue.
    ::listen(impl_->listenSocket, SOMAXCONN);
    impl_->listenerEnded = false;
    thread_ = std::thread([this] {
        impl_->server->listen_after_bind();
        impl_->listenerEnded = true;
    });
    while (!server.is_running() && !impl_->listenerEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the listener thread is about to accept
    }
    return bound;
}

void HttpsServer::stop() {
    if (thread_.joinable()) {
        impl_->server->stop();
        thread_.join();
    }
}

}  // namespace gw
