// The account and message calls.
#include "app/Manager/ZOPNetAPICall.h"
#include "app/Manager/ZOPNetAPIManager.h"

using Json = nlohmann::json;
using Task = ZOPNetAPIManager::Task;
using Then = ZOPNetAPICall::Then;

// Turns account and message requests into server calls: arguments become a JSON body, a
// ZOPNetAPICall is built from it with the shared sources_ and a server method name, and the
// returned Task stands for that call. The last link of the chain decides what the block receives:
// JSON, a parsed model, a list or a number. Registration, login, the wxCode lookup and the profile
// update all expect a ZOPUser and add Then::storeUser, so a new call that yields the current user
// needs the same follow-up. Automatic login builds no body here and goes through
// ZOPNetAPICall::tokenLogin instead.
Task ZOPNetAPIManager::verifycodeWithMobile(const std::string& mobile, const std::string& type,
                                            JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.c.sendSms",
                         {{"mobile", mobile}, {"smsType", type}, {"smsSign", smsSign(mobile)}})
        .answer(std::move(block));
}

Task ZOPNetAPIManager::registWithMobile(const std::string& mobile, const std::string& verifycode,
                                        const std::string& password, ModelBlock<ZOPUser> block) {
    return ZOPNetAPICall(sources_, "zop.u.reg",
                         {{"mobile", mobile},
                          {"verifycode", verifycode},
                          {"password", password},
                          {"blackBox", blackBox()}})
        .model<ZOPUser>(std::move(block), Then::storeUser);
}

Task ZOPNetAPIManager::loginWithMobile(const std::string& mobile, const std::string& password,
                                       const std::string& verifycode, ModelBlock<ZOPUser> block) {
    // Both password and verifycode go out on every login; an argument the caller leaves empty is
    // sent as an empty string, not dropped from the body.
    return ZOPNetAPICall(sources_, "zop.u.login",
                         {{"mobile", mobile},
                          {"password", password},
                          {"verifycode", verifycode},
                          {"blackBox", blackBox()}})
        .model<ZOPUser>(std::move(block), Then::storeUser);
}

Task ZOPNetAPIManager::autologinWithBlock(ModelBlock<ZOPUser> block) {
    return ZOPNetAPICall::tokenLogin(sources_, std::move(block));
}

Task ZOPNetAPIManager::wGetIsBindByCodeWithWxCode(const std::string& wxCode, ModelBlock<ZOPUser> block) {
    return ZOPNetAPICall(sources_, "zop.w.getIsBindByCode", {{"wxCode", wxCode}})
        .model<ZOPUser>(std::move(block), Then::storeUser);
}

Task ZOPNetAPIManager::updateuserWithRealname(const std::string& realname, const std::string& avatar,
                                              const std::string& gender, std::int64_t communityId,
                                              ModelBlock<ZOPUser> block) {
    // The four members are sent whatever their value, so changing only the avatar still sends
    // realname, gender and communityId as passed, including "" or 0.
    return ZOPNetAPICall(
               sources_, "zop.u.updateUinfo",
               {{"realname", realname}, {"avatar", avatar}, {"gender", gender}, {"communityId", communityId}})
        .model<ZOPUser>(std::move(block), Then::storeUser);
}

Task ZOPNetAPIManager::resetpasswordWithMobile(const std::string& mobile, const std::string& verifycode,
                                               const std::string& password, JSONBlock block) {
    // Hands the answer over as JSON and, unlike registration and login, asks for no storeUser
    // step.
    return ZOPNetAPICall(sources_, "zop.u.resetpwd",
                         {{"mobile", mobile}, {"verifycode", verifycode}, {"password", password}})
        .answer(std::move(block));
}

Task ZOPNetAPIManager::feedbackWithContent(const std::string& content, JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.u.feedback", {{"content", content}}).answer(std::move(block));
}

Task ZOPNetAPIManager::messagesWithPage(std::int64_t page, ListBlock<ZOPMessage> block) {
    // Pages count from 0 and hold ten messages: page 0 gives offset 0, page 3 gives offset 30. The
    // limit and the factor must change together.
    return ZOPNetAPICall(sources_, "zop.u.getMessagesByUserId", {{"limit", 10}, {"offset", page * 10}})
        .list<ZOPMessage>(std::move(block));
}

Task ZOPNetAPIManager::messageunreadcountWithBlock(NumberBlock block) {
    return ZOPNetAPICall(sources_, "zop.u.getUnreadMessage").number(std::move(block));
}

Task ZOPNetAPIManager::mycountWithBlock(JSONBlock block) {
    return ZOPNetAPICall(sources_, "zop.u.getOrderCount").answer(std::move(block));
}
