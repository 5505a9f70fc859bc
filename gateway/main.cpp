// The stand-in gateway program:
//   zop_gateway --data DIR --settings FILE [--port N] [--url-file FILE] [--pictures DIR]
// The settings file is JSON with "appKey", "appSecret" and "smsSalt", and optionally the payment notices'
// keys "walletNoticePublicKeyFile" (PEM) and "wechatMerchantKey". Prints the base URL it listens on,
// writes it to the URL file when asked, and stops on SIGINT or SIGTERM.
#include "gateway/lib/Gateway.h"
#include "gateway/lib/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

namespace {

int usage(const std::string& problem) {
    std::cerr
        << "zop_gateway: " << problem << "\n"
        << "usage: zop_gateway --data DIR --settings FILE [--port N] [--url-file FILE] [--pictures DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) {
            return usage("unexpected argument " + key);
        }
        args[key.substr(2)] = argv[++i];
    }
    for (const auto& [key, value] : args) {
        if (key != "data" && key != "settings" && key != "port" && key != "url-file" && key != "pictures") {
            return usage("unknown option --" + key);
        }
    }
    if (!args.count("data") || !args.count("settings")) {
        return usage("--data and --settings are required");
    }
    std::ifstream settingsFile(args["settings"]);
    nlohmann::json settings = nlohmann::json::parse(settingsFile, nullptr, false);
    if (!settings.is_object() || !settings.value("appKey", nlohmann::json()).is_string() ||
        !settings.value("appSecret", nlohmann::json()).is_string() ||
        !settings.value("smsSalt", nlohmann::json()).is_string()) {
        return usage("the settings file needs the texts appKey, appSecret and smsSalt");
    }
    char* end = nullptr;
    long port = args.count("port") ? std::strtol(args["port"].c_str(), &end, 10) : 0;
    if ((args.count("port") && *end != '\0') || port < 0 || port > 65535) {
        return usage("--port needs a number from 0 to 65535");
    }

    // Signals are taken by sigwait below; block them before any thread starts so that none of them gets one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    gw::GatewayOptions options;
    options.dataDir = args["data"];
    options.appKey = settings["appKey"];
    options.appSecret = settings["appSecret"];
    options.smsSalt = settings["smsSalt"];
    options.shopsAct = true;  // the demo shops take paid orders on as time passes
    // A walk through the whole life of an order need not wait for the shops' minutes.
    if (settings.contains("shopsSpeed")) {
        const nlohmann::json& speed = settings["shopsSpeed"];
        if (!speed.is_number_integer() || speed.get<int64_t>() < 1 || speed.get<int64_t>() > 3600) {
            return usage("shopsSpeed needs a whole number from 1 to 3600");
        }
        options.shopsSpeed = speed.get<int64_t>();
    }
    // The payment providers' keys that their notices are checked with (optional: without them no notice
    // is accepted).
    if (settings.value("walletNoticePublicKeyFile", nlohmann::json()).is_string()) {
        std::ifstream keyFile(settings["walletNoticePublicKeyFile"].get<std::string>());
        options.walletNoticePublicKeyPem.assign(std::istreambuf_iterator<char>(keyFile), {});
        if (options.walletNoticePublicKeyPem.empty()) {
            return usage("cannot read walletNoticePublicKeyFile");
        }
    }
    if (settings.value("wechatMerchantKey", nlohmann::json()).is_string()) {
        options.wechatMerchantKey = settings["wechatMerchantKey"];
    }
    // The application's WeChat secret, which WeChat's sign-in codes are checked with.
    if (settings.value("wechatAppSecret", nlohmann::json()).is_string()) {
        options.wechatAppSecret = settings["wechatAppSecret"];
    }
    if (args.count("pictures")) {
        options.picturesDir = args["pictures"];
    }
    gw::Gateway gateway(options);
    // There is no SMS carrier: whoever runs the demo reads the code here.
    gateway.onSmsSent([](const std::string& mobile, const std::string& code) {
        std::cout << "SMS code for " << mobile << ": " << code << std::endl;
    });
    std::string url;
    try {
        url = gateway.start(static_cast<int>(port));
        if (args.count("url-file")) {
            gw::PrivateFile::write(args["url-file"], url + "\n", 0600);
        }
    } catch (const std::exception& e) {
        std::cerr << "zop_gateway: " << e.what() << "\n";
        return 1;
    }
    std::cout << url << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    gateway.stop();
    return 0;
}
