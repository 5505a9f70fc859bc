#include "gateway/lib/HttpsServer.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace gw {
namespace {

constexpr size_t maxBodyBytes = 4 * 1024 * 1024;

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

}  // namespace

struct HttpsServer::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::atomic<bool> listenerEnded{false};
};

HttpsServer::HttpsServer(const std::string& certPath, const std::string& keyPath, std::vector<Folder> folders,
                         GatewayHandler handler)
    : impl_(std::make_unique<Impl>()) {
    impl_->server = makeServer(certPath, keyPath);
    auto& server = *impl_->server;
    server.set_payload_max_length(maxBodyBytes);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.Post("/gateway", [handler](const httplib::Request& req, httplib::Response& res) {
        HttpCall call{req.target, req.body, req.is_multipart_form_data(), {}};
        if (call.multipart) {
            for (const auto& [name, part] : req.files) {
                call.parts.push_back({part.name, part.filename, part.content_type, part.content});
            }
            call.body.clear();
        }
        res.set_content(handler(call), "application/json; charset=utf-8");
    });
    // The payment providers' notices go to the same handler, which answers them in the provider's form.
    server.Post(
        R"(/paynotify/(ali|aliGB|wx))", [handler](const httplib::Request& req, httplib::Response& res) {
            res.set_content(handler(HttpCall{req.target, req.body, false, {}}),
                            req.matches[1] == "wx" ? "text/xml; charset=utf-8" : "text/plain; charset=utf-8");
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
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            res.set_content(errorAnswer(res.status, "not found"), "application/json");
        }
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(errorAnswer(500, "internal error"), "application/json");
    });
}

HttpsServer::~HttpsServer() {
    stop();
}

int HttpsServer::start(int port) {
    auto& server = *impl_->server;
    int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                          : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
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
