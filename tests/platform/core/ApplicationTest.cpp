#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include "platform/core/Bundle.h"
#include "platform/core/Pasteboard.h"

using core::Application;
using core::Url;

TEST(Application, OpensUrlsThroughRegisteredHandlersAndRecordsThem) {
    Application app;
    std::vector<std::string> called;
    app.registerHandler("TEL", [&](const Url& url) {
        called.push_back(url.path());
        return true;
    });
    app.registerHandler("alipay", [](const Url&) { return false; });  // the app is there but refuses
    EXPECT_TRUE(app.canOpenURL("tel:10086"));
    EXPECT_TRUE(app.canOpenURL("Tel:10086"));
    EXPECT_TRUE(app.canOpenURL("alipay://pay"));
    EXPECT_FALSE(app.canOpenURL("weixin://pay"));
    EXPECT_FALSE(app.canOpenURL("not a url"));
    EXPECT_FALSE(app.canOpenURL("/relative"));

    EXPECT_TRUE(app.openURL("tel:10086"));
    EXPECT_FALSE(app.openURL("alipay://pay"));
    EXPECT_FALSE(app.openURL("weixin://pay"));
    EXPECT_FALSE(app.openURL("tel:1 2"));
    EXPECT_EQ(called, std::vector<std::string>{"10086"});
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"tel:10086"});

    app.unregisterHandler("tel");
    EXPECT_FALSE(app.canOpenURL("tel:10086"));
    app.clearOpenedURLs();
    EXPECT_TRUE(app.openedURLs().empty());
}

TEST(Application, HandlerMayOpenAnotherUrl) {
    Application app;
    app.registerHandler("wallet", [&](const Url&) { return app.openURL("quilvane://safepay?result=9000"); });
    app.registerHandler("quilvane", [](const Url&) { return true; });
    EXPECT_TRUE(app.openURL("wallet://pay?order=1"));
    EXPECT_EQ(app.openedURLs(),
              (std::vector<std::string>{"quilvane://safepay?result=9000", "wallet://pay?order=1"}));
}

TEST(Application, BadgeNumberIsNeverNegative) {
    Application app;
    app.setApplicationIconBadgeNumber(5);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 5);
    app.setApplicationIconBadgeNumber(-3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    app.setApplicationIconBadgeNumber(7);
    app.resetForTesting();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
}

TEST(Pasteboard, TextChangesCountAndReachTheHostOnlyWhenTheAppMadeThem) {
    core::Pasteboard board;
    EXPECT_FALSE(board.hasString());
    std::vector<std::optional<std::string>> mirrored;
    board.setChangeHandler([&](const std::optional<std::string>& text) { mirrored.push_back(text); });
    board.setString("邻里团 ABC123");
    EXPECT_EQ(board.string(), "邻里团 ABC123");
    board.setStringFromHost("from desktop");
    EXPECT_EQ(board.string(), "from desktop");
    board.setStringFromHost("from desktop");  // no change
    board.setString(std::nullopt);
    EXPECT_FALSE(board.hasString());
    EXPECT_EQ(board.changeCount(), 3);
    EXPECT_EQ(mirrored, (std::vector<std::optional<std::string>>{"邻里团 ABC123", std::nullopt}));
}

// The desktop's text held when the pasteboard was connected is read when the pasteboard is first asked,
// once, unless a change from either side came first and replaced it.
TEST(Pasteboard, TheHostsTextIsReadAtTheFirstQuestionUnlessAChangeCameFirst) {
    enum class Before { Nothing, HostCopies, AppCopies };
    enum class Ask { Text, Count };
    struct Case {
        const char* name;
        Before before;
        Ask ask;
        std::optional<std::string> text;
        std::int64_t count;
        int reads;
    };
    const Case cases[] = {
        {"text asked first", Before::Nothing, Ask::Text, "邻里团 ABC123", 1, 1},
        {"count asked first", Before::Nothing, Ask::Count, "邻里团 ABC123", 1, 1},
        {"the desktop copied since", Before::HostCopies, Ask::Text, "copied later", 1, 0},
        {"the application copied since", Before::AppCopies, Ask::Count, "ours", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Pasteboard board;
        int reads = 0;
        board.setHostReader([&reads]() -> std::optional<std::string> {
            ++reads;
            return "邻里团 ABC123";
        });
        if (c.before == Before::HostCopies) board.setStringFromHost("copied later");
        if (c.before == Before::AppCopies) board.setString("ours");
        if (c.ask == Ask::Count) EXPECT_EQ(board.changeCount(), c.count);
        EXPECT_EQ(board.string(), c.text);
        EXPECT_EQ(board.changeCount(), c.count);
        EXPECT_EQ(reads, c.reads);
    }
}

TEST(Bundle, FactsComeFromTheBuildAndTestsMayReplaceThem) {
    const auto& bundle = core::Bundle::main();
    EXPECT_EQ(bundle.shortVersion(), QV_VERSION);
    EXPECT_EQ(bundle.buildNumber(), QV_BUILD_NUMBER);
    EXPECT_EQ(bundle.identifier(), QV_BUNDLE_IDENTIFIER);
    EXPECT_EQ(bundle.executableName(), QV_EXECUTABLE_NAME);
    EXPECT_EQ(bundle.pathForResource("a.png"), std::string(QV_RESOURCES_DIR) + "/a.png");
    core::Bundle::setMainForTesting({"2.0", "7", "id", "exe", "/r"});
    EXPECT_EQ(core::Bundle::main().shortVersion(), "2.0");
    core::Bundle::resetMainForTesting();
    EXPECT_EQ(core::Bundle::main().shortVersion(), QV_VERSION);
}
