/*
 * Each send method records its request and has present put up a sheet, whose button press yields a
 * query string; that string becomes a URL the application opens and passes back to handleOpenURL.
 * Nothing works before registerApp, because both ends of this round trip need the application id.
 * Payments take a longer way to their answer: the order query names the trade, pay checks and
 * marks it in PaidTrades, and PaymentNoticeQueue reports back before the reply is given.
 */
#include "platform/services/WeChatApp.h"

#include <openssl/rand.h>

#include <cctype>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/HexDigest.h"
#include "platform/core/Log.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/services/PaidTrades.h"
#include "platform/services/PaymentNotice.h"
#include "platform/services/PaymentNoticeQueue.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Accessibility.h"

namespace services {

namespace {

// Escapes a value for the answer's query: a state of "a&b" goes out as "a%26b", so it cannot split
// into two parameters.
std::string encoded(const std::string& value) {
    return core::percentEncode(value, core::UrlCharset::Unreserved);
}

}  // namespace

WeChatApp& WeChatApp::shared() {
    static WeChatApp app;
    return app;
}

// An empty id is refused and leaves an earlier registration in place; any other id replaces it.
bool WeChatApp::registerApp(const std::string& appId, const std::string& description) {
    if (appId.empty()) return false;
    appId_ = appId;
    description_ = description;
    return true;
}

// Only a boolean false counts as not installed; a value of another type, even the string "false",
// leaves WeChat available.
bool WeChatApp::isInstalled() const {
    const auto installed = core::Settings::shared().json("wechatInstalled");
    return !installed.is_boolean() || installed.get<bool>();
}

// The request is recorded before the sheet is tried, so requests() also lists those that return
// false. The order is queried as soon as the sheet is up, for its amount and trade, and once more
// at the press if the trade is still unknown.
bool WeChatApp::sendPay(const WeChatPayRequest& request) {
    requests_.push_back({{"kind", "pay"},
                         {"partnerId", request.partnerId},
                         {"prepayId", request.prepayId},
                         {"nonceStr", request.nonceStr},
                         {"package", request.package},
                         {"timeStamp", request.timeStamp},
                         {"sign", request.sign}});
    // Copied for the callbacks, which can run long after this call returned: the payment keeps the
    // id it was sent under even if registerApp is called meanwhile.
    const std::string appId = appId_;
    const std::string query = core::Settings::shared().string("wechatOrderQueryURL");
    // The merchant's trade the prepay id is for, once the order query named it.
    auto trade = std::make_shared<std::string>();
    const auto sheet = present(
        kPayTitle, "确认支付", "pay", [appId, request, query, trade](bool confirmed, const Reply& reply) {
            if (!confirmed) return reply("ret=" + std::to_string(WeChatResponse::kUserCancelled));
            // With no query address there is nobody to ask, so the payment goes on with an empty
            // trade.
            if (!trade->empty() || query.empty()) return pay(appId, request, *trade, reply);
            // The user pressed before the first query named the trade. It is asked for again,
            // since pay recognises a repeated payment by the trade and not by the prepay id.
            PaymentNotice::queryWeChatOrder(query, request.prepayId,
                                            [appId, request, reply](const PaymentNotice::WeChatOrder& order) {
                                                pay(appId, request, order.trade, reply);
                                            });
        });
    if (!sheet) return false;
    if (!query.empty()) {
        // The weak pointer keeps a slow query from holding a closed sheet alive. The trade is
        // stored even when the sheet is gone, as the press may be waiting to use it; an answer
        // without a fee leaves the title as it was.
        PaymentNotice::queryWeChatOrder(
            query, request.prepayId,
            [shown = std::weak_ptr<ui::ActionSheet>(sheet), trade](const PaymentNotice::WeChatOrder& order) {
                if (trade->empty()) *trade = order.trade;
                const auto current = shown.lock();
                if (current && !order.fee.empty())
                    current->setTitle(std::string(kPayTitle) + "\n¥" + PaymentNotice::yuanOfFen(order.fee));
            });
    }
    return true;
}

void WeChatApp::pay(const std::string& appId, const WeChatPayRequest& request, const std::string& trade,
                    const Reply& reply) {
    if (PaidTrades::shared().has(PaidTrades::kWeChat, trade)) {
        QV_LOG_INFO("WeChat Pay refused to pay again an order it was paid for");
        // The payment the merchant has not heard of yet is told now.
        PaymentNoticeQueue::shared().sendNow(PaidTrades::kWeChat, trade, [reply] {
            reply("ret=" + std::to_string(WeChatResponse::kCommonError));
        });
        return;
    }
    // Marked before the notice is sent, so a second confirmation of a named trade is refused even
    // while the merchant's server has yet to answer the first.
    PaidTrades::shared().add(PaidTrades::kWeChat, trade);
    // The application hears of the payment once the merchant's server answered the notice; a notice it did
    // not take changes nothing in the answer: the payer has paid.
    notifyMerchant(appId, request, trade,
                   [reply] { reply("ret=" + std::to_string(WeChatResponse::kSuccess)); });
}

void WeChatApp::notifyMerchant(const std::string& appId, const WeChatPayRequest& request,
                               const std::string& trade, std::function<void()> then) {
    // WeChat Pay looks up what the prepay id was ordered for and tells the merchant's server at its notify
    // address, signed with the merchant key.
    const auto& settings = core::Settings::shared();
    const std::string url = settings.string("wechatNotifyURL");
    const std::string query = settings.string("wechatOrderQueryURL");
    const std::string key = settings.string("wechatMerchantKey");
    // The notice needs all three settings. Without one of them the payment still gets its answer,
    // at once.
    if (url.empty() || query.empty() || key.empty()) {
        QV_LOG_WARN("WeChat Pay has no notify address, order query or merchant key for its notice");
        then();
        return;
    }
    // Kept until the merchant's server takes it, and sent again till then.
    nlohmann::json notice =
        PaymentNotice::wechatNotice(query, url, appId, request.partnerId, request.prepayId);
    // The same pair that pay passes to sendNow, which ties an owed notice to its trade.
    notice["service"] = PaidTrades::kWeChat;
    notice["trade"] = trade;
    PaymentNoticeQueue::shared().add(std::move(notice), [then = std::move(then)](bool) { then(); });
}

// The digest covers nonce and account together, so changing either makes it fail the check. The
// random nonce makes codes for one account differ; when no random bytes can be had the result is
// empty, which sendAuth answers as a denial.
std::string WeChatApp::authCode(const std::string& openId, const std::string& appSecret) {
    if (openId.empty() || appSecret.empty()) return {};
    const std::string nonce = core::randomHex(16);
    if (nonce.empty()) return {};
    const std::string content = nonce + "." + openId;
    return content + "." + core::hmacSha256Hex(appSecret, content);
}

bool WeChatApp::sendAuth(const WeChatAuthRequest& request) {
    requests_.push_back({{"kind", "auth"}, {"scope", request.scope}, {"state", request.state}});
    const std::string state = request.state;
    return nullptr !=
           present("微信登录\n" + description_ + " 申请使用你的微信账号登录", "确认登录", "oauth",
                   [state](bool confirmed, const Reply& reply) {
                       // Every answer returns the request's state.
                       const std::string returned = "&state=" + encoded(state);
                       if (!confirmed)
                           return reply("ret=" + std::to_string(WeChatResponse::kUserCancelled) + returned);
                       // Read at the press, not at sending, so an account set while the sheet is
                       // open counts.
                       const auto& settings = core::Settings::shared();
                       const std::string code =
                           authCode(settings.string("wechatOpenId"), settings.string("wechatAppSecret"));
                       if (code.empty())
                           return reply("ret=" + std::to_string(WeChatResponse::kAuthDenied) + returned);
                       // A granted sign-in carries no "ret"; handleOpenURL takes the presence of a
                       // code as success.
                       reply("code=" + encoded(code) + returned);
                   });
}

// The record notes only whether there is a thumbnail, not its bytes. Scene 1 is titled as the
// timeline, and every other value as a chat.
bool WeChatApp::sendShare(const WeChatShareRequest& request) {
    requests_.push_back({{"kind", "share"},
                         {"title", request.title},
                         {"description", request.description},
                         {"hasThumbnail", !request.thumbnail.empty()},
                         {"webpageUrl", request.webpageUrl},
                         {"mediaTagName", request.mediaTagName},
                         {"scene", request.scene}});
    return nullptr !=
           present(request.scene == 1 ? "分享到朋友圈\n" + request.title : "发送给朋友\n" + request.title,
                   "发送", "share", [](bool confirmed, const Reply& reply) {
                       // WeChat tells the sender that the message went, as its sheet closes.
                       if (confirmed) ui::accessibilityAnnounce(kSentNotice);
                       reply("ret=" + std::to_string(confirmed ? WeChatResponse::kSuccess
                                                               : WeChatResponse::kUserCancelled));
                   });
}

// Returns null before building anything when WeChat cannot answer, which the send methods report
// as false. Otherwise `answer` runs at most once, at the first press, and may call its reply
// later.
std::shared_ptr<ui::ActionSheet> WeChatApp::present(const std::string& title, const std::string& confirm,
                                                    const std::string& path, const Answer& answer) {
    if (appId_.empty() || !isInstalled()) return nullptr;
    const std::string base = appId_ + "://" + path + "/?";
    auto sheet = std::make_shared<ui::ActionSheet>(title, "取消", "", std::vector<std::string>{confirm});
    // Shared because `press` is copied into both button blocks; a plain flag would be separate in
    // each copy and let both buttons answer.
    auto answered = std::make_shared<bool>(false);
    const auto press = [base, answer, answered](bool confirmed) {
        if (*answered) return;
        *answered = true;
        answer(confirmed, [base](const std::string& query) {
            const std::string url = base + query;
            // Posted instead of opened here, so the application does not handle the answer inside
            // the sheet's button handler.
            core::RunLoop::main().post([url] { core::Application::shared().openURL(url); });
        });
    };
    sheet->setButtonBlock(0, [press] { press(true); });
    sheet->showInView(nullptr);
    // The cancel button exists once the sheet is shown.
    sheet->setButtonBlock(sheet->cancelButtonIndex(), [press] { press(false); });
    return sheet;
}

// Returns true for a recognised answer even when `onResponse` is empty; false leaves the URL for
// others to handle.
bool WeChatApp::handleOpenURL(const core::Url& url,
                              const std::function<void(const WeChatResponse&)>& onResponse) const {
    // URL schemes ignore case, so "WX1" and "wx1" must match. The cast matters because tolower is
    // undefined for negative char values.
    const auto lower = [](std::string text) {
        for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The empty id is ruled out first, or a URL without a scheme would match an unregistered
    // application.
    if (appId_.empty() || lower(url.scheme()) != lower(appId_)) return false;
    WeChatResponse response;
    const std::string host = url.host();
    if (host == "pay") {
        response.kind = WeChatResponse::Kind::Pay;
    } else if (host == "oauth") {
        response.kind = WeChatResponse::Kind::Auth;
    } else if (host == "share") {
        response.kind = WeChatResponse::Kind::Share;
    } else {
        return false;
    }
    response.code = url.queryValue("code").value_or("");
    response.state = url.queryValue("state").value_or("");
    // An explicit "ret" wins: "ret=-2" gives -2. Without it, a code means 0 and no code means -1.
    const std::string ret = url.queryValue("ret").value_or(response.code.empty() ? "-1" : "0");
    try {
        // stoi throws for text that is no number and for one too large for an int; both become -1.
        response.errCode = std::stoi(ret);
    } catch (const std::exception&) {
        response.errCode = -1;
    }
    if (onResponse) onResponse(response);
    return true;
}

// The paid trades and owed notices live in shared objects, not in this one; left alone, a trade
// paid in one test would be refused in the next.
void WeChatApp::resetForTesting() {
    PaidTrades::shared().resetForTesting();
    appId_.clear();
    description_.clear();
    requests_.clear();
    PaymentNoticeQueue::shared().resetForTesting();
}

}  // namespace services
