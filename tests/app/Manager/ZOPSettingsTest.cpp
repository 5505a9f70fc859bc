/*
 * Checks the shared settings object through its visible effects: what it hands back, what it
 * leaves in the object cache and the keychain, and which notifications, tag updates, statistics
 * events and ad fetches follow. The fixture listens to five notifications and appends their names
 * to one list, so a test can compare order as well as count. A test calls a setter, then reads
 * that list, the recorders and the stores. Setup steps can leave records too, so some tests clear
 * the lists before the step they measure.
 */
#include "app/Manager/ZOPSettings.h"

#include <gtest/gtest.h>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Manager/RQNetAPIClient.h"
#include "platform/core/Bundle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Keychain.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "tests/support/resident/Resident.h"

using nlohmann::json;

namespace {

using TagUpdate = qvtest::Resident::PushCall;

// Counts ad fetches instead of making them; a change of city is expected to cause exactly one.
class CountingShell : public ZOPAppShell {
  public:
    void fetchAd() override { ++adFetches; }
    int adFetches = 0;
};

// The settings with recorded outside services and a record of every notification they post.
class ZOPSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPAppShell::setDelegate(&shell);
        for (const char* name :
             {ZOPSettings::kSignInNotify, ZOPSettings::kSignOutNotify, ZOPSettings::kCityChangeNotify,
              ZOPSettings::kCommunityPoiNotify, ZOPSettings::kNoticeNumberChangeNotify}) {
            observers.push_back(core::NotificationCenter::defaultCenter().addObserver(
                name, [this](const core::Notification& note) {
                    EXPECT_EQ(note.object, nullptr);
                    posted.push_back(note.name);
                }));
        }
    }
    void TearDown() override { ZOPAppShell::setDelegate(nullptr); }

    static ZOPUser user(std::int64_t id, const std::string& gender = "男") {
        ZOPUser u;
        u.id = id;
        u.mobile = "13800000000";
        u.gender = gender;
        u.community_id = 88;
        u.token = "token-" + std::to_string(id);
        return u;
    }
    static ZOPCity city(std::int64_t id, const std::string& code = "0571") {
        ZOPCity c;
        c.id = id;
        c.name = "杭州";
        c.code = code;
        return c;
    }

    // Declared before the two references below, which bind to its members.
    qvtest::Resident resident;
    ZOPSettings& settings = ZOPSettings::sharedInstance();
    CountingShell shell;
    std::vector<TagUpdate>& tagUpdates = resident.pushCalls;
    std::vector<std::pair<std::string, std::string>>& events = resident.events;
    std::vector<std::string> posted;
    // Declared after the list of posted names, so the tokens are destroyed before the list their
    // handlers write to.
    std::vector<core::ObserverToken> observers;
};

TEST_F(ZOPSettingsTest, SignInStoresTheUserAndSendsItsTags) {
    settings.setCity(city(3));
    posted.clear();
    settings.setCurrentUser(user(1001));
    auto current = settings.currentUser();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, 1001);
    EXPECT_EQ(current->token, "token-1001");
    EXPECT_EQ(posted, std::vector<std::string>{ZOPSettings::kSignInNotify});
    // The list was not cleared after setCity, so a single entry also shows that setting a city
    // sends no tags.
    ASSERT_EQ(tagUpdates.size(), 1u);
    EXPECT_EQ(tagUpdates[0], (TagUpdate{{"community_88", "city_3", "login", "男"}, "13800000000"}));

    // The same user again (token login, profile update) is announced and tagged again.
    settings.setCurrentUser(user(1001, ""));
    EXPECT_EQ(posted, (std::vector<std::string>{ZOPSettings::kSignInNotify, ZOPSettings::kSignInNotify}));
    ASSERT_EQ(tagUpdates.size(), 2u);
    // An empty gender adds no tag, so the list ends at three instead of carrying an empty fourth
    // one.
    EXPECT_EQ(tagUpdates[1], (TagUpdate{{"community_88", "city_3", "login"}, "13800000000"}));
}

TEST_F(ZOPSettingsTest, WithoutACityTheCityTagIsZero) {
    settings.setCurrentUser(user(5));
    ASSERT_EQ(tagUpdates.size(), 1u);
    // Index 1 is the city's place, right after the community tag; the size check above keeps the
    // access in range.
    EXPECT_EQ(tagUpdates[0].tags[1], "city_0");
}

TEST_F(ZOPSettingsTest, TheTokenIsKeptInTheKeychainNotInTheCache) {
    settings.setCurrentUser(user(1001));
    // What a new process finds on disk.
    core::ObjectCache fresh("ZOPSettings");
    auto archive = fresh.object(ZOPSettings::kCurrentUserKey);
    ASSERT_TRUE(archive);
    // Searching the whole dump finds the token under any field name, not just the one unarchive
    // reads.
    EXPECT_EQ(archive->dump().find("token-1001"), std::string::npos) << archive->dump();
    auto stored = ZOPUser::unarchive(*archive);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id, 1001);
    EXPECT_EQ(stored->token, "");
    // A second keychain opened on the same file shows that the token was really written out and is
    // not just held by the shared instance.
    core::Keychain keychain(core::DataFolder::path() + "/Keychain.json");
    EXPECT_EQ(keychain.text(core::Bundle::main().identifier(), ZOPSettings::kUserTokenKey), "token-1001");
    EXPECT_EQ(settings.currentUser()->token, "token-1001");
}

