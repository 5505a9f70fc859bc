#include "app/Account/ZOPAccountAPI.h"

#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPNetAPIManager.h"

namespace {
ZOPNetAPIManager* testManager = nullptr;
RQNetAPIClient* testClient = nullptr;
}  // namespace

ZOPNetAPIManager& ZOPAccountAPI::manager() {
    return testManager != nullptr ? *testManager : ZOPNetAPIManager::sharedManager();
}

RQNetAPIClient& ZOPAccountAPI::client() {
    return testClient != nullptr ? *testClient : RQNetAPIClient::sharedJsonClient();
}

void ZOPAccountAPI::setForTesting(ZOPNetAPIManager* manager, RQNetAPIClient* client) {
    testManager = manager;
    testClient = client;
}
