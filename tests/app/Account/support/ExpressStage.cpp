/*
 * Answers the account screens from a recording server instead of a network. The base stage
 * forwards requests to `send`, which the constructor points at `server`; requests then collect in
 * `server.calls` until a test answers the latest one of a given method through `succeedLast` or
 * `failLast`. Both settle afterwards, so the screen has reacted when they return.
 */
#include "tests/app/Account/support/ExpressStage.h"

#include <gtest/gtest.h>

#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPUser.h"
#include "platform/services/ContactsPicker.h"
#include "platform/services/Permissions.h"

namespace accounttest {

ExpressStage::ExpressStage() {
    // The base constructor has already installed the manager, and it reads `send` per request, so
    // assigning it here is enough.
    send = server.sources().send;
    ZOPSettings::sharedInstance().setCurrentUser(
        ZOPUser::fromJSON({{"id", 1}, {"mobile", kResidentMobile}, {"token", "t"}}));
    services::ContactsPicker::shared().resetForTesting();
    services::Permissions::shared().resetForTesting();
    settle();
}

std::vector<apitest::RecordingClient::Call*> ExpressStage::calls(const std::string& api) {
    std::vector<apitest::RecordingClient::Call*> found;
    for (auto& call : server.calls) {
        // These point into `server.calls` itself, so use them before another request can be added
        // and move the elements.
        if (call.api == api) found.push_back(&call);
    }
    return found;
}

void ExpressStage::succeedLast(const std::string& api, const nlohmann::json& data) {
    auto found = calls(api);
    ASSERT_FALSE(found.empty()) << api;
    // The server answers by position, recovered here by pointer subtraction: the third recorded
    // call gives index 2.
    server.succeed(static_cast<std::size_t>(found.back() - server.calls.data()), data);
    settle();
}

void ExpressStage::failLast(const std::string& api) {
    auto found = calls(api);
    ASSERT_FALSE(found.empty()) << api;
    server.fail(static_cast<std::size_t>(found.back() - server.calls.data()),
                ZOPError::server(410, {{"code", 410}, {"msg", "不行"}}));
    settle();
}

nlohmann::json ExpressStage::express(std::int64_t id, std::int64_t deliverable, std::int64_t type) {
    // The address text and the room number agree for single-digit ids: id 2 gives 302室 and room
    // 302.
    return {{"id", id},
            {"name", "李小明"},
            {"mobile", kResidentMobile},
            {"express", "翠苑一区东区3栋2单元30" + std::to_string(id) + "室"},
            {"community_id", 1},
            {"part", "东区"},
            {"building", "3"},
            {"unit", 2},
            {"room", 300 + id},
            {"deliverable", deliverable},
            {"express_type", type},
            {"poi", "B0FFDEMO1"},
            {"poiInfo", point(true)}};
}

nlohmann::json ExpressStage::point(bool community) {
    if (community) {
        return {{"poi", "B0FFDEMO1"}, {"name", "翠苑一区"}, {"address", "西湖区文二西路翠苑一区"},
                {"community_id", 1},  {"is_community", 1},  {"support_delivery", 1}};
    }
    return {{"poi", "B0FFDEMO1A"}, {"name", "翠苑一区服务点"}, {"address", "文二西路100号"},
            {"community_id", 1},   {"is_community", 0},        {"support_delivery", 1}};
}

}  // namespace accounttest