// Passing no user and passing a user with id 0 must both sign out with the same effects. Each
// round builds the signed-in state again, because the round before has wiped it.
TEST_F(ZOPSettingsTest, SigningOutClearsUserTokenNoticesAndAddress) {
    for (auto signOut : {std::function<void()>([&] { settings.setCurrentUser(std::nullopt); }),
                         std::function<void()>([&] { settings.setCurrentUser(user(0)); })}) {
        settings.setCity(city(3));
        ZOPPoi point;
        point.poi = "B0FF";
        point.community_id = 42;
        ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
        ZOPExpress address;
        address.id = 9;
        ZOPSettings::objectCache().setObject(ZOPSettings::kExpressKey, address.archive());
        settings.setCurrentUser(user(1001));
        settings.setNoticeNumber(4);
        // Signing in and setting the number to 4 have already posted and sent tags, so both lists
        // are emptied to leave the sign-out's own records.
        posted.clear();
        tagUpdates.clear();

        signOut();
        EXPECT_FALSE(settings.currentUser());
        EXPECT_FALSE(settings.express());
        EXPECT_EQ(settings.noticeNumber(), 0);
        EXPECT_EQ(posted, (std::vector<std::string>{ZOPSettings::kNoticeNumberChangeNotify,
                                                    ZOPSettings::kSignOutNotify}));
        ASSERT_EQ(tagUpdates.size(), 1u);
        // With the user gone, the community comes from the stored point, 42, not from the user's
        // 88. The city stays, the gender drops out, and an empty string takes the place of the
        // mobile number.
        EXPECT_EQ(tagUpdates[0], (TagUpdate{{"community_42", "city_3", "logout"}, ""}));
        EXPECT_FALSE(
            core::Keychain::shared().text(core::Bundle::main().identifier(), ZOPSettings::kUserTokenKey));
    }
}

TEST_F(ZOPSettingsTest, ANewCityIsAnnouncedOnce) {
    // Going from no city to no city is no change, so nothing may be posted.
    settings.setCity(std::nullopt);
    EXPECT_FALSE(settings.city());
    EXPECT_TRUE(posted.empty());

    settings.setCity(city(3));
    EXPECT_EQ(settings.city()->id, 3);
    EXPECT_EQ(posted, std::vector<std::string>{ZOPSettings::kCityChangeNotify});
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"kUMCityStat", "杭州"}}));
    EXPECT_EQ(shell.adFetches, 1);
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("city-id"), "3");

    // The same id again only refreshes the stored object.
    ZOPCity renamed = city(3);
    renamed.name = "杭州市";
    settings.setCity(renamed);
    EXPECT_EQ(settings.city()->name, "杭州市");
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(shell.adFetches, 1);

    // Only a different id counts as a change: 3 to 4 raises both counts from 1 to 2 and replaces
    // the request header.
    settings.setCity(city(4));
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(shell.adFetches, 2);
    EXPECT_EQ(RQNetAPIClient::sharedJsonClient().header("city-id"), "4");
}

TEST_F(ZOPSettingsTest, TheDeviceIdentifierIsMadeOnceAndKept) {
    std::string first = settings.udid();
    // The textual UUID form has 32 hex digits and 4 hyphens, 36 characters in all. Index 14
    // follows 8 digits, a hyphen, 4 digits and a hyphen, and holds the version digit, 4 for a
    // random one.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4');
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << first;
    EXPECT_EQ(settings.udid(), first);
    core::Keychain keychain(core::DataFolder::path() + "/Keychain.json");
    EXPECT_EQ(keychain.text(core::Bundle::main().identifier(), ZOPSettings::kUdidKey), first);
}

TEST_F(ZOPSettingsTest, PageKeysFollowTheCurrentCommunity) {
    EXPECT_EQ(settings.communityId(), 0);
    EXPECT_EQ(settings.homeDataKey(), "zop_homedata_0_key");
    EXPECT_EQ(settings.nearDataKey(), "zop_neardata_0_key");
    EXPECT_EQ(settings.partnersDataKey(), "zop_partnersdata_0_key");
    ZOPPoi point;
    point.community_id = 17;
    // Placed straight in the cache after the id was already read as 0, so the 17 below shows that
    // the community is looked up on each call and not remembered.
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
    EXPECT_EQ(settings.communityId(), 17);
    EXPECT_EQ(settings.homeDataKey(), "zop_homedata_17_key");
}

// Unlike the city, the notice number is not compared with the old value: setting 3 twice posts
// twice.
TEST_F(ZOPSettingsTest, NoticeNumberIsAnnouncedEvenWhenUnchanged) {
    settings.setNoticeNumber(3);
    settings.setNoticeNumber(3);
    EXPECT_EQ(settings.noticeNumber(), 3);
    EXPECT_EQ(posted, (std::vector<std::string>(2, ZOPSettings::kNoticeNumberChangeNotify)));
}

TEST_F(ZOPSettingsTest, VersionsComeFromTheBundleUntilSet) {
    EXPECT_EQ(settings.currentVersion(), core::Bundle::main().shortVersion());
    // The build number answers shortCurrentVersion, while the bundle's short version answers
    // currentVersion; the two are easy to swap.
    EXPECT_EQ(settings.shortCurrentVersion(), core::Bundle::main().buildNumber());
    settings.setCurrentVersion("9.9.9");
    EXPECT_EQ(settings.currentVersion(), "9.9.9");
}

}  // namespace
