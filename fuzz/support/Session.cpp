/*
 * Runs one textual step at a time against the gateway and carries values from answers into later
 * steps. run() cuts a step at its first newline, replaces the "$" names in both parts, and passes
 * them either to act() or to the gateway as a call. After a call, learn() updates the sign-in and
 * fills values_ through remember(), and substituted() reads values_ on the next step. Steps
 * therefore depend on their order: a name is replaced only once something has stored it.
 */
#include "fuzz/support/Session.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

#include "gateway/lib/OrderStates.h"

namespace fuzzgw {
namespace {

using Step = gw::OrderStates::ShopStep;

constexpr std::pair<std::string_view, Step> shopSteps[] = {
    {"accept", Step::accept},         {"serve", Step::serve},
    {"dispatch", Step::dispatch},     {"deliver", Step::deliver},
    {"consume", Step::consume},       {"refuse", Step::refuse},
    {"denyRefund", Step::denyRefund}, {"grantRefund", Step::grantRefund},
    {"refund", Step::refund},         {"restock", Step::restock}};

constexpr int64_t longestWait = 400 * 86400;
// How deep an answer's members are remembered.
constexpr int rememberedDepth = 3;

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Text that does not begin with a number, or whose number does not fit, gives 0, because
// from_chars then leaves the value alone; "12ab" gives 12.
int64_t number(std::string_view text) {
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

Session::Session() {
    unpaidOrders();
    resident_ = demoResident();
}

nlohmann::json Session::run(std::string_view step) {
    const auto newline = step.find('\n');
    if (step.starts_with('!')) {
        // The text begins after the "!", so its length is newline - 1: in "!pay 7\n" the newline
        // is at 6 and "pay 7" has 5 characters.
        act(substituted(step.substr(1, newline == std::string_view::npos ? newline : newline - 1)),
            newline == std::string_view::npos ? std::string() : substituted(step.substr(newline + 1)));
        return nullptr;
    }
    const std::string line = substituted(step.substr(0, newline));
    const std::string body = filledIn(
        substituted(newline == std::string_view::npos ? std::string_view() : step.substr(newline + 1)));
    // target() gets the finished body, the same text handle() receives, so replacing must be over
    // by now.
    auto answer = gateway().handle(target(line, std::string_view(body), &resident_), body);
    checkAnswer(answer);
    learn(apiOf(line), body, answer);
    return answer;
}

void Session::act(std::string_view action, std::string body) {
    const auto space = action.find(' ');
    const std::string_view verb = action.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : action.substr(space + 1);
    const int64_t argument = number(rest);
    if (verb == "notice") {
        const std::string path(rest);
        gateway().receiveNotice(path, signedNotice(path, std::move(body)));
    } else if (verb == "pay") {
        gateway().confirmPayment(argument);
    } else if (verb == "later") {
        // The clock only moves forward here; zero, a negative number or unreadable text leaves it
        // alone.
        if (argument > 0 && argument <= longestWait) gateway().setTime(gateway().time() + argument);
    } else {
        for (const auto& [name, step] : shopSteps) {
            if (verb == name) gateway().shopStep(argument, step);
        }
    }
}

void Session::learn(std::string_view api, const std::string& body, const nlohmann::json& answer) {
    if (answer.value("code", 0) != 200) return;
    const auto& data = answer["data"];
    if (data.is_object() && data.contains("token") && data["token"].is_string() && data.contains("id") &&
        data["id"].is_number_integer()) {
        resident_ = {data["id"].get<int64_t>(), data["token"].get<std::string>()};
    }
    if (api == "zop.c.sendSms") {
        const auto params = nlohmann::json::parse(body, nullptr, false);
        if (params.is_object() && params.contains("mobile") && params["mobile"].is_string()) {
            // Without a code for that number "sms" becomes empty, so no older code lingers.
            values_["sms"] = gateway().smsCode(params["mobile"].get<std::string>()).value_or("");
        }
    }
    // Fresh for each answer: within one answer the first holder of a name wins, while a later
    // answer overwrites an earlier one.
    std::set<std::string> seen;
    remember(data, 0, seen);
}

void Session::remember(const nlohmann::json& value, int depth, std::set<std::string>& seen) {
    // Lists count as levels too: for {"list":[{"id":5}]} the object is 0, the list 1 and its
    // element 2, so "id" is still stored.
    if (depth >= rememberedDepth) return;
    if (value.is_array()) {
        if (!value.empty()) remember(value.front(), depth + 1, seen);
        return;
    }
    if (!value.is_object()) return;
    // This level's own members first, then what they hold: an order's "id" wins over its address's.
    for (const auto& [key, member] : value.items()) {
        if (member.is_structured() || !seen.insert(key).second) continue;
        values_[key] = member.is_string() ? member.get<std::string>() : member.dump();
    }
    for (const auto& [key, member] : value.items()) {
        if (member.is_structured()) remember(member, depth + 1, seen);
    }
}

std::string Session::substituted(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$') {
            std::size_t end = i + 1;
            while (end < text.size() && isNameCharacter(text[end])) ++end;
            // The longest run of name characters is looked up, so "$id2" never means "id" followed
            // by 2. An unknown name stays as written, and inserted text is not searched again.
            if (auto found = values_.find(text.substr(i + 1, end - i - 1)); found != values_.end()) {
                out += found->second;
                i = end - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace fuzzgw
