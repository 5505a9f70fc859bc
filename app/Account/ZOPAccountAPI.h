#pragma once

class RQNetAPIClient;
class ZOPNetAPIManager;

// Where the account screens send their calls: the application's API manager and gateway client, unless tests
// put their own in place.
class ZOPAccountAPI {
  public:
    static ZOPNetAPIManager& manager();
    static RQNetAPIClient& client();

    // Tests: the manager and client to use (null: the application's own again).
    static void setForTesting(ZOPNetAPIManager* manager, RQNetAPIClient* client);
};
